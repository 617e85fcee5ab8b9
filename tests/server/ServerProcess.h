// Starts the real zorb-server program on a free loopback port and talks to it over HTTP the
// way the game does.
#pragma once

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Signing.h"

class ServerProcess {
  public:
    /// Starts `zorb-server --listen 127.0.0.1:0 --port-file ... extra` with its output in
    /// `dir`; port() is 0 when it did not come up.
    ServerProcess(const std::string& dir, std::vector<std::string> extra) : dir_(dir) {
        const std::string portFile = dir + "/port";
        std::remove(portFile.c_str());
        std::vector<std::string> args = {ZORB_SERVER_PROGRAM, "--listen", "127.0.0.1:0",
                                         "--port-file", portFile};
        args.insert(args.end(), extra.begin(), extra.end());
        std::fflush(stdout);
        std::fflush(stderr);
        pid_ = fork();
        if (pid_ == 0) {
            const std::string out = dir + "/stdout", err = dir + "/stderr";
            if (!std::freopen(out.c_str(), "a", stdout) || !std::freopen(err.c_str(), "a", stderr))
                _exit(126);
            std::vector<char*> argv;
            argv.reserve(args.size() + 1);
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Startup is a few milliseconds; the bound is generous for a loaded machine.
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> port_)) {
                port_ = 0;
                if (exited()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ~ServerProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    int port() const { return port_; }

    /// Sends `sig` and waits for the exit; the exit status (or -signal).
    int stop(int sig) {
        if (!reaped_) kill(pid_, sig);
        return waitExit();
    }

    /// Waits for the program to end by itself; the exit status (or -signal).
    int waitExit() {
        if (!reaped_) {
            waitpid(pid_, &status_, 0);
            reaped_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
    }

    std::string output() const { return read(dir_ + "/stdout") + read(dir_ + "/stderr"); }

    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    bool exited() {
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
            return true;
        }
        return false;
    }

    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool reaped_ = false;
    int status_ = 0;
};

/// A client that sends paths as they are (the game encodes them itself) and signs them.
class GameClient {
  public:
    GameClient(int port, std::string salt) : http_("127.0.0.1", port), salt_(std::move(salt)) {
        http_.set_url_encode(false);
        http_.set_keep_alive(true);
        http_.set_connection_timeout(5);
        http_.set_read_timeout(5);
    }

    /// Status and body; status -1 when no answer came.
    std::pair<int, std::string> get(const std::string& target, bool sign = true) {
        httplib::Headers headers;
        if (sign) {
            const std::string ts = std::to_string(std::time(nullptr));
            headers.emplace("x-auth", zs::requestDigest(target, ts, salt_));
            headers.emplace("timestamp", ts);
        }
        httplib::Result r = http_.Get(target.c_str(), headers);
        if (!r) return {-1, ""};
        return {r->status, r->body};
    }

  private:
    httplib::Client http_;
    std::string salt_;
};
