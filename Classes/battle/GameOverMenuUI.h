// The game-over menu ("UITY2.ccbi") above the settlement: diamonds, carrot coins, the player
// level and the experience bar. Its balances count up to the profile's each frame.
#pragma once

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
}

class GameOverMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameOverMenuUI)
    int touchPriority() const override { return -11; }

    /// Shows the balances, the level and the bar as the profile has them.
    void initView();
    /// Adds `gain` experience to the profile (stored) and animates the bar; the levels gained.
    int addExp(int gain);
    /// The bar and its percent for (level, exp); `seconds` 0 sets it at once.
    void showBar(int level, int exp, float seconds);

    // The settlement's touches go through to it.
    bool onTouchBegan(engine::Touch*) override { return false; }
    void update(float dt) override;

    engine::LabelAtlas *diamondLabel = nullptr, *carrotLabel = nullptr, *levelLabel = nullptr,
                       *percentLabel = nullptr;
    LAYOUT_MEMBER(engine::Node, pZuanshiNumber);
    LAYOUT_MEMBER(engine::Node, pLuoboNumber);
    LAYOUT_MEMBER(engine::Node, pUserLv);
    LAYOUT_MEMBER(engine::Node, pLvNumber);
    LAYOUT_MEMBER(engine::Node, pEXPNumber);
};
ENGINE_LOADER(GameOverMenuUI);
