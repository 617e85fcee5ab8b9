// The host bridge: the platform around the game (device id, payment, offer walls, share texts,
// web pages). Calls are looked up by method name, as on the phone, so a host that lacks a
// method answers false and the caller logs and skips it. The host reports back through three
// integer callbacks, always delivered on the main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Host {
  public:
    virtual ~Host() = default;

    /// A method taking nothing and returning a text ("getAndroidId"); nullopt when missing.
    virtual std::optional<std::string> callString(const std::string& method) = 0;
    /// A method taking nothing ("showWPPopAd", "getDianleMoney", ...); false when missing.
    virtual bool callVoid(const std::string& method) = 0;
    /// A method taking one integer ("fufei"); false when missing.
    virtual bool callInt(const std::string& method, int value) = 0;
    /// A method taking one text ("fenxiang", "FriendMsg", "openHuodong", "updateURL").
    virtual bool callText(const std::string& method, const std::string& text) = 0;
    /// A method taking integers ("displayWebView" x, y, w, h).
    virtual bool callInts(const std::string& method, const std::vector<int>& values) = 0;

    // ---- The social share service (a platform component beside the host) ----
    using Dictionary = std::map<std::string, std::string>;
    /// Result of one share: state 1 success, 2 failure; the platform; the service's reply.
    using ShareResult = std::function<void(int state, int platform, const Dictionary& reply)>;
    /// Opens the service with its key; false where the host has no share service.
    virtual bool shareOpen(const std::string& serviceKey) { return false; }
    /// Configures one platform (1: the microblog) with its keys; false without a service.
    virtual bool shareConfigure(int platform, const Dictionary& config) { return false; }
    /// Shows the service's editor for `content`; `done` is called once with the result (on
    /// the main thread). False, and `done` never called, without a service.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, so a host can keep it
    virtual bool shareShow(int platform, const Dictionary& content, ShareResult /*done*/) {
        return false;
    }

    /// The three callbacks into the game.
    struct Callbacks {
        std::function<void(int)> purchase;  // goumaiCallBackByJava
        std::function<void(int)> dianle;    // dianleCallBackByJava
        std::function<void(int)> wp;        // wpCallBackByJava
    };
    void setCallbacks(Callbacks cb) { callbacks_ = std::move(cb); }
    const Callbacks& callbacks() const { return callbacks_; }

    /// Delivers callbacks the host queued since the last frame (called by the frame loop).
    virtual void poll() {}

  protected:
    Callbacks callbacks_;
};

}  // namespace engine
