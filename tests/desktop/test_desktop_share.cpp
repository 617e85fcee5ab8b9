// The desktop host's share service and offer-wall sandbox: what a share leaves in the data
// folder and which answer it gives, and the points the walls grant and how they are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DesktopHost.h"
#include "TempDir.h"
#include "engine/Settings.h"
#include "engine/Toast.h"

using desktop::DesktopHost;
using desktop::HostConfig;

namespace {

// Drives a host whose share and offer-wall behaviour is read from a stored settings file. A test
// writes its sandbox values there and flushes them, makeHost() reopens the file and copies the
// values into the config, and the host's replies come back during poll(): share states to the
// callback given with the share, wall points to dianle and wp.
class DesktopShare : public ::testing::Test {
  protected:
    std::unique_ptr<DesktopHost> makeHost(HostConfig config) {
        settings = std::make_unique<engine::Settings>(dir / "UserDefault.json");
        // Runs before the config is moved into the host, since the host gets its sandbox values
        // through it.
        DesktopHost::readSandboxSettings(*settings, config);
        auto host = std::make_unique<DesktopHost>(*settings, std::move(config));
        host->setCallbacks(
            {{}, [this](int v) { dianle.push_back(v); }, [this](int v) { wp.push_back(v); }});
        return host;
    }
    std::string picture() {
        std::string path = dir / "ap.jpg";
        // The stream is a temporary, so it is closed and its bytes are written before the path is
        // returned.
        std::ofstream(path) << "jpeg bytes";
        return path;
    }

    TempDir dir;
    std::unique_ptr<engine::Settings> settings;
    std::vector<int> dianle, wp;
};

TEST_F(DesktopShare, AShareKeepsThePictureAndTextAndAnswersWithTheSettingsResult) {
    for (int result : {1, 2}) {
        SCOPED_TRACE(result);
        HostConfig c;
        // A fresh folder for each pass, so both shares are kept under the name share-1.
        c.shareDir = dir / ("shared" + std::to_string(result));
        std::vector<std::string> clip, opened;
        c.setClipboard = [&](const std::string& t) { clip.push_back(t); };
        c.openFile = [&](const std::string& p) {
            opened.push_back(p);
            return true;
        };
        settings = std::make_unique<engine::Settings>(dir / "UserDefault.json");
        settings->setInt(DesktopHost::kShareResultKey, result);
        settings->flush();
        auto host = makeHost(c);
        EXPECT_FALSE(host->shareShow(1, {}, {})) << "not before the service is opened";
        ASSERT_TRUE(host->shareOpen("0123456789ab"));
        ASSERT_TRUE(host->shareConfigure(1, {{"app_key", "1234567890"}}));
        std::vector<int> states;
        // A result of 2 keeps the same files, clipboard text and toast as a result of 1; the
        // setting changes only the state that is reported.
        ASSERT_TRUE(host->shareShow(
            1, {{"image", picture()}, {"content", "a text"}, {"url", "http://zorb.example/"}},
            [&](int state, int platform, const engine::Host::Dictionary&) {
                states.push_back(state);
                EXPECT_EQ(platform, 1);
            }));
        EXPECT_TRUE(states.empty()) << "the answer comes at the next poll";
        host->poll();
        EXPECT_EQ(states, std::vector<int>{result});
        const std::filesystem::path kept = c.shareDir + "/share-1.jpg";
        EXPECT_TRUE(std::filesystem::is_regular_file(kept));
        std::ifstream text(c.shareDir + "/share-1.txt");
        const std::string words((std::istreambuf_iterator<char>(text)), {});
        // The text file holds content and url on a line each, while the clipboard gets the content
        // alone.
        EXPECT_EQ(words, "a text\nhttp://zorb.example/\n");
        EXPECT_EQ(clip, std::vector<std::string>{"a text"});
        EXPECT_EQ(opened, std::vector<std::string>{kept.string()});
        ASSERT_FALSE(engine::Toasts::instance().recent().empty());
        EXPECT_EQ(engine::Toasts::instance().recent().back(),
                  "分享图片已保存为 share-1.jpg，文字已复制到剪贴板");
        engine::Toasts::instance().clear();
    }
}

// The first pass has a picture but no folder, the second a folder but no picture.
TEST_F(DesktopShare, AShareWithoutItsPictureOrAFolderFails) {
    for (bool folder : {false, true}) {
        HostConfig c;
        if (folder) c.shareDir = dir / "shared";
        auto host = makeHost(c);
        host->shareOpen("");
        // Starts at 0 so that the 2 below proves the callback ran.
        int state = 0;
        host->shareShow(1, {{"image", folder ? std::string(dir / "missing.jpg") : picture()}},
                        [&](int s, int, const engine::Host::Dictionary&) { state = s; });
        host->poll();
        EXPECT_EQ(state, 2) << (folder ? "no picture" : "no folder");
        EXPECT_EQ(host->sharesKept(), 0);
        EXPECT_TRUE(engine::Toasts::instance().recent().empty()) << "nothing was saved";
    }
}

TEST_F(DesktopShare, OfferWallsGrantTheSetPointsWhenTheirBalanceIsAsked) {
    settings = std::make_unique<engine::Settings>(dir / "UserDefault.json");
    settings->setInt(DesktopHost::kOfferPointsKey, 20);
    settings->flush();
    auto host = makeHost({});
    host->callVoid("getDianleMoney");
    host->callVoid("getWPMoney");
    host->poll();
    // An empty balance makes no callback at all, not even one with 0.
    EXPECT_TRUE(dianle.empty() && wp.empty()) << "nothing earned yet";

    host->callVoid("showDianleOffers");
    host->callVoid("showDianleOffers");
    host->callVoid("showWPOffers");
    host->callVoid("showEasouOffers");
    host->poll();
    EXPECT_TRUE(dianle.empty() && wp.empty()) << "the walls report only when asked";
    host->callVoid("getDianleMoney");
    host->callVoid("getWPMoney");
    host->poll();
    // Two openings at 20 points each make 40, and the -1 follows as a separate call. The other
    // wall sends its 20 without such a mark, and the Easou wall adds to neither list.
    EXPECT_EQ(dianle, (std::vector<int>{40, -1})) << "the points, then cleared";
    EXPECT_EQ(wp, std::vector<int>{20});
    host->callVoid("getDianleMoney");
    host->callVoid("getWPMoney");
    host->poll();
    // The earlier report emptied the balance, so asking again leaves the lists as they were.
    EXPECT_EQ(dianle.size(), 2u) << "collected once";
    EXPECT_EQ(wp.size(), 1u);
}

}  // namespace
