// The share's texts and its reward: what the share service's answer gives, day by day and up
// to the cap, and what the host is handed for each mode.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "data/SaveLoader.h"
#include "data/SettingKeys.h"
#include "share/ShareRules.h"
#include "share/ShareService.h"

namespace {

namespace keys = settingkeys;

// Feeds share results straight into the service's handler, with no panel or host involved, and
// follows the reward through the profile, the settings and the save. The fixture prepares a
// first-run profile and remembers its diamonds, so the tests check differences. Two limits are
// covered: one reward per day and a cap on the running total. The texts and the content for the
// share service are plain functions and are tested without the fixture.
class ShareReward : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        uc = UserContent::usercontent();
        uc->updateLocalCount();
        base = uc->Diamond;
    }
    GameHarness game;
    UserContent* uc = nullptr;
    int base = 0;
};

TEST_F(ShareReward, TwoSharesADayGiveThreeOnceAndTheNextDayThreeAgain) {
    ShareService::shareResultHandler(ShareRules::kShareSucceeded, 1, {});
    ShareService::shareResultHandler(ShareRules::kShareSucceeded, 1, {});
    EXPECT_EQ(uc->Diamond, base + 3);
    EXPECT_TRUE(uc->sharedToday);
    EXPECT_TRUE(game.settings.getBool(keys::shared_weixin, false));
    // The counter holds diamonds given so far, not shares: two shares on one day leave it at 3.
    EXPECT_EQ(game.settings.getInt(keys::share_weixin_getzs_count, 0), 3);

    // The game stays up past midnight: the share itself sees the new day.
    game.clock.advance(24 * 3600);
    ShareService::shareResultHandler(ShareRules::kShareSucceeded, 1, {});
    EXPECT_EQ(uc->Diamond, base + 6);
    // A new day reopens the reward but does not reset the running total, which goes from 3 to 6.
    EXPECT_EQ(game.settings.getInt(keys::share_weixin_getzs_count, 0), 6);
    EXPECT_EQ(hubtest::saved(game, "Diamond"), base + 6) << "each reward is in the save at once";
}

TEST_F(ShareReward, NothingForAFailureOrPastTheCap) {
    struct Case {
        int state, given;
        bool rewarded;
    };
    // The cap is tested before the reward is added and the reward is not cut down: at 2999 the
    // full 3 are paid and the total ends at 3002, while at 3000 nothing is paid.
    const Case cases[] = {{ShareRules::kShareFailed, 0, false},
                          {ShareRules::kShareSucceeded, 2999, true},
                          {ShareRules::kShareSucceeded, 3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " given " << c.given);
        // The daily mark lives in both the profile and the settings, and both are cleared for each
        // case. Otherwise the rewarded second case would leave the day marked, and the third would
        // be refused for that reason instead of the cap.
        uc->sharedToday = false;
        game.settings.setBool(keys::shared_weixin, false);
        game.settings.setInt(keys::share_weixin_getzs_count, c.given);
        const int before = uc->Diamond;
        ShareService::shareResultHandler(c.state, 1, {});
        EXPECT_EQ(uc->Diamond, before + (c.rewarded ? 3 : 0));
        // A success refused at the cap does not mark the day as shared; the mark goes with the
        // reward.
        EXPECT_EQ(uc->sharedToday, c.rewarded);
        EXPECT_EQ(game.settings.getInt(keys::share_weixin_getzs_count, 0),
                  c.given + (c.rewarded ? 3 : 0));
    }
}

TEST(ShareTexts, TheWeChatTextOfEachModeAndTheServiceContent) {
    EXPECT_EQ(ShareRules::wechatText(ShareRules::BestScore, 123456),
              "《Zorb》我获得了 123456 分！不信你能超越我！快来比比看！");
    // The same score is passed as above, but the text for this mode leaves it out.
    EXPECT_EQ(ShareRules::wechatText(ShareRules::NewMonster, 123456),
              "《Zorb 》我又击败了一只怪物！击败的怪物还可以抓来当宠物哦，快来和我一起玩吧！");
    const auto content = ShareRules::shareContent("/data/ap.jpg", "http://zorb.example/");
    EXPECT_EQ(content.at("image"), "/data/ap.jpg");
    EXPECT_EQ(content.at("url"), "http://zorb.example/");
    EXPECT_EQ(content.at("type"), "2");
    EXPECT_EQ(content.at("title"), "测试标题");
    EXPECT_EQ(content.at("description"), "测试描述");
    EXPECT_TRUE(content.at("content").starts_with("#我正在玩《Zorb 》"));
}

}  // namespace
