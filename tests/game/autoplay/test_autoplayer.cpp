// The bot through the real scenes, headless: from the start button through the hub's shop,
// the battle and its settlement back to the hub, touching only; what it reports agrees with
// what the game stored.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"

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

// A save whose tutorial is behind it, with carrots and diamonds to spend.
void seasonedSave(int carrots, int diamonds) {
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->setMyDate("GameGold", carrots);
    uc->setMyDate("Diamond", diamonds);
    uc->setMyDateL("Time", UserContent::currentTimeNow());
    uc->resetProfile();
}

}  // namespace

TEST(AutoPlayer, PlaysBattlesWithATeamAndTheSaveKeepsTheResults) {
    GameHarness game;
    seasonedSave(1000, 200);
    DevTeam::request({1, 2, 3});
    game.launch();
    AutoPlayer bot(2, 5);
    ASSERT_TRUE(play(game, bot, 900)) << "the bot did not finish its battles";

    ASSERT_EQ(bot.battles().size(), 2u);
    EXPECT_EQ(bot.stuckCount(), 0);
    UserContent* uc = UserContent::usercontent();
    int best = 0;
    for (const AutoPlayer::BattleRecord& b : bot.battles()) {
        EXPECT_FALSE(b.tutorial);
        EXPECT_TRUE(b.outcome == "won" || b.outcome == "lost") << b.outcome;
        EXPECT_GT(b.score, 0);
        EXPECT_GT(b.gameSeconds, 10);
        // Diamonds were there for every revive, so no battle was lost without one.
        if (b.outcome == "lost") {
            EXPECT_TRUE(b.revived);
        }
        best = std::max(best, b.score);
    }
    EXPECT_NE(bot.battles()[0].seed, bot.battles()[1].seed);
    // The settlement stored what the battles earned: the best score (with its bonuses),
    // experience, carrots; the bot's revives were paid for.
    EXPECT_GE(uc->GameBigNumber, best);
    EXPECT_GT(uc->EXP + uc->LV, 1);
    EXPECT_EQ(uc->round, 2);
    EXPECT_LT(uc->Diamond, 200);
    EXPECT_EQ(uc->Prt0ID, 1);
    EXPECT_EQ(uc->Prt2ID, 3);
    EXPECT_EQ(game.sceneName(), "PropsMenu");

    const Json::Value r = bot.report();
    ASSERT_EQ(r["battles"].size(), 2u);
    EXPECT_EQ(r["battles"][1]["score"], bot.battles()[1].score);
    EXPECT_EQ(r["totals"]["battles"], 2);
    EXPECT_EQ(r["totals"]["score"], bot.battles()[0].score + bot.battles()[1].score);
    EXPECT_EQ(r["stuck"], 0);
    EXPECT_FALSE(r.isMember("unfinished"));
}
