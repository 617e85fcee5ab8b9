/*
 * Answers the calls a game makes by method name to its host, with sandbox results in place of a
 * phone's services. Each call method returns false (or nullopt) for a name it does not handle;
 * true means the call was taken, not that it succeeded. Purchase and offer wall results are queued
 * in pending_, share results in shareResults_, and the game hears of either only when poll() runs.
 * readSandboxSettings fills a HostConfig, which the constructor then takes over, so it has to run
 * first. shareOpen has to come before shareShow, which refuses until then.
 */
#include "DesktopHost.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Toast.h"

namespace desktop {

namespace {

// Writes to `out` only when the whole variable is a number in range. Callers pass in the value
// they already have, so an unset, empty or malformed variable leaves it standing: "12x" stops
// strtol at the x and is refused.
bool envInt(const char* name, int& out) {
    const char* v = std::getenv(name);
    if (!v || !*v) return false;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // The range is tested on the long, before the cast to int. A number too big for a long comes
    // back from strtol as LONG_MAX or LONG_MIN and fails the same test.
    if (*end != '\0' || n < -1000000 || n > 1000000) {
        engine::log("host: %s='%s' is not a number; ignored", name, v);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// Texts shown in the log are cut short: share texts can be long and the log is one line.
std::string shortened(const std::string& s) {
    // 117 bytes plus the three dots make exactly the 120 allowed.
    return s.size() <= 120 ? s : s.substr(0, 117) + "...";
}

}  // namespace

// With a seed the same id comes out every time. Without one the 16 bytes come from /dev/urandom,
// and std::random_device fills them all again if that read falls short.
std::string makeDeviceId(std::optional<uint64_t> seed) {
    uint8_t bytes[16] = {};
    if (seed) {
        engine::Random r(*seed ^ 0x6465766963652d69ULL);  // its own stream, not the game's
        for (auto& b : bytes) b = static_cast<uint8_t>(r.next() >> 24);
    } else {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        if (!urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
            std::random_device rd;
            for (auto& b : bytes) b = static_cast<uint8_t>(rd());
        }
    }
    // The high half of the byte is replaced and the low half stays random: 0xab becomes 0x0b, then
    // 0x4b, so the third group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Only the top two bits are fixed here: 0xff becomes 0x3f, then 0xbf. The fourth group
    // therefore starts with 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing NUL.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return out;
}

bool isWebUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = 0;
    if (lower.starts_with("https://"))
        rest = 8;
    else if (lower.starts_with("http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

namespace {

// Two forks: the middle child exits at once and is reaped here, so the launcher is adopted by
// init and never lingers as a zombie of the game.
bool spawnXdgOpen(const std::string& arg) {
    // The exit status of the middle child tells the parent how the second fork went: 0 when it
    // worked, 1 when it failed.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // The argument goes to xdg-open as one word with no shell between, so characters such
            // as & or ; in an address keep their plain meaning.
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(arg.c_str()),
                                  nullptr};
            execvp("xdg-open", argv);
            // Reached only when execvp fails. Both children leave through _exit, which skips the
            // exit handlers and stdio buffers copied from the game's process; exit() would run and
            // flush them a second time.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool openInBrowser(const std::string& url) {
    if (!isWebUrl(url)) return false;
    return spawnXdgOpen(url);
}

bool openLocalFile(const std::string& path) {
    std::error_code ec;
    // The path must be absolute, so it does not depend on the working directory and cannot look
    // like an option to xdg-open. The error_code form makes a missing or unreadable path give
    // false instead of throwing.
    if (path.empty() || path[0] != '/' || !std::filesystem::is_regular_file(path, ec)) return false;
    return spawnXdgOpen(path);
}

// Each value passes through three layers, the later one winning: what `config` holds, the stored
// setting, the environment. With 3 stored and 10 in the environment the result is 10; with "abc"
// in the environment it stays 3.
void DesktopHost::readSandboxSettings(const engine::Settings& settings, HostConfig& config) {
    config.purchaseResult = settings.getInt(kPurchaseResultKey, config.purchaseResult);
    config.purchaseDelayFrames = settings.getInt(kPurchaseDelayKey, config.purchaseDelayFrames);
    envInt("ZORB_PURCHASE_RESULT", config.purchaseResult);
    envInt("ZORB_PURCHASE_DELAY", config.purchaseDelayFrames);
    // The flag travels as an int so that it can use the same two helpers; any value but 0 means
    // that purchases are answered.
    int answers = settings.getInt(kPurchaseAnswersKey, config.purchaseAnswers ? 1 : 0);
    envInt("ZORB_PURCHASE_ANSWERS", answers);
    config.purchaseAnswers = answers != 0;
    // Clamped after both sources were read, so a negative delay from either one ends up as 0.
    if (config.purchaseDelayFrames < 0) config.purchaseDelayFrames = 0;
    config.shareResult = settings.getInt(kShareResultKey, config.shareResult);
    envInt("ZORB_SHARE_RESULT", config.shareResult);
    config.offerPoints = settings.getInt(kOfferPointsKey, config.offerPoints);
    envInt("ZORB_OFFER_POINTS", config.offerPoints);
    if (config.offerPoints < 0) config.offerPoints = 0;
}

DesktopHost::DesktopHost(engine::Settings& settings, HostConfig config)
    : config_(std::move(config)) {
    // A stored id wins over the seed; the seed counts only when nothing is stored yet.
    deviceId_ = settings.getString(kDeviceIdKey);
    if (deviceId_.empty()) {
        // Read from config_, because the parameter was already moved from in the initializer list.
        deviceId_ = makeDeviceId(config_.seed);
        settings.setString(kDeviceIdKey, deviceId_);
        // A failed flush is only logged: the id still serves for this run.
        if (!settings.flush()) engine::log("host: could not store the device id");
        engine::log("host: new device id %s", deviceId_.c_str());
    }
}

std::optional<std::string> DesktopHost::callString(const std::string& method) {
    if (method == "getAndroidId") return deviceId_;
    return std::nullopt;
}

bool DesktopHost::callVoid(const std::string& method) {
    // The offer walls' sandbox: each wall opened earns the set points at once; the phone's
    // host reports them only when asked for the balance, and so does this one.
    if (method == "showDianleOffers" || method == "showWPOffers") {
        (method == "showDianleOffers" ? dianleBalance_ : wpBalance_) += config_.offerPoints;
        engine::log("host: %s: sandbox offer wall, %d points earned", method.c_str(),
                    config_.offerPoints);
        return true;
    }
    if (method == "showEasouOffers") {
        // This wall has no way back into the game: what it earns is never reported.
        engine::log("host: showEasouOffers: sandbox offer wall without points");
        return true;
    }
    if (method == "getDianleMoney") {
        // As the phone's host: the points, then the word that they were cleared.
        if (dianleBalance_ > 0) {
            // Both entries have no delay, so one poll delivers them in this order: a balance of 30
            // reaches the game as 30, then -1.
            queue(Channel::Dianle, dianleBalance_);
            queue(Channel::Dianle, -1);
            // Cleared when queued, not when delivered, so a second request before the next poll
            // cannot pay the same points twice.
            dianleBalance_ = 0;
        }
        return true;
    }
    if (method == "getWPMoney") {
        // Unlike the Dianle wall, this one sends the points alone, with no -1 after them.
        if (wpBalance_ > 0) {
            queue(Channel::Wp, wpBalance_);
            wpBalance_ = 0;
        }
        return true;
    }
    if (method == "showWPPopAd") {
        engine::log("host: showWPPopAd: no pop-up offer on the desktop");
        return true;
    }
    return false;
}

bool DesktopHost::callInt(const std::string& method, int value) {
    if (method != "fufei") return false;
    // The name is known, so the call still counts as handled and the failure arrives through the
    // purchase callback after the usual delay. This test comes before purchaseAnswers, so a bad
    // index is answered even when purchases are not.
    if (value < 0 || value > 5) {
        engine::log("host: fufei: no product %d; reporting %d", value, kPurchaseFailed);
        queuePurchase(kPurchaseFailed, config_.purchaseDelayFrames);
        return true;
    }
    if (!config_.purchaseAnswers) {
        engine::log("host: fufei: sandbox purchase of product %d left unanswered", value);
        return true;
    }
    engine::log("host: fufei: sandbox purchase of product %d reports %d", value,
                config_.purchaseResult);
    queuePurchase(config_.purchaseResult, config_.purchaseDelayFrames);
    return true;
}

bool DesktopHost::callText(const std::string& method, const std::string& text) {
    if (method == "fenxiang" || method == "FriendMsg") {
        if (config_.setClipboard) config_.setClipboard(text);
        engine::log("host: %s: %s%s", method.c_str(), config_.setClipboard ? "copied: " : "",
                    shortened(text).c_str());
        // The phone hands the text to the messenger; here the player has to paste it, and
        // must be told so, or the button seems to do nothing.
        const bool invite = method == "FriendMsg";
        engine::Toasts::instance().show(config_.setClipboard
                                            ? (invite ? kInviteCopiedToast : kShareTextCopiedToast)
                                            : kNoClipboardToast);
        return true;
    }
    if (method == "showToast") {
        engine::Toasts::instance().show(text);
        return true;
    }
    if (method == "updateURL") {
        openPage("web page", text);
        return true;
    }
    if (method == "openHuodong") {
        openPage("notices page", text);
        // The browser does not tell us when the page is closed: report it at once, so the game
        // goes on as after the phone's notices screen.
        queuePurchase(kNoticesClosed, 0);
        return true;
    }
    return false;
}

bool DesktopHost::callInts(const std::string& method, const std::vector<int>& values) {
    if (method != "displayWebView") return false;
    // The count is checked before the values are indexed. A wrong count is logged and the call
    // still counts as handled.
    if (values.size() != 4)
        engine::log("host: displayWebView: expected x, y, width, height; got %zu numbers",
                    values.size());
    else
        engine::log("host: displayWebView %d,%d %dx%d: the page opens in the browser", values[0],
                    values[1], values[2], values[3]);
    return true;
}

// The address is checked before openUrl is looked at, so the callback only ever gets what isWebUrl
// accepts. Callers get no result; each outcome is told in the log alone.
void DesktopHost::openPage(const char* what, const std::string& url) {
    if (!isWebUrl(url)) {
        engine::log("host: %s: refusing to open '%s' (not an http or https address)", what,
                    shortened(url).c_str());
        return;
    }
    if (!config_.openUrl) {
        engine::log("host: %s: %s (not opened without a window)", what, url.c_str());
        return;
    }
    if (!config_.openUrl(url))
        engine::log("host: %s: could not open %s", what, url.c_str());
    else
        engine::log("host: %s: opened %s", what, url.c_str());
}

// A delay of 2 is counted down by two polls and delivered by the third; 0 means the next poll.
void DesktopHost::queuePurchase(int value, int delayFrames) {
    pending_.push_back({Channel::Purchase, value, delayFrames});
}

void DesktopHost::queue(Channel channel, int value) { pending_.push_back({channel, value, 0}); }

bool DesktopHost::shareOpen(const std::string& serviceKey) {
    // The key is a secret of the build: whether one was given is all the log says.
    shareOpened_ = true;
    engine::log("host: share service opened (%s)", serviceKey.empty() ? "no key" : "key set");
    return true;
}

// The settings are counted for the log and not stored; the result only says whether shareOpen came
// first.
bool DesktopHost::shareConfigure(int platform, const Dictionary& config) {
    engine::log("host: share platform %d configured with %zu settings", platform, config.size());
    return shareOpened_;
}

std::string DesktopHost::keepShare(const Dictionary& content) {
    namespace fs = std::filesystem;
    if (config_.shareDir.empty()) return {};
    std::error_code ec;
    // An error here is not looked at: without the folder, copy_file below fails and the share with
    // it.
    fs::create_directories(config_.shareDir, ec);
    const auto image = content.find("image");
    if (image == content.end() || !fs::is_regular_file(image->second, ec)) return {};
    // Numbering starts at 1 for each host object, so a later run with the same folder writes
    // share-1 again; overwrite_existing lets the copy replace the older picture.
    const std::string base =
        (fs::path(config_.shareDir) / ("share-" + std::to_string(sharesKept_ + 1))).string();
    if (!fs::copy_file(image->second, base + ".jpg", fs::copy_options::overwrite_existing, ec))
        return {};
    std::ofstream text(base + ".txt", std::ios::trunc);
    for (const char* key : {"title", "content", "url"}) {
        const auto it = content.find(key);
        if (it != content.end() && !it->second.empty()) text << it->second << "\n";
    }
    if (!text) return {};
    // Counted only once picture and text are both written, so a failed share's number is used
    // again by the next one.
    ++sharesKept_;
    return base + ".jpg";
}

// False means the service was never opened, and `done` is then dropped. A share that could not be
// kept still returns true and reports state 2 through `done`.
bool DesktopHost::shareShow(int platform, const Dictionary& content, ShareResult done) {
    if (!shareOpened_) return false;
    const std::string kept = keepShare(content);
    int state = config_.shareResult;
    if (kept.empty()) {
        engine::log("host: share: nothing to keep the picture in; reporting failure");
        state = 2;
    } else {
        engine::log("host: share: picture and text kept as %s", kept.c_str());
        const auto text = content.find("content");
        const bool copied = config_.setClipboard && text != content.end();
        if (copied) config_.setClipboard(text->second);
        const std::string file = std::filesystem::path(kept).filename().string();
        engine::Toasts::instance().show("分享图片已保存为 " + file +
                                        (copied ? "，文字已复制到剪贴板" : ""));
        if (config_.openFile && !config_.openFile(kept))
            engine::log("host: share: could not open %s", kept.c_str());
    }
    // The lambda owns `done` and copies of the two numbers, since it runs after this method has
    // returned. An empty `done` is accepted and ignored.
    shareResults_.push_back([done = std::move(done), state, platform] {
        if (done) done(state, platform, {{"state", std::to_string(state)}});
    });
    return true;
}

// Splits the queue into what is due now and what waits one frame less. Whatever a callback queues
// lands in the emptied members and is delivered by a later poll, never by this one.
void DesktopHost::poll() {
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) {
        if (p.framesLeft <= 0)
            due.push_back(p);
        else
            later.push_back({p.channel, p.value, p.framesLeft - 1});
    }
    // Swap before calling back: a callback may start another purchase or share.
    pending_ = std::move(later);
    // Taken before the purchase and offer callbacks run, so a share begun by one of them waits for
    // the next poll.
    std::vector<std::function<void()>> shares;
    shares.swap(shareResults_);
    for (const auto& p : due) {
        // The handler is looked up at delivery, so one set after the value was queued still
        // receives it.
        const auto& cb = p.channel == Channel::Purchase ? callbacks_.purchase
                         : p.channel == Channel::Dianle ? callbacks_.dianle
                                                        : callbacks_.wp;
        if (cb)
            cb(p.value);
        else
            engine::log("host: callback %d dropped: no handler set", p.value);
    }
    for (auto& share : shares) share();
}

}  // namespace desktop
