#include "HttpFrontend.h"

#include <httplib.h>

#include <chrono>
#include <ctime>

#include "GameServer.h"

namespace zs {

namespace {
// A worker serves one connection for as long as it is kept alive, so the pool is as wide as
// the number of players expected to be talking at once.
constexpr std::size_t kWorkers = 128;
}  // namespace

HttpFrontend::HttpFrontend(GameServer& game, std::FILE* log)
    : game_(game), log_(log), http_(std::make_unique<httplib::Server>()) {
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http_->set_keep_alive_max_count(100000);
    // An idle connection is let go after a second: a stop waits for the idle ones that long.
    http_->set_keep_alive_timeout(1);
    http_->set_read_timeout(5);
    http_->set_write_timeout(5);
    http_->set_payload_max_length(std::size_t{64} * 1024);
    http_->set_tcp_nodelay(true);
    // Every request is answered here, before the library's pattern routing: one handler for
    // every path, and no regular expression run over a long, hostile path.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const auto start = std::chrono::steady_clock::now();
        Request r;
        r.method = req.method;
        r.target = req.target;
        for (const auto& [name, value] : req.headers) {
            std::string key;
            for (const char c : name) key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            r.headers.emplace(key, value);
        }
        const Reply reply = game_.handle(r);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
        if (log_) {
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            const std::time_t now = std::time(nullptr);
            std::tm tm{};
            gmtime_r(&now, &tm);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
            // Only the route: paths carry device ids, nicknames and passwords.
            std::lock_guard<std::mutex> lock(logMutex_);
            std::fprintf(log_, "%s %s %d %lld\n", stamp, reply.route.c_str(), reply.status,
                         static_cast<long long>(us));
            std::fflush(log_);
        }
        return httplib::Server::HandlerResponse::Handled;
    });
}

HttpFrontend::~HttpFrontend() = default;

bool HttpFrontend::bind(const std::string& host, int port, std::string* error) {
    if (port == 0) {
        port_ = http_->bind_to_any_port(host);
    } else {
        port_ = http_->bind_to_port(host, port) ? port : -1;
    }
    if (port_ <= 0) {
        if (error) *error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    return true;
}

void HttpFrontend::run() { http_->listen_after_bind(); }

void HttpFrontend::stop() { http_->stop(); }

}  // namespace zs
