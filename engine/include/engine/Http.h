// HTTP GET client over libcurl's multi interface, polled once a frame on the main thread:
// completions are delivered from `poll`, never from another thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    std::string tag;
    std::string url;
    bool succeeded = false;  // transfer finished with a 2xx status
    long statusCode = 0;     // 0 when no answer arrived
    std::string body;
    std::string error;  // why it failed (refused, time-out, status ...)
};

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    std::string tag;
    double timeoutSeconds = 10;
    std::function<void(const HttpResponse&)> onComplete;
};

class Http {
  public:
    virtual ~Http() = default;
    /// Queues a GET; the callback runs from a later `poll`.
    virtual void send(HttpRequest request) = 0;
    /// Advances transfers and delivers finished ones.
    virtual void poll() = 0;
    /// Transfers still running.
    virtual int pending() const = 0;
    /// Drops every running transfer without calling back.
    virtual void cancelAll() = 0;
    /// Blocks until a transfer has network activity or `maxMilliseconds` pass (for loops that
    /// wait on replies without a frame clock, such as tools and tests); no-op by default.
    virtual void waitForActivity(int maxMilliseconds) {}
    /// Every request sent so far (tag, url), in order.
    struct Sent {
        std::string tag;
        std::string url;
    };
    const std::vector<Sent>& sent() const { return sent_; }

  protected:
    std::vector<Sent> sent_;
};

/// libcurl-backed client.
std::unique_ptr<Http> createCurlHttp();

}  // namespace engine
