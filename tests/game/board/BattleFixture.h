// A real battle, headless: `zorb --battle` on a fresh save, played until the countdown is over,
// with helpers to paint the board and to drag a finger over it in design points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"

class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override { startBattle(); }

    /// Launches into the battle and plays past the countdown. `beforeLaunch` runs on the fresh
    /// profile first (to choose props, for one).
    template <class F>
    void startBattle(F&& beforeLaunch) {
        beforeLaunch(*UserContent::usercontent());
        GameLayer::requestDevBattle();
        game.launch();
        game.advance(3.0);
        layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        box = layer->box();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(layer->gameState, 5) << "the countdown is over";
        // The dead-board repair would recolour the painted boards; the tests that want it
        // switch it back on.
        layer->deadCheckOn = false;
    }
    void startBattle() {
        startBattle([](UserContent&) {});
    }

    static GameTile* at(int x, int y) { return GameBox::objectAtXandY(x, y); }
    static engine::Vec2 centre(int x, int y) { return GameTile::cellCentre(x, y); }

    /// A board without any two touching tiles of one colour (colours 0..3 in 2 x 2 blocks);
    /// then `rowsTopDown` overrides cells: a digit is a kind, 'A' a stone (10), '.' keeps.
    void paint(const std::array<const char*, 6>& rowsTopDown = {"......", "......", "......",
                                                                "......", "......", "......"}) {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const char c = rowsTopDown[5 - y][x];
                int kind = (x % 2) + 2 * (y % 2);
                if (c >= '0' && c <= '9') kind = c - '0';
                if (c == 'A') kind = TileKind::value(TileKind::Stone);
                GameTile* t = at(x, y);
                ASSERT_TRUE(t->sprite) << x << "," << y;
                ASSERT_FALSE(t->busy) << x << "," << y << " still falling";
                t->setKind(kind);
                t->propsType = TileProps::None;
            }
    }
    std::array<std::array<int, 6>, 6> values() const {
        std::array<std::array<int, 6>, 6> v{};
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) v[x][y] = at(x, y)->value;
        return v;
    }

    // One finger, touch 0; every event is followed by a frame, as on a device.
    void down(engine::Vec2 p) {
        touch.location = touch.previous = touch.start = p;
        dispatcher()->touchBegan(touch);
        game.frame();
    }
    void move(engine::Vec2 p) {
        touch.previous = touch.location;
        touch.location = p;
        dispatcher()->touchMoved(touch);
        game.frame();
    }
    void up() {
        dispatcher()->touchEnded(touch);
        game.frame();
    }
    /// Presses on the first cell, moves through the others, lifts.
    void link(const std::vector<std::array<int, 2>>& cells) {
        down(centre(cells[0][0], cells[0][1]));
        for (std::size_t i = 1; i < cells.size(); ++i) move(centre(cells[i][0], cells[i][1]));
        up();
    }
    void tapCell(int x, int y) {
        down(centre(x, y));
        up();
    }
    /// Frames until the refill has unlocked the board (at most `limit` seconds).
    void untilUnlocked(double limit = 1.0) {
        for (int i = 0; i < limit * 60 && box->isLocked(); ++i) game.frame();
    }
    int played(const std::string& effect) const {
        auto it = game.audio.playedEffects().find(effect);
        return it == game.audio.playedEffects().end() ? 0 : it->second;
    }
    std::size_t listSize() const { return box->readyToRemoveTiles.size(); }

    static engine::TouchDispatcher* dispatcher() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }

    GameHarness game;
    engine::Touch touch;
    GameLayer* layer = nullptr;
    GameBox* box = nullptr;
};
