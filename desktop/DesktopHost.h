// The host bridge on a PC: a stored device id, a payment sandbox, offer walls that grant the
// points a setting names, share texts to the clipboard (with a toast saying so), the game's
// toasts drawn over the scene, web pages in the system browser and a share service that keeps
// the shared picture and text in the data folder and opens the picture.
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
    /// Opens a local file with the desktop's viewer; empty where nothing may be opened.
    std::function<bool(const std::string&)> openFile;
    /// Folder where shared pictures and texts are kept ("" keeps nothing; a share then fails).
    std::string shareDir;
    /// State the share service reports for every share (1 success, 2 failure).
    int shareResult = 1;
    /// Points each opened offer wall grants (0: the walls earn nothing).
    int offerPoints = 0;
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
    /// The share service's answer (ZORB_SHARE_RESULT wins): 1 success, 2 failure.
    static constexpr const char* kShareResultKey = "sandboxShareResult";
    /// Points an opened offer wall grants (ZORB_OFFER_POINTS wins).
    static constexpr const char* kOfferPointsKey = "sandboxOfferPoints";
    /// What the notices page reports when it closes (as the phone's host does).
    static constexpr int kNoticesClosed = -4;
    /// Toasts after a text was handed to the messenger (on the desktop: the clipboard).
    static constexpr const char* kInviteCopiedToast = "邀请已复制到剪贴板，粘贴给好友吧";
    static constexpr const char* kShareTextCopiedToast = "分享文字已复制到剪贴板";
    static constexpr const char* kNoClipboardToast = "没有剪贴板，文字未能复制";
    /// What the sandbox reports for a product index outside the diamond shop.
    static constexpr int kPurchaseFailed = -1;

    /// Reads or makes the device id in `settings` (kept across runs, flushed when made).
    DesktopHost(engine::Settings& settings, HostConfig config);

    std::optional<std::string> callString(const std::string& method) override;
    bool callVoid(const std::string& method) override;
    bool callInt(const std::string& method, int value) override;
    bool callText(const std::string& method, const std::string& text) override;
    bool callInts(const std::string& method, const std::vector<int>& values) override;
    bool shareOpen(const std::string& serviceKey) override;
    bool shareConfigure(int platform, const Dictionary& config) override;
    /// Keeps the picture and the text in `shareDir`, puts the text on the clipboard and opens
    /// the picture; the result (the setting's, or failure when nothing could be kept) comes
    /// at the next poll.
    bool shareShow(int platform, const Dictionary& content, ShareResult done) override;
    /// Delivers the callbacks whose delay has run out, in the order they were queued.
    void poll() override;

    /// Points earned on the first two offer walls and not yet collected.
    int dianleBalance() const { return dianleBalance_; }
    int wpBalance() const { return wpBalance_; }
    /// Shares kept so far.
    int sharesKept() const { return sharesKept_; }

    const std::string& deviceId() const { return deviceId_; }
    /// Callbacks waiting for a poll.
    std::size_t pendingCallbacks() const { return pending_.size(); }

    /// The sandbox settings from the stored settings and the environment.
    static void readSandboxSettings(const engine::Settings& settings, HostConfig& config);

  private:
    enum class Channel { Purchase, Dianle, Wp };
    struct Pending {
        Channel channel;
        int value;
        int framesLeft;
    };
    void queuePurchase(int value, int delayFrames);
    void queue(Channel channel, int value);
    /// Copies the picture and writes the text into `shareDir`; the picture's copy, or "".
    std::string keepShare(const Dictionary& content);
    void openPage(const char* what, const std::string& url);

    HostConfig config_;
    std::string deviceId_;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> shareResults_;
    bool shareOpened_ = false;
    int dianleBalance_ = 0, wpBalance_ = 0, sharesKept_ = 0;
};

/// A device id shaped like a random UUID, from `seed` or (without one) from the system's
/// random source.
std::string makeDeviceId(std::optional<uint64_t> seed);

/// True for an absolute http or https address without spaces or control characters.
bool isWebUrl(const std::string& url);

/// Opens `url` with xdg-open in a detached process (no shell); false when it could not start.
bool openInBrowser(const std::string& url);

/// Opens the local file at `path` the same way; false for a missing file.
bool openLocalFile(const std::string& path);

}  // namespace desktop
