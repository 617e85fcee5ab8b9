/*
 * Exercises the curl-backed HTTP client against a small server in the same process. A test queues
 * requests, then drives the client with pollUntilIdle; replies come back through onComplete from
 * inside poll, on the test's own thread, and the fixture collects them for checking. The server
 * has a thread of its own, so its list of requests is shared under a mutex, while the collected
 * responses need no lock. The request path selects a normal reply, a 404 or silence, which is how
 * tests bring about failures and unfinished transfers.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Http.h"
#include "engine/Log.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;

// Returns a TCP socket bound to the loopback address and stores its port, or returns -1 and leaves
// port untouched. With `listen` false the port is taken but accepts no connections.
int listeningSocket(bool listen, int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, so test runs do not collide; getsockname then tells
    // which it was.
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    if (listen && ::listen(fd, 16) != 0) return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A one-thread HTTP server on 127.0.0.1. It answers every request with the reply chosen by
// the request path ("/silent" gets no answer at all) and keeps each request's text.
class LoopbackServer {
  public:
    LoopbackServer() {
        fd_ = listeningSocket(true, port_);
        if (::pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
        // The socket already listens here, so a request sent right after construction queues
        // instead of being refused. Starting the thread in the body also means mutex_, requests_
        // and held_, declared after thread_, exist before run uses them.
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        // Nobody reads this byte, so the pipe stays readable and every later waitReadable returns
        // false too. That ends a half-read request first and then the accept loop.
        if (stop_[1] >= 0) (void)!::write(stop_[1], "x", 1);
        // Joining comes before the closes because the thread still uses these descriptors;
        // afterwards held_ can be read without a lock.
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    bool ok() const { return fd_ >= 0 && stop_[0] >= 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    // Waits for `fd` to be readable; false once the test asks the server to stop.
    bool waitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) return false;
            // Stop is looked at first, so it wins when both are ready. Testing any event bit means
            // a hang-up also counts as readable, and the read that follows reports it.
            if (fds[1].revents) return false;
            if (fds[0].revents) return true;
        }
    }

    void run() {
        while (waitReadable(fd_)) {
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::string req;
            char buf[4096];
            // A request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers, with a size cap. Bodies are not read, as only GET is served.
            while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 &&
                   waitReadable(c)) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, n);
            }
            if (req.rfind("GET ", 0) != 0) {
                ::close(c);  // the client gave up before asking anything
                continue;
            }
            {
                // Recorded before the reply is written, so a test that has its response will also
                // find the request in requests().
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(req);
            }
            if (req.rfind("GET /silent", 0) == 0) {
                // Kept open until the destructor, because closing it would give the client an
                // early failure instead of silence.
                held_.push_back(c);  // accepted, never answered
                continue;
            }
            // The path starts at index 4, after "GET ". For "GET /first HTTP/1.1" the next space
            // is at 10, so 6 characters are taken and the body is "hello /first".
            std::string status = "200 OK", body = "hello " + req.substr(4, req.find(' ', 4) - 4);
            if (req.rfind("GET /missing", 0) == 0) status = "404 Not Found", body = "no";
            std::string reply = "HTTP/1.1 " + status +
                                "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
            (void)!::write(c, reply.data(), reply.size());
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
};

// Polls until nothing is pending, waiting on the transfers' sockets in between; bounded so a
// broken client fails the test instead of hanging it.
bool pollUntilIdle(engine::Http& http, int rounds = 1000) {
    // A callback that sends again keeps pending above zero, so the loop also sees follow-up
    // requests through.
    for (int i = 0; i < rounds && http.pending() > 0; ++i) {
        http.waitForActivity(20);
        http.poll();
    }
    return http.pending() == 0;
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.ok()); }

    HttpRequest request(const std::string& path, const std::string& tag, double timeout = 5) {
        HttpRequest r;
        r.url = server.url(path);
        r.tag = tag;
        r.timeoutSeconds = timeout;
        r.onComplete = [this](const HttpResponse& resp) {
            responses.push_back(resp);
            threads.push_back(std::this_thread::get_id());
        };
        return r;
    }

    // Declared before http and so destroyed after it: the client goes away while the server is
    // still running.
    LoopbackServer server;
    std::unique_ptr<engine::Http> http = engine::createCurlHttp();
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> threads;
};

TEST_F(HttpTest, RepliesArriveFromPollOnTheCallingThreadWithTagAndBody) {
    HttpRequest r = request("/user/login?id=7", "login");
    r.headers = {"X-Zorb-Sign: abc123", "Accept: application/json"};
    http->send(r);
    http->send(request("/missing", "gone"));
    EXPECT_TRUE(responses.empty());  // never from inside send
    EXPECT_EQ(http->pending(), 2);
    ASSERT_EQ(http->sent().size(), 2u);
    EXPECT_EQ(http->sent()[0].tag, "login");
    EXPECT_EQ(http->sent()[0].url, server.url("/user/login?id=7"));
    EXPECT_EQ(http->sent()[1].tag, "gone");

    ASSERT_TRUE(pollUntilIdle(*http));
    ASSERT_EQ(responses.size(), 2u);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    for (const auto& resp : responses) {
        // Neither the replies nor the server's requests are assumed to come in sending order, so
        // they are told apart by tag here and by path below.
        if (resp.tag == "login") {
            EXPECT_TRUE(resp.succeeded);
            EXPECT_EQ(resp.statusCode, 200);
            EXPECT_EQ(resp.body, "hello /user/login?id=7");
            EXPECT_EQ(resp.url, server.url("/user/login?id=7"));
            EXPECT_EQ(resp.error, "");
        } else {
            EXPECT_EQ(resp.tag, "gone");
            // An HTTP error status counts as a failure but keeps its code; a request that got no
            // response reports 0 instead.
            EXPECT_FALSE(resp.succeeded);
            EXPECT_EQ(resp.statusCode, 404);
            EXPECT_NE(resp.error.find("404"), std::string::npos);
        }
    }

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    const std::string& login = reqs[0].rfind("GET /user", 0) == 0 ? reqs[0] : reqs[1];
    EXPECT_EQ(login.rfind("GET /user/login?id=7 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(login.find("\r\nX-Zorb-Sign: abc123\r\n"), std::string::npos);
    EXPECT_NE(login.find("\r\nAccept: application/json\r\n"), std::string::npos);
}

TEST_F(HttpTest, RefusedConnectionIsAFailure) {
    // A bound socket that never listens: the port is ours, and connecting to it is refused.
    int port = 0;
    int fd = listeningSocket(false, port);
    ASSERT_GE(fd, 0);
    HttpRequest r = request("/", "refused");
    // The path beyond its first segment, the query and the host are all marked, so the checks
    // below can prove that the log keeps only "/init" and the tag.
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/init/secret-device/g01?pw=hunter2";
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    http->send(r);
    const bool idle = pollUntilIdle(*http);
    // Reset before the assertion, which may leave the test early while the sink still refers to
    // the local `lines`.
    engine::setLogSink(nullptr);
    ASSERT_TRUE(idle);
    ::close(fd);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Http: /init [refused] failed: ", 0), 0u) << lines[0];
    for (const char* secret : {"secret", "hunter2", "127.0.0.1"})
        EXPECT_EQ(lines[0].find(secret), std::string::npos) << lines[0];
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].tag, "refused");
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].statusCode, 0);
    EXPECT_NE(responses[0].error.find("refused"), std::string::npos) << responses[0].error;
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
    // The connection is accepted and held open, so only the client's own 0.3 second limit can end
    // this transfer.
    http->send(request("/silent", "slow", 0.3));
    ASSERT_TRUE(pollUntilIdle(*http));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].statusCode, 0);
    EXPECT_NE(responses[0].error.find("timed out"), std::string::npos) << responses[0].error;
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTest, CallbackMaySendAgain) {
    HttpRequest first = request("/first", "first");
    // Replaces the fixture's callback, so it has to store the response itself. The send happens
    // while poll is still delivering.
    first.onComplete = [&](const HttpResponse& resp) {
        responses.push_back(resp);
        http->send(request("/second", "second"));
    };
    http->send(first);
    ASSERT_TRUE(pollUntilIdle(*http));
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].body, "hello /first");
    EXPECT_EQ(responses[1].body, "hello /second");
    ASSERT_EQ(http->sent().size(), 2u);
    EXPECT_EQ(http->sent()[1].tag, "second");
}

TEST_F(HttpTest, CallbackMayCancelEverythingStillOutstanding) {
    // Several replies may finish in the same poll; once the first callback cancels, none of
    // the others may be delivered, whether still running or already finished.
    int calls = 0;
    for (int i = 0; i < 4; ++i) {
        HttpRequest r = request("/r" + std::to_string(i), "r");
        r.onComplete = [&](const HttpResponse&) {
            ++calls;
            http->cancelAll();
        };
        http->send(r);
    }
    // Uses the fixture's callback, so a stray delivery would land in responses. Being cancelled,
    // it must also stop counting as pending without waiting for its timeout.
    http->send(request("/silent", "held"));
    ASSERT_TRUE(pollUntilIdle(*http));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(responses.empty());
    // Further polls would bring out a reply that had been kept back rather than dropped.
    for (int i = 0; i < 5; ++i) http->poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, DestroyingTheClientDropsTransfersWithoutCallingBack) {
    http->send(request("/silent", "held"));
    http->send(request("/first", "first"));
    http->poll();
    // Destroyed while the fixture is still alive, so a callback made on the way out would be seen
    // in responses.
    http.reset();
    EXPECT_TRUE(responses.empty());
}

}  // namespace
