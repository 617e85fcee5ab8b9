// The desktop host bridge: the stored device id, the payment sandbox's callbacks, which pages
// it agrees to open, and the methods it does not have.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>

#include "DesktopHost.h"
#include "TempDir.h"
#include "engine/Settings.h"
#include "engine/Toast.h"

using desktop::DesktopHost;
using desktop::HostConfig;

namespace {

// Shaped like a random UUID: 8-4-4-4-12 lowercase hex digits, version 4, RFC 4122 variant.
bool looksLikeUuid(const std::string& id) {
    // The length test comes first because the last line indexes positions 14 and 19 directly.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Groups of 8, 4, 4 and 4 digits put the dashes at 8, 8+1+4 = 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isdigit is undefined for a negative char. Uppercase A to F is
        // refused.
        if (dash ? id[i] != '-'
                 : !(std::isdigit(static_cast<unsigned char>(id[i])) ||
                     (id[i] >= 'a' && id[i] <= 'f')))
            return false;
    }
    // Position 14 follows the second dash and holds the version. Position 19 follows the third
    // dash, and its top two bits must be 10, which leaves 8, 9, a or b.
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

// Gives each test its own temporary settings file and a host that reports into purchases. Replies
// arrive while poll() runs, so a test has to poll before it looks for one.
class DesktopHostTest : public ::testing::Test {
  protected:
    std::string settingsPath() const { return dir / "UserDefault.json"; }

    std::unique_ptr<DesktopHost> makeHost(HostConfig config = {}) {
        // Every call opens the settings file anew, so calling this twice in one test stands for a
        // restart: only what was flushed to disk carries over.
        settings = std::make_unique<engine::Settings>(settingsPath());
        auto host = std::make_unique<DesktopHost>(*settings, std::move(config));
        // Only the first callback is recorded; it carries purchase results and the closing of the
        // notices page alike. The other two slots stay empty.
        host->setCallbacks({[this](int v) { purchases.push_back(v); }, {}, {}});
        return host;
    }

    // Declared before settings so that it is destroyed after it, leaving the folder in place while
    // the settings object goes away.
    TempDir dir;
    std::unique_ptr<engine::Settings> settings;
    std::vector<int> purchases;
};

TEST_F(DesktopHostTest, DeviceIdIsMadeOnceAndKeptAcrossRestarts) {
    // The temporary host is gone by the end of this statement, so the next call cannot draw the id
    // from it.
    std::string first = *makeHost()->callString("getAndroidId");
    EXPECT_TRUE(looksLikeUuid(first)) << first;
    // A restart reads the file again: the id was flushed when it was made.
    EXPECT_EQ(*makeHost()->callString("getAndroidId"), first);
    // Even a seeded run keeps the stored id rather than deriving a new one.
    HostConfig seeded;
    seeded.seed = 42;
    EXPECT_EQ(makeHost(seeded)->deviceId(), first);
}

TEST(DeviceId, SeedDecidesItWithoutTheSystemRandomSource) {
    EXPECT_EQ(desktop::makeDeviceId(7), desktop::makeDeviceId(7));
    EXPECT_NE(desktop::makeDeviceId(7), desktop::makeDeviceId(8));
    EXPECT_NE(desktop::makeDeviceId(std::nullopt), desktop::makeDeviceId(std::nullopt));
}

TEST_F(DesktopHostTest, PurchaseReportsTheSandboxCodeAtTheNextPoll) {
    HostConfig c;
    c.purchaseResult = 3;
    auto host = makeHost(c);
    // True says only that the method exists and took the argument. The outcome travels separately
    // through the callback, as the unknown product 6 below shows: it is also answered with true
    // and then reported as failed.
    EXPECT_TRUE(host->callInt("fufei", 5));
    EXPECT_TRUE(purchases.empty()) << "callbacks wait for the frame loop";
    host->poll();
    EXPECT_EQ(purchases, std::vector<int>{3});
    host->poll();
    EXPECT_EQ(purchases.size(), 1u) << "delivered once";

    EXPECT_TRUE(host->callInt("fufei", 6));  // no such product
    host->poll();
    EXPECT_EQ(purchases.back(), DesktopHost::kPurchaseFailed);
}

TEST_F(DesktopHostTest, PurchaseDelayCountsFrames) {
    HostConfig c;
    c.purchaseDelayFrames = 2;
    auto host = makeHost(c);
    host->callInt("fufei", 0);
    host->poll();
    host->poll();
    EXPECT_TRUE(purchases.empty());
    // With a delay of 2 the first two polls pass in silence and the third delivers the default
    // result 0.
    host->poll();
    EXPECT_EQ(purchases, std::vector<int>{0});
}

TEST_F(DesktopHostTest, AnUnansweringSandboxTakesThePaymentAndNeverReports) {
    HostConfig c;
    c.purchaseAnswers = false;
    auto host = makeHost(c);
    EXPECT_TRUE(host->callInt("fufei", 1)) << "the payment method is there";
    for (int i = 0; i < 600; ++i) host->poll();
    EXPECT_TRUE(purchases.empty());
    // An empty queue shows that the answer was never scheduled, rather than being due after more
    // than 600 frames.
    EXPECT_EQ(host->pendingCallbacks(), 0u);
}

TEST_F(DesktopHostTest, SandboxSettingsComeFromStoredSettingsAndEnvironmentWins) {
    engine::Settings s(settingsPath());
    s.setInt(DesktopHost::kPurchaseResultKey, 7);
    s.setInt(DesktopHost::kPurchaseDelayKey, 4);
    HostConfig c;
    DesktopHost::readSandboxSettings(s, c);
    EXPECT_EQ(c.purchaseResult, 7);
    EXPECT_EQ(c.purchaseDelayFrames, 4);
    EXPECT_TRUE(c.purchaseAnswers);
    s.setInt(DesktopHost::kPurchaseAnswersKey, 0);
    DesktopHost::readSandboxSettings(s, c);
    EXPECT_FALSE(c.purchaseAnswers);
    setenv("ZORB_PURCHASE_ANSWERS", "1", 1);
    // The stored 0 is still in place here, so the true below can come only from the environment.
    DesktopHost::readSandboxSettings(s, c);
    unsetenv("ZORB_PURCHASE_ANSWERS");
    EXPECT_TRUE(c.purchaseAnswers);

    setenv("ZORB_PURCHASE_RESULT", "-2", 1);
    setenv("ZORB_PURCHASE_DELAY", "junk", 1);  // ignored, the setting stays
    DesktopHost::readSandboxSettings(s, c);
    unsetenv("ZORB_PURCHASE_RESULT");
    unsetenv("ZORB_PURCHASE_DELAY");
    EXPECT_EQ(c.purchaseResult, -2);
    EXPECT_EQ(c.purchaseDelayFrames, 4);
}

TEST_F(DesktopHostTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    HostConfig c;
    c.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    auto host = makeHost(c);
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "-a http://x.org", "http://",
          "https:///path", "http://a b.org", "ftp://x.org", "http://x.org/\n"}) {
        // A refused address is still answered with true, so the return value cannot tell whether a
        // page opened; the opened list does.
        EXPECT_TRUE(host->callText("updateURL", url));
    }
    EXPECT_TRUE(opened.empty());
    host->callText("updateURL", "https://example.org:8080/friends?id=1&n=%20");
    // The scheme is matched without regard to case, and the address reaches the opener exactly as
    // given.
    host->callText("openHuodong", "HTTP://Example.org/notice");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org:8080/friends?id=1&n=%20",
                                                "HTTP://Example.org/notice"}));
}

TEST_F(DesktopHostTest, NoticesPageReportsClosedEvenWhenNothingCanBeOpened) {
    auto host = makeHost();  // headless: no opener at all
    EXPECT_TRUE(host->callText("openHuodong", "http://example.org/notice"));
    host->poll();
    EXPECT_EQ(purchases, std::vector<int>{DesktopHost::kNoticesClosed});
}

TEST_F(DesktopHostTest, ShareTextsGoToTheClipboardAndAToastSaysSo) {
    // Toasts are shared by the whole process, so leftovers from another test would break the exact
    // comparisons below.
    engine::Toasts::instance().clear();
    std::vector<std::string> clip;
    HostConfig c;
    c.setClipboard = [&](const std::string& t) { clip.push_back(t); };
    auto host = makeHost(c);
    EXPECT_TRUE(host->callText("fenxiang", "我在玩 Zorb"));
    EXPECT_TRUE(host->callText("FriendMsg", "invite"));
    EXPECT_EQ(clip, (std::vector<std::string>{"我在玩 Zorb", "invite"}));
    EXPECT_TRUE(host->callText("showToast", "分享成功"));
    EXPECT_EQ(engine::Toasts::instance().recent(),
              (std::deque<std::string>{DesktopHost::kShareTextCopiedToast,
                                       DesktopHost::kInviteCopiedToast, "分享成功"}));

    // Without a clipboard (headless) the toast does not claim a copy.
    engine::Toasts::instance().clear();
    auto headless = makeHost();
    EXPECT_TRUE(headless->callText("FriendMsg", "invite"));
    EXPECT_EQ(engine::Toasts::instance().recent(),
              std::deque<std::string>{DesktopHost::kNoClipboardToast});
    engine::Toasts::instance().clear();
}

TEST_F(DesktopHostTest, KnownMethodsAnswerTrueAndUnknownOnesFalse) {
    auto host = makeHost();
    for (const char* m : {"showDianleOffers", "showWPOffers", "showEasouOffers", "getDianleMoney",
                          "getWPMoney", "showWPPopAd"})
        EXPECT_TRUE(host->callVoid(m)) << m;
    EXPECT_TRUE(host->callInts("displayWebView", {0, 0, 320, 480}));

    EXPECT_FALSE(host->callString("getDeviceName").has_value());
    EXPECT_FALSE(host->callVoid("fufei"));  // exists, but not without an argument
    // A name is tied to its kind of call: getAndroidId answers callString but not callVoid.
    EXPECT_FALSE(host->callVoid("getAndroidId"));
    EXPECT_FALSE(host->callInt("showWPPopAd", 1));
    EXPECT_FALSE(host->callText("shareToMoon", "x"));
    EXPECT_FALSE(host->callInts("displayMap", {1, 2}));
    host->poll();
    EXPECT_TRUE(purchases.empty()) << "offer walls earn nothing and report nothing";
}

}  // namespace
