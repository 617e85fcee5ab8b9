// The share panel in a real battle: opened from the new-best and new-monster panels, the
// microblog share with its picture of the screen and the daily reward, and the WeChat text.
#include <gtest/gtest.h>

#include <fstream>

#include "../battle/FlowFixture.h"
#include "RecordingHost.h"
#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameMaxNumber.h"
#include "data/SettingKeys.h"
#include "engine/LabelAtlas.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"
#include "share/ShareService.h"
#include "share/ShareViewUI.h"

namespace {

// Drives the share panel inside a launched battle, with a recording host in place of the platform
// and a software renderer so the screen can be captured. A battle is first brought to its result
// panel; the share panel is then opened by a tap on that panel's share button or by initShare.
// Taps on its two channel buttons leave their traces in the host: content for the share service in
// `shown`, method and text pairs in `texts`. The microblog reward depends on an answer, so the
// test calls answerShare itself and compares diamonds before and after it.
class SharePanel : public FlowFixture {
  protected:
    void SetUp() override {
        engine::services().host = &host;
        // The size matters later: the saved picture is expected to measure exactly 640 by 960.
        renderer = engine::SdlRenderer::createSoftware(640, 960);
        ASSERT_NE(renderer, nullptr);
        engine::TextureCache::getInstance()->setRenderer(renderer.get());
    }
    // The texture cache and the service table hold plain pointers to this fixture's members, so
    // both are cleared here, before the members are destroyed.
    void TearDown() override {
        engine::TextureCache::getInstance()->setRenderer(nullptr);
        engine::services().host = nullptr;
    }
    /// A battle ended on a new best: the new-best panel is up with `total`.
    void toNewBest() {
        launchBattle();
        // The old best must lie below the score reached. The 1500 points added next already beat
        // 1000 before the two bonuses count.
        UserContent::usercontent()->GameBigNumber = 1000;
        layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 1500);
        // The expected total is worked out before jiesuanF ends the battle; the panel's label is
        // compared with it later.
        total = 1500 + layer->jiesuanEmax() + layer->jiesuanLvp();
        layer->jiesuanF();
        game.advance(0.5);
        ASSERT_NE(layer->pGameMaxNumber, nullptr);
    }
    ShareViewUI* panel() const { return layer->pShareViewUI; }

    RecordingHost host;
    std::unique_ptr<engine::SdlRenderer> renderer;
    int total = 0;
};

TEST_F(SharePanel, ANewBestIsSharedToTheMicroblogWithAPictureOfTheScreenForTheReward) {
    toNewBest();
    tapNode(layer->pGameMaxNumber->pShare.get());
    game.advance(0.3);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), 21);
    ASSERT_NE(panel()->scoreLabel, nullptr);
    EXPECT_EQ(panel()->scoreLabel->getString(), std::to_string(total));
    // Score mode hides the monster picture; the new-monster test checks that mode 1 shows it.
    EXPECT_FALSE(panel()->pPetImage->isVisible());
    EXPECT_FALSE(panel()->pdizuo->isVisible());
    EXPECT_TRUE(panel()->phuangguan->isVisible());

    UserContent* uc = UserContent::usercontent();
    // Read before the tap, so the later checks measure the reward alone and do not depend on what
    // the profile started with.
    const int diamonds = uc->Diamond;
    tapNode(panel()->pweibobutton.get());
    // No time is advanced between the tap and the file read below, so the picture has to be on
    // disk by the time the host gets its path.
    ASSERT_EQ(host.shown.size(), 1u);
    const std::string path = game.dir / "ap.jpg";
    EXPECT_EQ(host.shown[0].at("image"), path);
    EXPECT_EQ(host.shown[0].at("type"), "2");

    // A baseline JPEG (start of image, then a baseline frame header) of the whole window, and
    // a picture of something: the settlement's panels are in it, not one flat colour.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 4u);
    // The cast is needed because plain char may be signed, and 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "no baseline frame header";
    engine::Image shot;
    ASSERT_TRUE(engine::loadImage(path, shot));
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 960);
    int bright = 0, dark = 0;
    // Every eighth pixel in both directions gives 80 by 120, or 9600 samples. Each side needs more
    // than 100 of them, so about one percent is enough and small layout changes do not break the
    // test.
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8) {
            // The three channels are summed: (100, 100, 101) gives 301 and counts as bright, (100,
            // 100, 100) gives 300 and counts as dark.
            const engine::Color4B c = shot.at(x, y);
            (c.r + c.g + c.b > 300 ? bright : dark) += 1;
        }
    EXPECT_GT(bright, 100);
    EXPECT_GT(dark, 100);

    EXPECT_EQ(uc->Diamond, diamonds) << "nothing before the service answers";
    // Answer 1 stands for success and 2, used further down, for failure. The reward is granted in
    // the answer, not in the tap.
    host.answerShare(1);
    EXPECT_EQ(uc->Diamond, diamonds + 3);
    EXPECT_EQ(stored("Diamond"), diamonds + 3);
    tapNode(panel()->pweibobutton.get());
    host.answerShare(1);
    EXPECT_EQ(uc->Diamond, diamonds + 3) << "once a day";
    const Json::Value report = engine::reportSections().at("share")();
    EXPECT_EQ(report["sharedToday"], true);
    // Two shares have succeeded by now, yet the count is 3: it adds up the diamonds given, not the
    // shares made.
    EXPECT_EQ(report["count"], 3);
    EXPECT_EQ(report["lastResult"], "success");
    tapNode(panel()->pweibobutton.get());
    host.answerShare(2);
    // The player hears of each answer through the host's toast, reward or not.
    std::vector<std::string> toasts;
    // The host records other calls in `texts` too, so the toasts are picked out by method name, in
    // the order they came.
    for (const auto& [method, text] : host.texts)
        if (method == "showToast") toasts.push_back(text);
    // Three answers give three different toasts: the first success pays, the second falls on the
    // same day and does not, the third answer is a failure.
    EXPECT_EQ(toasts, (std::vector<std::string>{ShareService::kShareRewardedToast,
                                                ShareService::kShareSucceededToast,
                                                ShareService::kShareFailedToast}));

    tapNode(panel()->pExitButton.get());
    // The panel pointer is checked after half a second, which leaves time for the panel to close.
    game.advance(0.5);
    EXPECT_EQ(panel(), nullptr);
    ASSERT_NE(layer->pGameMaxNumber, nullptr) << "the new-best panel waits under it";
}

TEST_F(SharePanel, WeChatGetsTheScoreTextAndNoRewardAndTheScreenIsHandedOver) {
    toNewBest();
    // Opens the panel in mode 0 directly, without going through the button on the new-best panel.
    layer->initShare(0, 0);
    game.advance(0.3);
    ASSERT_NE(panel(), nullptr);
    const int diamonds = UserContent::usercontent()->Diamond;
    tapNode(panel()->pweixinButton.get());
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].first, "fenxiang");
    EXPECT_EQ(host.texts[0].second,
              "《Zorb》我获得了 " + std::to_string(total) + " 分！不信你能超越我！快来比比看！");
    EXPECT_TRUE(UserContent::usercontent()->isSharing);
    // This channel bypasses the share service: nothing lands in `shown`, so there is no answer to
    // wait for and the diamonds stay put.
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(UserContent::usercontent()->Diamond, diamonds);
    // A request for mode 1 while a panel is open must leave that panel untouched, so its mode is
    // still 0.
    layer->initShare(1, 12);
    EXPECT_EQ(panel()->mode, 0) << "one share panel at a time";
}

TEST_F(SharePanel, ANewMonsterIsSharedWithItsPicture) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    ASSERT_GE(uc->enemyList.size(), 2u);
    uc->tujian = 2;
    layer->initNewEnemyView(1);
    game.advance(0.5);
    ASSERT_NE(layer->settlement().pGameDefeatNewEnemy, nullptr);
    const int id = layer->settlement().pGameDefeatNewEnemy->enemyId;
    tapNode(layer->settlement().pGameDefeatNewEnemy->pShare.get());
    game.advance(0.3);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->mode, 1);
    EXPECT_TRUE(panel()->pPetImage->isVisible());
    EXPECT_FALSE(panel()->pfenshu->isVisible());
    // In this mode the score label is never created, so the pointer itself is null; code that uses
    // it has to check first.
    EXPECT_EQ(panel()->scoreLabel, nullptr);
    tapNode(panel()->pweixinButton.get());
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].second,
              "《Zorb 》我又击败了一只怪物！击败的怪物还可以抓来当宠物哦，快来和我一起玩吧！");
    (void)id;
}

TEST_F(SharePanel, WithoutAShareServiceTheMicroblogButtonGivesNothing) {
    host.hasShareService = false;
    toNewBest();
    layer->initShare(0, 0);
    game.advance(0.3);
    const int diamonds = UserContent::usercontent()->Diamond;
    tapNode(panel()->pweibobutton.get());
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(UserContent::usercontent()->Diamond, diamonds);
    // A missing service has a result of its own, distinct from a failed share, and the tap sets it
    // without any answer from the host.
    EXPECT_EQ(GameState::current.lastShareResult, "unavailable");
}

}  // namespace
