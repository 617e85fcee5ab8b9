// The bot through the real scenes, headless: from the start button through the hub's shop,
// the battle and its settlement back to the hub, touching only; what it reports agrees with
// what the game stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "GameHarness.h"
#include "app/GameState.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "hub/ChoujiangView.h"
#include "hub/PropsMenu.h"

namespace {

// Steps the bot and the game together until the bot is done or `seconds` of game time pass;
// the team request goes in as the program does it. True when the bot finished.
bool play(GameHarness& game, AutoPlayer& bot, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        DevTeam::applyWhenLoaded();
        bot.step();
        if (bot.done()) return true;
        game.frame();
    }
    return false;
}

// A save whose tutorial is behind it, with carrots, diamonds and stamina to spend.
void seasonedSave(int carrots, int diamonds, int stamina = 30, int round = 0) {
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->setMyDate("GameGold", carrots);
    uc->setMyDate("Diamond", diamonds);
    uc->setMyDate("Life", stamina);
    uc->setMyDate("round", round);
    uc->setMyDateL("Time", UserContent::currentTimeNow());
    uc->resetProfile();
}

// Something on screen that swallows every touch and shows nothing to press: the bot can do
// nothing against it.
class TouchSwallower : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TouchSwallower)
    bool init() override {
        Layer::init();
        setTouchPriority(-100);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override { return true; }
};

}  // namespace

TEST(AutoPlayer, PlaysABattleWithATeamAndTheSaveKeepsTheResults) {
    GameHarness game;
    seasonedSave(1000, 200);
    DevTeam::request({1, 2, 3});
    game.launch();
    AutoPlayer bot(1, 5);
    ASSERT_TRUE(play(game, bot, 600)) << "the bot did not finish its battle";

    ASSERT_EQ(bot.battles().size(), 1u);
    EXPECT_EQ(bot.stuckCount(), 0);
    const AutoPlayer::BattleRecord& b = bot.battles()[0];
    EXPECT_FALSE(b.tutorial);
    EXPECT_TRUE(b.outcome == "won" || b.outcome == "lost") << b.outcome;
    EXPECT_GT(b.score, 0);
    EXPECT_GT(b.monstersFelled, 0);
    EXPECT_GT(b.gameSeconds, 10);
    // Diamonds were there for a revive, so the team was not lost without one.
    if (b.outcome == "lost") {
        EXPECT_TRUE(b.revived);
    }
    // The settlement stored what the battle earned: the best score (with its bonuses),
    // experience, carrots; the bot's revive was paid for; it took the cheapest prop it could
    // afford with half its carrots (the shield, 300) besides what it owned.
    UserContent* uc = UserContent::usercontent();
    EXPECT_GE(uc->GameBigNumber, b.score);
    EXPECT_GT(uc->EXP + uc->LV, 1);
    EXPECT_EQ(uc->round, 1);
    // Every level gained and every monster met for the first time is worth 5 diamonds, even
    // when the bot's OK comes before their panels; a cheap prop offer may have cost up to 10.
    const int earned = 5 * (uc->LV - 1) + 5 * uc->tujian;
    const int expected = 200 - (b.revived ? GameLayer::kRevivePrice : 0) + earned;
    EXPECT_LE(uc->Diamond, expected);
    EXPECT_GE(uc->Diamond, expected - 10);
    EXPECT_EQ(uc->GameGold, 1000 - 300 + b.carrots);
    EXPECT_EQ(uc->Prt0ID, 1);
    EXPECT_EQ(uc->Prt2ID, 3);
    EXPECT_EQ(game.sceneName(), "PropsMenu");

    const Json::Value r = bot.report();
    ASSERT_EQ(r["battles"].size(), 1u);
    EXPECT_EQ(r["battles"][0]["score"], b.score);
    EXPECT_EQ(r["battles"][0]["outcome"], b.outcome);
    EXPECT_EQ(r["totals"]["battles"], 1);
    EXPECT_EQ(r["totals"]["carrots"], b.carrots);
    EXPECT_EQ(r["stuck"], 0);
    EXPECT_FALSE(r.isMember("unfinished"));
}

TEST(AutoPlayer, FreshSaveWithoutTeamPlaysTheWholeTutorialThenFightsWithItsOwnPets) {
    GameHarness game;
    DevTeam::request({});  // nothing left over from another case
    game.launch();
    AutoPlayer bot(3, 1);
    ASSERT_TRUE(play(game, bot, 900)) << "the bot did not finish";

    const Json::Value r = bot.report();
    ASSERT_EQ(bot.battles().size(), 3u) << r.toStyledString();
    EXPECT_TRUE(bot.battles()[0].tutorial);
    EXPECT_EQ(r["stopped"], "") << "a new player never meets the empty-team notice";
    EXPECT_EQ(r["stuck"], 0);
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->Teaching, 7);
    EXPECT_GT(uc->Prt0ID, 0);
    EXPECT_GT(bot.battles()[2].monstersFelled, 0) << "the third battle is fought by the team";
}

TEST(AutoPlayer, WatchdogCountsStallsAndGivesUpInsteadOfRunningForever) {
    GameHarness game;
    seasonedSave(0, 0);
    game.launch();
    AutoPlayer bot(1, 2);
    // Up to the hub; there everything is covered before the bot has pressed anything.
    for (int i = 0; i < 600 && game.sceneName() != "PropsMenu"; ++i) {
        bot.step();
        game.frame();
    }
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    engine::Director::getInstance()->getRunningScene()->addChild(TouchSwallower::create(), 1000);

    // Four stalls of 60 s each, then it stops: well within ten minutes.
    ASSERT_TRUE(play(game, bot, 600)) << "the bot never gave up";
    EXPECT_EQ(bot.stuckCount(), AutoPlayer::kMostEscapes + 1);
    EXPECT_TRUE(bot.battles().empty());
    const Json::Value r = bot.report();
    EXPECT_EQ(r["stopped"], "stuck");
    EXPECT_EQ(r["stuck"], AutoPlayer::kMostEscapes + 1);
    EXPECT_GE(engine::Director::getInstance()->getGameSeconds(),
              (AutoPlayer::kMostEscapes + 1) * AutoPlayer::kStallSeconds);
}

TEST(AutoPlayer, WithoutStaminaItClosesTheNoticeAndStops) {
    GameHarness game;
    seasonedSave(0, 0, 0);
    DevTeam::request({1, 2, 3});
    game.launch();
    AutoPlayer bot(2, 3);
    ASSERT_TRUE(play(game, bot, 120)) << "the bot kept trying";
    EXPECT_TRUE(bot.battles().empty());
    EXPECT_EQ(bot.stuckCount(), 0);
    EXPECT_EQ(bot.report()["stopped"], "no stamina");
    EXPECT_EQ(UserContent::usercontent()->round, 0);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    game.advance(1);
    EXPECT_EQ(PropsMenu::propsInstance->pTilibuzhuNotify, nullptr) << "the notice was left open";
}

TEST(AutoPlayer, SpinsTheWheelWhenAFreeSpinIsDueAndOnlyThen) {
    struct Case {
        int round;
        int spins;
    };
    for (const Case c : {Case{10, 1}, Case{9, 0}}) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        GameHarness game;
        seasonedSave(0, 500, 0, c.round);
        DevTeam::request({1, 2, 3});
        game.launch();
        AutoPlayer bot(1, 3);
        ASSERT_TRUE(play(game, bot, 120)) << "the bot kept trying";
        EXPECT_EQ(bot.report()["stopped"], "no stamina");
        EXPECT_EQ(GameState::current.wheel.spins, c.spins);
        EXPECT_EQ(UserContent::usercontent()->round, c.spins ? 0 : c.round);
        ASSERT_NE(PropsMenu::propsInstance, nullptr);
        EXPECT_EQ(PropsMenu::propsInstance->pChoujiangView.get(), nullptr) << "closed again";
        const WheelRecord& w = GameState::current.wheel;
        const int won = c.spins && w.lastPrize >= 14 ? w.lastAmount : 0;
        EXPECT_EQ(UserContent::usercontent()->Diamond, 500 + won) << "a free spin costs nothing";
    }
}

TEST(AutoPlayer, StalledBattleIsLeftThroughThePausePanel) {
    GameHarness game;
    seasonedSave(0, 0);
    DevTeam::request({1, 2, 3});
    game.launch();
    AutoPlayer bot(1, 4);
    GameLayer* battle = nullptr;
    for (int i = 0; i < 60 * 60 && !battle; ++i) {
        DevTeam::applyWhenLoaded();
        bot.step();
        game.frame();
        GameLayer* l = GameLayer::GameLayerInstance;
        if (l && l->gameState == 5 && l->box() && !l->box()->isLocked()) battle = l;
    }
    ASSERT_TRUE(battle) << "no battle came into play";
    // The fight stops and the board takes no finger, with nothing on screen to say why.
    battle->GamePauseFunction();
    battle->box()->setLock(true);

    ASSERT_TRUE(play(game, bot, 300)) << "the bot stayed in the battle";
    EXPECT_EQ(bot.stuckCount(), 1);
    ASSERT_EQ(bot.battles().size(), 1u);
    EXPECT_EQ(bot.battles()[0].outcome, "left");
    EXPECT_EQ(game.sceneName(), "PropsMenu");
}

TEST(AutoPlayerTotals, SaturateInsteadOfWrapping) {
    AutoPlayer::BattleRecord big;
    big.score = INT_MAX - 10;
    big.monstersFelled = INT_MAX;
    big.carrots = INT_MAX - 1;
    big.gameSeconds = 100;
    AutoPlayer::BattleRecord small;
    small.score = 50;
    small.monstersFelled = 2;
    small.carrots = 3;
    small.gameSeconds = 20.5;
    const AutoPlayer::BattleRecord t = AutoPlayer::totalOf({big, small});
    EXPECT_EQ(t.score, INT_MAX);
    EXPECT_EQ(t.monstersFelled, INT_MAX);
    EXPECT_EQ(t.carrots, INT_MAX);
    EXPECT_DOUBLE_EQ(t.gameSeconds, 120.5);
    EXPECT_EQ(AutoPlayer::totalOf({small, small}).score, 100);
}
