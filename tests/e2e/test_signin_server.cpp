// The sign-in calendar end to end: the real `zorb-server` dates the calendar, headless `zorb`
// runs of one player open it on their first hub entry of a server day, claim, and find the
// missed days when the server's clock has moved on three days.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/JsonText.h"

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::spawn;
using e2e::waitExit;

// 2026-03-04 12:00 UTC: the device clock of every run, and the server's first day.
constexpr long long kEpoch = 1772625600;
constexpr long long kDay = 86400;

bool hasPanel(const Json::Value& report, const std::string& name) {
    for (const Json::Value& p : report["panels"])
        if (p.asString() == name) return true;
    return false;
}

class SignInWithServer : public ::testing::Test {
  protected:
    void TearDown() override { stopServer(); }

    /// Starts the server on its database with its clock at `clock`.
    void startServer(long long clock) {
        stopServer();
        const fs::path portFile = root() / ("port" + std::to_string(++starts));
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
        EXPECT_EQ(waitExit(server), 0);
        server = -1;
    }

    /// One headless run of the player with `script`; returns its report.
    Json::Value play(const std::string& script) {
        const fs::path data = root() / "player";
        fs::create_directories(data);
        const fs::path scriptFile = root() / ("run" + std::to_string(++runs) + ".zscript");
        const fs::path report = root() / ("run" + std::to_string(runs) + ".json");
        std::ofstream(scriptFile) << script;
        const pid_t pid =
            spawn({ZORB_PROGRAM, "--headless", "--data-dir", data.string(), "--server",
                   "127.0.0.1:" + port, "--clock", std::to_string(kEpoch), "--seed", "3",
                   "--script", scriptFile.string(), "--report", report.string()},
                  root() / "player.log");
        EXPECT_GT(pid, 0);
        EXPECT_EQ(waitExit(pid), 0) << readFile(root() / "player.log");
        Json::Value r;
        EXPECT_TRUE(engine::parseJson(readFile(report), r)) << "no report";
        return r;
    }

    fs::path root() const { return dir.path(); }
    TempDir dir;
    pid_t server = -1;
    std::string port;
    int runs = 0, starts = 0;
};

// The start button, and the calendar's claim button, in design points.
constexpr const char* kStart = "1.5 tap 160 270\n";
constexpr const char* kClaim = "5.0 tap 160 100\n";

TEST_F(SignInWithServer, OpensOnceAServerDayClaimsAndShowsTheDaysMissed) {
    startServer(kEpoch);
    // An account with a password has its tutorial behind it: the next start goes to the hub.
    ASSERT_TRUE(play("0.5 online register sam sampass\n1.0 quit\n")["online"]["uid"].asInt() > 0);

    const Json::Value first = play(std::string(kStart) + kClaim + "8.0 quit\n");
    ASSERT_EQ(first["scene"].asString(), "PropsMenu") << first.toStyledString();
    const Json::Value& s1 = first["signin"];
    EXPECT_EQ(s1["dayIndex"].asInt(), 0) << s1.toStyledString();
    EXPECT_TRUE(s1["day0"].asBool()) << "claimed and stored";
    EXPECT_TRUE(hasPanel(first, "MenuQiandao")) << "claimed, it stays until it is closed";

    const Json::Value again = play(std::string(kStart) + "6.0 quit\n");
    EXPECT_FALSE(hasPanel(again, "MenuQiandao")) << "the same server day opens nothing";
    EXPECT_TRUE(again["signin"]["day0"].asBool());

    startServer(kEpoch + 3 * kDay);
    const Json::Value later = play(std::string(kStart) + "6.0 quit\n");
    EXPECT_TRUE(hasPanel(later, "MenuQiandao")) << later["panels"].toStyledString();
    const Json::Value& s3 = later["signin"];
    EXPECT_EQ(s3["dayIndex"].asInt(), 3);
    EXPECT_FALSE(s3["day1"].asBool());
    EXPECT_FALSE(s3["day2"].asBool());
    EXPECT_EQ(s3["makeUpPrice"].asInt(), 0) << "the first three days are free to miss";
}

}  // namespace
