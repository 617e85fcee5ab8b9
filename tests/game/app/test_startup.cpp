// The real start scene, headless: first run to the tutorial battle, the single press of the
// start button, the network wait, and a second launch that keeps the save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "GameHarness.h"
#include "app/MainMenu.h"
#include "app/MainMenuUI.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Runs the start scene on simulated time, taps the start button and checks which scene follows,
// what the waiting overlay does and what is left in the save. Without a server the init request
// fails at once and the menu is free after half a second. After setServer() the request stays open
// until a test answers it or the overlay gives up. The button's position is looked up once the
// menu has been built, so a test launches and advances time before it taps.
std::set<std::string> tablesIn(const std::string& path) {
    std::set<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select name from sqlite_master where type='table'", -1, &st,
                           nullptr);
        // The statement stays null when the prepare fails, which skips the loop and returns an
        // empty set.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            names.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // SQLite normally hands back a handle even when the open fails, so the close stands outside
    // the branch.
    sqlite3_close(db);
    return names;
}

Vec2 startButtonPoint() {
    MainMenuUI* ui = MainMenuUI::MainMenuUIinstance;
    // Without a built menu a default point is returned instead of following a null pointer.
    if (!ui || !ui->startButton) return {};
    return ui->startButton->getParent()->convertToWorldSpace(ui->startButton->getPosition());
}

class StartUp : public ::testing::Test {
  protected:
    GameHarness game;
};

TEST_F(StartUp, FirstRunReachesTheTutorialBattleWithTheSaveInPlace) {
    game.launch();
    EXPECT_EQ(game.sceneName(), "MainMenu");
    game.advance(0.5);  // offline: the init fails at once and the overlay goes
    ASSERT_NE(MainMenuUI::MainMenuUIinstance, nullptr);
    ASSERT_NE(MainMenuUI::MainMenuUIinstance->startButton, nullptr);
    game.tap(startButtonPoint());
    game.advance(0.5);
    ASSERT_NE(MainMenu::maininstance, nullptr);
    // Half a second after the tap the panel is still up; the battle follows within the next two
    // seconds.
    EXPECT_NE(MainMenu::maininstance->pLoadDataUI, nullptr) << "first run shows the loading panel";
    game.advance(2.0);
    EXPECT_EQ(game.sceneName(), "GameLayer");
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->Teaching, 1);
    EXPECT_EQ(uc->teachMode, 1);
    EXPECT_FALSE(SQLEngine::sharedSQL()->isOpen()) << "the save ends closed";
    const auto tables = tablesIn(game.dir / "MyZorb.db");
    for (const char* t : {"MyPrtDate", "MyDate", "MyVision", "MyQDDate"})
        EXPECT_TRUE(tables.count(t)) << t;
}

TEST_F(StartUp, StartButtonStartsTheLoadOnce) {
    game.launch();
    game.advance(0.5);
    const Vec2 p = startButtonPoint();
    game.tap(p);
    game.advance(0.05);
    // The taps come at 0, 0.05 and 0.35 s; the later two must not start the load again.
    game.tap(p);
    game.advance(0.3);
    game.tap(p);
    EXPECT_TRUE(MainMenuUI::MainMenuUIinstance->startPressed);
    game.advance(2.5);
    EXPECT_EQ(game.sceneName(), "GameLayer");
    // A second load would have left the save open under the first-run set-up.
    EXPECT_FALSE(SQLEngine::sharedSQL()->isOpen());
}

TEST_F(StartUp, OnlyAPressOnTheButtonSoundsAndStarts) {
    game.launch();
    game.advance(0.5);
    const auto presses = [this] {
        const auto& played = game.audio.playedEffects();
        const auto it = played.find("sound_effect_button.mp3");
        // A sound that was never played has no entry in the map, so it counts as 0.
        return it == played.end() ? 0 : it->second;
    };
    game.tap(Vec2(20, 20));  // the sky, far from the button
    game.advance(0.5);
    EXPECT_EQ(presses(), 0);
    EXPECT_FALSE(MainMenuUI::MainMenuUIinstance->startPressed) << "a tap beside it starts nothing";
    game.tap(startButtonPoint());
    // Checked before time moves on, so the sound belongs to the press itself; the start flag is
    // checked 0.3 s later.
    EXPECT_EQ(presses(), 1) << "the button sounds as it is pressed";
    game.advance(0.3);
    EXPECT_TRUE(MainMenuUI::MainMenuUIinstance->startPressed);
}

TEST_F(StartUp, WaitingOverlayTakesTouchesForElevenTicksThenTheGameGoesOn) {
    game.setServer("127.0.0.1:9");
    game.launch();
    ASSERT_EQ(game.http.requests.size(), 1u);
    // Refers into the harness's own list, so it is read before time moves on and more requests can
    // be added.
    const HttpRequest& init = game.http.requests.front();
    EXPECT_EQ(init.tag, "0");
    EXPECT_EQ(init.url,
              "http://127.0.0.1:9/init/" + LinkNewwork::link()->deviceId + "/g01/android/1.0.0");
    ASSERT_EQ(init.headers.size(), 2u);
    // A search limited to position 0 can match at the start only, so this tests the prefix and
    // leaves the value open.
    EXPECT_EQ(init.headers[0].rfind("x-auth:", 0), 0u);
    EXPECT_EQ(init.headers[1], "timestamp:" + std::to_string(GameHarness::kDefaultEpoch));

    game.advance(2.0);
    ASSERT_NE(LinkNewwork::link()->waitOverlay, nullptr);
    game.tap(startButtonPoint());
    game.advance(1.0);
    EXPECT_FALSE(MainMenuUI::MainMenuUIinstance->startPressed) << "the overlay swallows the press";

    game.advance(8.5);  // 11.5 s: the eleventh tick has removed the overlay
    EXPECT_EQ(LinkNewwork::link()->waitOverlay, nullptr);
    EXPECT_FALSE(LinkNewwork::link()->switchOn);
    bool askedTime = false;
    // Earlier requests stay in the list, the init among them, so the whole of it is searched for
    // tag 100.
    for (auto& r : game.http.requests) askedTime |= r.tag == "100";
    EXPECT_TRUE(askedTime) << "dismissing the overlay asks for the server time";
    game.tap(startButtonPoint());
    game.advance(0.5);
    EXPECT_TRUE(MainMenuUI::MainMenuUIinstance->startPressed);
}

TEST(StartUpInit, AFailedOrUnreadableInitReplyDismissesTheOverlayAtOnce) {
    // The brackets balance, but the switch value is an array 5000 levels deep, so the parser fails
    // on depth and not on syntax.
    const std::string nested =
        "{\"switch\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    const struct {
        const char* what;
        bool ok;
        std::string body;
    } cases[] = {
        {"refused", false, ""},
        {"not JSON", true, "<html>"},
        {"nested deeper than the JSON library goes", true, nested},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        game.setServer("127.0.0.1:9");
        game.launch();
        ASSERT_TRUE(game.http.answer("0", c.ok, c.body));
        // A tenth of a second is far short of the eleven ticks, so it is the reply that removed
        // the overlay, not the timeout.
        game.advance(0.1);
        EXPECT_EQ(LinkNewwork::link()->waitOverlay, nullptr);
        EXPECT_FALSE(LinkNewwork::link()->switchOn);
        EXPECT_FALSE(LinkNewwork::link()->initReceived) << "an unreadable reply is a failed one";
    }
}

TEST(StartUpRelaunch, SecondLaunchKeepsTheSaveAndGoesToTheHub) {
    // Declared outside the block so that the directory and its save outlive the first harness; the
    // second one opens the same path.
    TempDir keep;
    {
        GameHarness first;
        first.useDataDir(keep.path());
        first.launch();
        first.advance(0.5);
        first.tap(startButtonPoint());
        first.advance(2.5);
        ASSERT_EQ(first.sceneName(), "GameLayer");
        UserContent* uc = UserContent::usercontent();
        uc->setMyDate("Teaching", 2);  // tutorial done
        uc->setMyDate("Diamond", 77);
        // The first harness ends right after this call, so both values must have reached the file
        // by then.
        first.app->applicationDidEnterBackground();
    }
    GameHarness second;
    second.useDataDir(keep.path());
    second.launch();
    second.advance(0.5);
    second.tap(startButtonPoint());
    second.advance(1.0);
    EXPECT_EQ(second.sceneName(), "PropsMenu");
    EXPECT_EQ(UserContent::usercontent()->Diamond, 77) << "tables were not created again";
    EXPECT_EQ(UserContent::usercontent()->Teaching, 2);
}

}  // namespace
