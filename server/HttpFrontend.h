// The HTTP side of zorb-server: cpp-httplib with one worker per concurrent connection,
// handing every GET to GameServer and writing the request log.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace zs {

class GameServer;

class HttpFrontend {
  public:
    /// `log` may be null (no request log); it is not closed here.
    HttpFrontend(GameServer& game, std::FILE* log);
    ~HttpFrontend();

    /// Binds HOST:PORT (port 0: any free port); false with `error` set when it cannot.
    bool bind(const std::string& host, int port, std::string* error);
    /// The port bound.
    int port() const { return port_; }
    /// Serves until stop(); returns when the last request has been answered.
    void run();
    /// Thread-safe: stops run().
    void stop();

  private:
    GameServer& game_;
    std::FILE* log_;
    std::mutex logMutex_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = -1;
};

}  // namespace zs
