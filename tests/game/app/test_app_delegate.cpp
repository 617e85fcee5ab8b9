// Screen set-up at launch and the background / foreground round trip.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameHarness.h"
#include "app/HostBridge.h"
#include "app/MainMenu.h"
#include "app/MainMenuUI.h"
#include "data/SaveLoader.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

using namespace engine;

// Drives the application delegate through launch, background and foreground on a clock moved by
// hand, and checks the screen set-up, the stamina gained while away and what reaches the save. The
// order of calls matters: the frame size must be set before launch(), and the last test also
// writes its save and moves the clock before it. That test reads the stored columns from the file
// before the start button is tapped, then checks both the file and the profile in memory.
TEST(AppDelegateScreen, OnlyAFrameExactly1136HighGetsTheTallDesign) {
    const std::pair<Size, Size> cases[] = {{{640, 1136}, {320, 568}},
                                           {{640, 960}, {320, 480}},
                                           {{720, 1280}, {320, 480}},
                                           {{600, 1135}, {320, 480}}};
    for (auto [frame, design] : cases) {
        GameHarness game;
        Director::getInstance()->setFrameSize(frame.width, frame.height);
        game.launch();
        EXPECT_EQ(Director::getInstance()->getWinSize(), design) << frame.height;
        EXPECT_FLOAT_EQ(contentScaleFactor(), 2.0f);
        EXPECT_EQ(UserContent::usercontent()->isTallScreen, frame.height == 1136 ? 1 : 0);
        // The design height is stretched over the whole frame: 1136 / 568 = 2, but 1280 / 480 is
        // about 2.67 while the content scale stays 2.
        EXPECT_FLOAT_EQ(UserContent::usercontent()->viewScaleY, frame.height / design.height);
        EXPECT_EQ(game.files.searchPaths(), std::vector<std::string>{"hd"});
    }
}

TEST(AppDelegateLifeCycle, BackgroundStampsAndPausesForegroundCatchesUp) {
    GameHarness game;
    game.launch();
    game.advance(0.5);
    UserContent* uc = UserContent::usercontent();
    ASSERT_FALSE(game.audio.currentMusic().empty()) << "menu music plays on a first run";
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::FirstRun);
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->Life = 20;
    // The seconds left until the next point: 100 s complete that one and another 720 s make a
    // second, so 20 becomes 22.
    uc->tiliTime = 100;
    game.app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(game.audio.isMusicPaused());
    EXPECT_EQ(uc->Time, game.clock.nowMilliseconds());
    game.clock.advance(100 + 720);  // away long enough for two points
    game.app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(game.audio.isMusicPaused());
    EXPECT_EQ(uc->Life, 22);
    EXPECT_FALSE(uc->isSharing);
}

namespace {

// The button's position is relative to its parent while a tap needs world coordinates, hence the
// conversion.
Vec2 startButtonPoint() {
    MainMenuUI* ui = MainMenuUI::MainMenuUIinstance;
    if (!ui || !ui->startButton) return {};
    return ui->startButton->getParent()->convertToWorldSpace(ui->startButton->getPosition());
}

// A save past the tutorial, written before the game is launched, as a second launch finds it.
void writeSave(GameHarness& game, const std::string& set) {
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::FirstRun);
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    // The loader's connection is closed before the file is edited through another one, and the
    // profile is cleared so that the values seen later have to come from the file.
    SQLEngine::sharedSQL()->closeAll();
    UserContent::usercontent()->resetProfile();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((game.dir / "MyZorb.db").c_str(), &db), SQLITE_OK);
    // The caller's text is pasted in as SQL assignments; with no where clause they go to each row
    // of the table.
    const std::string sql = "update MyDate set Teaching=7, " + set;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

int storedColumn(GameHarness& game, const std::string& column) {
    sqlite3* db = nullptr;
    // Returned when the column cannot be read, so that a failure does not pass for a stored 0.
    int value = -1;
    sqlite3_open_v2((game.dir / "MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    const std::string sql = "select " + column + " from MyDate";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(AppDelegateLifeCycle, NothingTouchesTheSaveBeforeStartIsPressed) {
    const int64_t epochMs = GameHarness::kDefaultEpoch * 1000;
    struct Case {
        const char* name;
        int life, tiliTime;
        int lifeAfter, tiliTimeAfter;
    } cases[] = {
        {"full stamina stays full", 100, 0, 100, 0},
        // 100 s buy the first point, nine more come from the 7100 s left, 620 s into the next.
        {"the time away is credited once", 10, 100, 20, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        // Time is stored in milliseconds and set to the harness's starting clock, so the 7200 s
        // added below are exactly the time away.
        writeSave(game, "Life=" + std::to_string(c.life) +
                            ", tiliTime=" + std::to_string(c.tiliTime) +
                            ", Time=" + std::to_string(epochMs) + ", Diamond=50");
        game.clock.advance(7200);
        game.launch();
        game.advance(0.5);
        // Away and back on the start scene, a host credit in between.
        game.app->applicationDidEnterBackground();
        // Arrives before a profile is loaded: the 7 is held back, the stored 50 stays as it is,
        // and the load after the tap makes it 57.
        HostBridge::wpCallBackByJava(7);
        game.app->applicationWillEnterForeground();
        EXPECT_EQ(storedColumn(game, "Life"), c.life) << "the save is untouched before the load";
        EXPECT_EQ(storedColumn(game, "Diamond"), 50);

        game.tap(startButtonPoint());
        game.advance(1.0);
        ASSERT_EQ(game.sceneName(), "PropsMenu");
        UserContent* uc = UserContent::usercontent();
        EXPECT_EQ(uc->Life, c.lifeAfter);
        // In the second case 620 s of a 720 s point have passed, which leaves 100, the same as at
        // the start.
        EXPECT_EQ(uc->tiliTime, c.tiliTimeAfter);
        EXPECT_EQ(storedColumn(game, "Life"), c.lifeAfter);
        EXPECT_EQ(uc->Diamond, 57) << "the early credit lands on the loaded profile";
        EXPECT_EQ(storedColumn(game, "Diamond"), 57);
    }
}
