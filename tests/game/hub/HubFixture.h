// The real hub, headless: a save made beforehand with the columns a case needs, the start
// scene's button pressed, then the hub's own panels touched where the player touches them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "GameHarness.h"
#include "app/MainMenuUI.h"
#include "data/SaveLoader.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenu.h"
#include "hub/PropsMenuUI.h"
#include "hub/StartMenuUI.h"
#include "ui/TaskViewUI.h"
#include "ui/Widgets.h"

namespace hubtest {

using Columns = std::initializer_list<std::pair<const char*, int64_t>>;

/// A save with `columns` written over the first-run values, then the start button: the hub,
/// with today's task (which the first entry of a run offers) closed unless `keepTaskPanel`.
inline void enterHub(GameHarness& game, Columns columns, bool keepTaskPanel = false) {
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->setMyDateL("Time", UserContent::currentTimeNow());
    for (const auto& [column, value] : columns) {
        if (std::string(column) == "Time")
            uc->setMyDateL(column, value);
        else
            uc->setMyDate(column, static_cast<int>(value));
    }
    game.launch();
    game.advance(0.3);
    MainMenuUI* start = MainMenuUI::MainMenuUIinstance;
    ASSERT_TRUE(start && start->startButton);
    game.tap(ui::worldCentre(start->startButton));
    game.advance(0.6);  // the load, the scene change and the panels' slide
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!keepTaskPanel && hub && hub->pTaskViewUI) {
        game.tap(ui::worldCentre(hub->pTaskViewUI->pTaskButton.get()));
        game.frame();  // it goes at its next action step
    }
}

inline PropsMenu* hub() { return PropsMenu::propsInstance; }
inline StartMenuUI* startPanel() { return StartMenuUI::StartMenuUIInstance; }
inline PropsMainMenuUI* propsShop() { return hub() ? hub()->pPropsMainMenuUI.get() : nullptr; }

/// Taps the middle of a node and lets its panel react for `seconds`.
inline void tapNode(GameHarness& game, const engine::Node* node, double seconds = 0.5) {
    ASSERT_NE(node, nullptr);
    game.tap(ui::worldCentre(node));
    game.advance(seconds);
}

/// Opens the props shop from the start panel.
inline void openPropsShop(GameHarness& game) {
    ASSERT_NE(startPanel(), nullptr);
    tapNode(game, startPanel()->pStart.get());
    ASSERT_NE(propsShop(), nullptr);
}

/// A MyDate column as saved.
inline int64_t saved(GameHarness& game, const std::string& column) {
    sqlite3* db = nullptr;
    int64_t v = -999999;
    // The save of the running game, wherever its data folder is (a second launch's too).
    const std::string path = SQLEngine::pathFor("MyZorb.db");
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "select " + column + " from MyDate where ID = 1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

}  // namespace hubtest
