// What the end-to-end runs share: reading a file the programs write, starting a program with
// its output in a log, waiting for its exit, and the fixture that runs `zorb-server` on a free
// loopback port with headless `zorb` players, each in its own data folder, talking to it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/JsonText.h"

extern char** environ;

namespace e2e {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Starts `args[0]` with `args`, its standard output and error appended to `log`; -1 on failure.
inline pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

/// The exit code, or 128 + the signal that ended it.
inline int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// 2026-03-04 12:00 UTC: every player's device clock, and the server's unless told otherwise.
inline constexpr long long kEpoch = 1772625600;

/// The server and the players of one test, all files in one fresh folder.
class ServerFixture : public ::testing::Test {
  protected:
    void TearDown() override { stopServer(); }

    /// Starts the server (stopping a running one) on the folder's database, its clock at
    /// `clock`, and waits until it listens.
    void startServer(long long clock = kEpoch) {
        stopServer();
        const std::filesystem::path portFile = root() / ("port" + std::to_string(++starts));
        server =
            spawn({ZORB_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--port-file", portFile.string(),
                   "--db", (root() / "server.db").string(), "--clock", std::to_string(clock)},
                  root() / "server.log");
        ASSERT_GT(server, 0);
        port.clear();
        // The server writes the port once it listens; a process start, not a game timer.
        for (int i = 0; i < 200 && port.empty(); ++i) {
            std::string text = readFile(portFile);
            while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
            if (!text.empty())
                port = text;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_FALSE(port.empty()) << readFile(root() / "server.log");
    }
    void stopServer() {
        if (server <= 0) return;
        kill(server, SIGTERM);
        EXPECT_EQ(waitExit(server), 0) << "the server stops cleanly on SIGTERM";
        server = -1;
    }

    /// Runs `zorb` headless in data folder `who` (device seed `seed`) with `script`; returns
    /// its report. Every `press` of the script must have found its control.
    Json::Value play(const std::string& who, const std::string& script, uint64_t seed,
                     const std::vector<std::string>& extra = {}) {
        const std::filesystem::path data = root() / who;
        std::filesystem::create_directories(data);
        const std::string run = who + "-" + std::to_string(++runs);
        const std::filesystem::path scriptFile = root() / (run + ".zscript");
        const std::filesystem::path report = root() / (run + ".json");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {
            ZORB_PROGRAM, "--headless",         "--data-dir", data.string(),
            "--server",   "127.0.0.1:" + port,  "--clock",    std::to_string(kEpoch),
            "--seed",     std::to_string(seed), "--script",   scriptFile.string(),
            "--report",   report.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = spawn(args, root() / (who + ".log"));
        EXPECT_GT(pid, 0);
        EXPECT_EQ(waitExit(pid), 0) << readFile(root() / (who + ".log"));
        Json::Value r;
        EXPECT_TRUE(engine::parseJson(readFile(report), r)) << run << " wrote no report";
        EXPECT_EQ(r["scriptMisses"].size(), 0u)
            << run << " pressed what was not on screen: " << r["scriptMisses"].toStyledString()
            << "on screen: " << r["buttons"].toStyledString();
        return r;
    }

    std::filesystem::path root() const { return dir.path(); }
    TempDir dir;
    pid_t server = -1;
    std::string port;
    int runs = 0, starts = 0;
};

}  // namespace e2e
