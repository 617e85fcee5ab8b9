// The host bridge on a PC: a stored device id, a payment sandbox, offer walls that earn
// nothing, share texts to the clipboard and web pages in the system browser.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {
class Settings;
}

namespace desktop {

struct HostConfig {
    /// Under a seed the device id is derived from it, so a fresh data directory gives the same run.
    std::optional<uint64_t> seed;
    /// Code the payment sandbox reports for every purchase (0..4 is success on the phone).
    int purchaseResult = 0;
    /// Frames the sandbox waits before it reports (0: at the next poll).
    int purchaseDelayFrames = 0;
    /// False: the sandbox takes the payment and never answers (a host that hangs).
    bool purchaseAnswers = true;
    /// Puts a text on the clipboard; empty where there is none (headless).
    std::function<void(const std::string&)> setClipboard;
    /// Opens a web address; empty where nothing may be opened (headless).
    std::function<bool(const std::string&)> openUrl;
};

class DesktopHost : public engine::Host {
  public:
    /// Settings key of the stored device id.
    static constexpr const char* kDeviceIdKey = "deviceId";
    /// Settings keys of the payment sandbox (the environment's ZORB_PURCHASE_RESULT and
    /// ZORB_PURCHASE_DELAY win over them).
    static constexpr const char* kPurchaseResultKey = "sandboxPurchaseResult";
    static constexpr const char* kPurchaseDelayKey = "sandboxPurchaseDelay";
    /// 0 in the settings (or ZORB_PURCHASE_ANSWERS=0): purchases are never answered.
    static constexpr const char* kPurchaseAnswersKey = "sandboxPurchaseAnswers";
    /// What the notices page reports when it closes (as the phone's host does).
    static constexpr int kNoticesClosed = -4;
    /// What the sandbox reports for a product index outside the diamond shop.
    static constexpr int kPurchaseFailed = -1;

    /// Reads or makes the device id in `settings` (kept across runs, flushed when made).
    DesktopHost(engine::Settings& settings, HostConfig config);

    std::optional<std::string> callString(const std::string& method) override;
    bool callVoid(const std::string& method) override;
    bool callInt(const std::string& method, int value) override;
    bool callText(const std::string& method, const std::string& text) override;
    bool callInts(const std::string& method, const std::vector<int>& values) override;
    /// Delivers the callbacks whose delay has run out, in the order they were queued.
    void poll() override;

    const std::string& deviceId() const { return deviceId_; }
    /// Callbacks waiting for a poll.
    std::size_t pendingCallbacks() const { return pending_.size(); }

    /// The sandbox settings from the stored settings and the environment.
    static void readSandboxSettings(const engine::Settings& settings, HostConfig& config);

  private:
    // Only the purchase callback has anything to report on a PC: the offer walls earn nothing.
    struct Pending {
        int value;
        int framesLeft;
    };
    void queuePurchase(int value, int delayFrames);
    void openPage(const char* what, const std::string& url);

    HostConfig config_;
    std::string deviceId_;
    std::vector<Pending> pending_;
};

/// A device id shaped like a random UUID, from `seed` or (without one) from the system's
/// random source.
std::string makeDeviceId(std::optional<uint64_t> seed);

/// True for an absolute http or https address without spaces or control characters.
bool isWebUrl(const std::string& url);

/// Opens `url` with xdg-open in a detached process (no shell); false when it could not start.
bool openInBrowser(const std::string& url);

}  // namespace desktop
