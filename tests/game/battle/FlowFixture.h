// The battle fixture for the flow around the board: the battle may also be held at its
// countdown, and the display's and the dialogs' buttons can be pressed.
#pragma once

#include <sqlite3.h>

#include <string>

#include "../board/BattleFixture.h"
#include "battle/GameLayerMenuUI.h"

class FlowFixture : public BattleFixture {
  protected:
    void SetUp() override {}

    /// Launches into the battle; `toPlay` plays past the countdown (the painted boards keep
    /// their colours: the dead-board repair is off).
    void launchBattle(bool toPlay = true) {
        if (toPlay) {
            startBattle();
            return;
        }
        GameLayer::requestDevBattle();
        game.launch();
        layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        box = layer->box();
        ASSERT_NE(box, nullptr);
    }

    /// Frames until the board is unlocked and nothing on it is falling (at most `limit` s).
    void untilSettled(double limit = 3.0) {
        auto settled = [this] {
            if (box->isLocked()) return false;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    if (at(x, y)->busy) return false;
            return true;
        };
        for (int i = 0; i < limit * 60 && !settled(); ++i) game.frame();
    }

    /// The MyDate column as the save on disk holds it (-1 when it cannot be read).
    int stored(const char* column) {
        sqlite3* db = nullptr;
        int value = -1;
        if (sqlite3_open_v2((game.dir / "MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            return value;
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("select ") + column + " from MyDate";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    /// A tap on the centre of a node, then a frame.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        game.frame();
    }
};
