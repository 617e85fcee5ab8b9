#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "SharedLibrary.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Replies are small JSON documents; anything far larger is a broken or hostile server.
constexpr size_t kMaxBody = size_t{8} * 1024 * 1024;

// libcurl and the TLS, Kerberos, LDAP and SSH libraries behind it are about a tenth of the
// program's resident memory and a part of its launch; a game played offline never sends a
// request. So the library is loaded on the first request, not linked.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_wait) multiWait = nullptr;
};

using shared::bind;

// Null (logged once) when the library cannot be loaded; it stays loaded for the whole run.
const CurlApi* curlApi() {
    static const CurlApi* api = []() -> const CurlApi* {
        void* lib = shared::openFirst({"libcurl.so.4"});
        if (!lib) {
            log("Http: cannot load libcurl (%s); every request will fail", dlerror());
            return nullptr;
        }
        static CurlApi a;
        const bool ok = bind(lib, "curl_global_init", a.globalInit) &&
                        bind(lib, "curl_easy_init", a.easyInit) &&
                        bind(lib, "curl_easy_cleanup", a.easyCleanup) &&
                        bind(lib, "curl_easy_setopt", a.easySetopt) &&
                        bind(lib, "curl_easy_getinfo", a.easyGetinfo) &&
                        bind(lib, "curl_easy_strerror", a.easyStrerror) &&
                        bind(lib, "curl_slist_append", a.slistAppend) &&
                        bind(lib, "curl_slist_free_all", a.slistFreeAll) &&
                        bind(lib, "curl_multi_init", a.multiInit) &&
                        bind(lib, "curl_multi_cleanup", a.multiCleanup) &&
                        bind(lib, "curl_multi_add_handle", a.multiAddHandle) &&
                        bind(lib, "curl_multi_remove_handle", a.multiRemoveHandle) &&
                        bind(lib, "curl_multi_perform", a.multiPerform) &&
                        bind(lib, "curl_multi_info_read", a.multiInfoRead) &&
                        bind(lib, "curl_multi_wait", a.multiWait);
        if (!ok) {
            log("Http: libcurl lacks a function the game needs; every request will fail");
            return nullptr;
        }
        a.globalInit(CURL_GLOBAL_DEFAULT);
        return &a;
    }();
    return api;
}

struct Transfer {
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    HttpResponse response;

    ~Transfer() {
        // Only transfers that started have handles, and only a loaded library starts them.
        if (easy) curlApi()->easyCleanup(easy);
        if (headers) curlApi()->slistFreeAll(headers);
    }
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;  // makes curl abort the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// "http://host/init/a/b?x=1" -> "/init".
std::string routeOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    const size_t end = url.find_first_of("/?#", start + 1);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string describeFailure(CURLcode code) {
    std::string what;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            what = "timed out";
            break;
        case CURLE_COULDNT_CONNECT:
            what = "connection refused";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            what = "host not found";
            break;
        default:
            what = curlApi()->easyStrerror(code);
    }
    return what;
}

class CurlHttp final : public Http {
  public:
    CurlHttp() = default;

    ~CurlHttp() override {
        cancelAll();
        if (multi_) curl_->multiCleanup(multi_);
    }

    void send(HttpRequest request) override {
        sent_.push_back({request.tag, request.url});
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        if (!start(*t)) {
            // Reported from the next poll like any other failure, never from inside send.
            t->response = failed(*t, "could not start the request");
            done_.push_back(std::move(t));
            return;
        }
        CURL* easy = t->easy;
        running_[easy] = std::move(t);
    }

    void poll() override {
        // A callback that polls again would deliver out of order; the outer poll carries on.
        if (polling_) return;
        polling_ = true;
        if (multi_) {
            int still = 0;
            curl_->multiPerform(multi_, &still);
            int left = 0;
            while (CURLMsg* msg = curl_->multiInfoRead(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running_.find(msg->easy_handle);
                if (it == running_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                running_.erase(it);
                curl_->multiRemoveHandle(multi_, t->easy);
                t->response = finished(*t, msg->data.result);
                done_.push_back(std::move(t));
            }
        }
        deliver();
        polling_ = false;
    }

    int pending() const override { return static_cast<int>(running_.size() + done_.size()); }

    void cancelAll() override {
        for (auto& [easy, t] : running_)
            if (multi_) curl_->multiRemoveHandle(multi_, easy);
        running_.clear();
        // Replies finished in this poll but not yet handed out are dropped too: whoever cancels
        // is usually going away and must not be called back.
        done_.clear();
    }

    void waitForActivity(int maxMilliseconds) override {
        if (!multi_ || running_.empty()) return;
        curl_->multiWait(multi_, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
    }

  private:
    // The library and the multi handle come with the first request.
    bool ready() {
        if (multi_) return true;
        if (triedLoading_) return false;
        triedLoading_ = true;
        curl_ = curlApi();
        if (!curl_) return false;
        multi_ = curl_->multiInit();
        if (!multi_) log("Http: curl_multi_init failed; every request will fail");
        return multi_ != nullptr;
    }

    bool start(Transfer& t) {
        if (!ready()) return false;
        t.easy = curl_->easyInit();
        if (!t.easy) return false;
        for (const auto& line : t.request.headers) {
            curl_slist* next = curl_->slistAppend(t.headers, line.c_str());
            if (!next) return false;
            t.headers = next;
        }
        // No request may wait forever: a nonsensical time-out falls back to the usual one.
        double secs = t.request.timeoutSeconds;
        if (!std::isfinite(secs) || secs <= 0) secs = HttpRequest{}.timeoutSeconds;
        const long timeoutMs = std::max(1L, static_cast<long>(std::min(secs, 86400.0) * 1000));
        CURL* e = t.easy;
        const auto set = curl_->easySetopt;
        set(e, CURLOPT_URL, t.request.url.c_str());
        set(e, CURLOPT_HTTPGET, 1L);
        set(e, CURLOPT_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_NOSIGNAL, 1L);
        set(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        set(e, CURLOPT_HTTPHEADER, t.headers);
        set(e, CURLOPT_WRITEFUNCTION, collectBody);
        set(e, CURLOPT_WRITEDATA, &t);
        return curl_->multiAddHandle(multi_, e) == CURLM_OK;
    }

    static HttpResponse failed(const Transfer& t, const std::string& error) {
        HttpResponse r;
        r.tag = t.request.tag;
        r.url = t.request.url;
        r.error = error;
        return r;
    }

    static HttpResponse finished(Transfer& t, CURLcode code) {
        HttpResponse r;
        r.tag = t.request.tag;
        r.url = t.request.url;
        long status = 0;
        curlApi()->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.statusCode = status;
        r.body = std::move(t.body);
        if (code != CURLE_OK)
            // Without curl's own detail: it names the host, and errors end up in logs.
            r.error = t.tooLarge ? "reply too large" : describeFailure(code);
        else if (status < 200 || status >= 300)
            r.error = "HTTP status " + std::to_string(status);
        r.succeeded = r.error.empty();
        if (!r.succeeded) {
            // Only the route: the host is a setting, and the rest of a path or query may carry
            // device ids, nicknames, passwords or a whole profile.
            log("Http: %s [%s] failed: %s", routeOf(r.url).c_str(), r.tag.c_str(), r.error.c_str());
        }
        return r;
    }

    void deliver() {
        // Popped one at a time: a callback may send (new transfers go to running_) or cancel
        // (clears what is still queued here).
        while (!done_.empty()) {
            std::unique_ptr<Transfer> t = std::move(done_.front());
            done_.pop_front();
            if (t->request.onComplete) t->request.onComplete(t->response);
        }
    }

    const CurlApi* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    bool triedLoading_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::deque<std::unique_ptr<Transfer>> done_;
    bool polling_ = false;
};

}  // namespace

std::unique_ptr<Http> createCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace engine
