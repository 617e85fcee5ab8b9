// The battle fixture for the flow around the board: the battle may also be held at its
// countdown, and the display's and the dialogs' buttons can be pressed.
#pragma once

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

    /// A tap on the centre of a node, then a frame.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        game.frame();
    }
};
