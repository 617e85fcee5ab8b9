// zorb --autoplay in-process, headless, with the real game: the bot presses through the
// program's touch funnel, the run ends by itself after its battles, saves, and the report
// carries the "autoplay" section beside what the game stored.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GameHarness.h"
#include "Runner.h"
#include "TempDir.h"
#include "app/AppDelegate.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "data/SQLEngine.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "taskgame/TaskGameView.h"

namespace {

// What desktop/main.cpp gives the runner for --autoplay and --team.
desktop::AutopilotFactory botFor(int battles) {
    return [battles](const desktop::TouchFunnel& funnel, uint64_t seed) {
        auto bot = std::make_shared<AutoPlayer>(battles, seed);
        bot->setTouchSink({funnel.down, funnel.move, funnel.up, funnel.back});
        desktop::Autopilot a;
        a.step = [bot] {
            DevTeam::applyWhenLoaded();
            bot->step();
        };
        a.done = [bot] { return bot->done(); };
        return a;
    };
}

// A save in `dir` as a player leaves it after the tutorial, with carrots but no diamonds.
void seasonedSave(const std::string& dir) {
    GameHarness game;
    game.useDataDir(dir);
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->setMyDate("GameGold", 1000);
    uc->setMyDateL("Time", UserContent::currentTimeNow());
}

Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errors)) << path << ": " << errors;
    return v;
}

}  // namespace

TEST(Autoplay, ProgramPlaysItsBattlesThenSavesAndReports) {
    TempDir d;
    std::filesystem::create_directories(d / "data");
    seasonedSave(d / "data");
    desktop::Options o;
    o.headless = true;
    o.seed = 3;
    o.clockEpoch = GameHarness::kDefaultEpoch;
    o.dataDir = d / "data";
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = d / "report.json";
    o.autoplay = 1;
    o.team = {1, 2, 3};
    DevTeam::request(o.team);
    desktop::Runner runner(
        o, [] { return std::make_unique<AppDelegate>(); }, botFor(o.autoplay));
    ASSERT_EQ(runner.run(), desktop::kExitOk);
    SQLEngine::sharedSQL()->closeAll();
    UserContent::usercontent()->resetProfile();

    const Json::Value r = readJson(d / "report.json");
    const Json::Value& a = r["autoplay"];
    ASSERT_EQ(a["battles"].size(), 1u) << a.toStyledString();
    EXPECT_EQ(a["seed"].asUInt64(), 3u);
    int best = 0;
    for (const Json::Value& b : a["battles"]) {
        EXPECT_FALSE(b["tutorial"].asBool());
        EXPECT_TRUE(b["outcome"] == "won" || b["outcome"] == "lost") << b.toStyledString();
        EXPECT_GT(b["score"].asInt(), 0);
        // No diamonds: a fallen team is not bought back.
        EXPECT_FALSE(b["revived"].asBool());
        for (const char* key : {"seed", "monstersFelled", "carrots", "gameSeconds", "revived"})
            EXPECT_TRUE(b.isMember(key)) << key;
        best = std::max(best, b["score"].asInt());
    }
    EXPECT_EQ(a["totals"]["battles"], 1);
    EXPECT_EQ(a["totals"]["score"], a["battles"][0]["score"]);
    EXPECT_EQ(a["stuck"], 0);
    // The run stopped on its own once the battle had given the hub back.
    EXPECT_EQ(r["scene"], "PropsMenu");
    EXPECT_LT(r["runSeconds"].asDouble(), a["totals"]["gameSeconds"].asDouble() + 60)
        << "the run went on after the battles";
    // What the game stored: the team, the best score, the rounds started from the hub.
    const Json::Value& p = r["profile"];
    EXPECT_EQ(p["Prt0ID"], 1);
    EXPECT_EQ(p["Prt2ID"], 3);
    EXPECT_GE(p["GameBigNumber"].asInt(), best);
    EXPECT_EQ(p["round"], 1);
    EXPECT_GT(p["EXP"].asInt() + p["LV"].asInt(), 1);
}

TEST(Autoplay, ProgramStartsInATaskGameWhoseReportShowsTheRunningGame) {
    TempDir d;
    std::filesystem::create_directories(d / "data");
    seasonedSave(d / "data");
    desktop::Options o;
    o.headless = true;
    o.seed = 5;
    o.clockEpoch = GameHarness::kDefaultEpoch;
    o.dataDir = d / "data";
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = d / "report.json";
    o.runFor = 20;
    o.taskGame = true;
    TaskGameView::requestDevTaskGame();
    desktop::Runner runner(
        o, [] { return std::make_unique<AppDelegate>(); }, botFor(1));
    ASSERT_EQ(runner.run(), desktop::kExitOk);
    SQLEngine::sharedSQL()->closeAll();
    UserContent::usercontent()->resetProfile();

    const Json::Value r = readJson(d / "report.json");
    EXPECT_EQ(r["scene"], "TaskGameView");
    const Json::Value& t = r["task game"];
    EXPECT_EQ(t["gameState"], 5);
    EXPECT_GT(t["carrots"].asInt(), 0) << "the bot links";
    EXPECT_LT(t["timeLeft"].asInt(), 30);
    EXPECT_EQ(t["wheelOpen"], false);
    for (const char* key : {"finalSeconds", "specialsLeft", "carrotsInFlight", "locked"})
        EXPECT_TRUE(t.isMember(key)) << key;
    ASSERT_EQ(r["board"].size(), 6u);
    for (const Json::Value& column : r["board"])
        for (const Json::Value& cell : column)
            EXPECT_TRUE(cell.asInt() >= -1 && cell.asInt() != 4 && cell.asInt() <= 6) << cell;
}
