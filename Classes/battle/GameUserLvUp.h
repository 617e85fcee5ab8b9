// The level-up panel ("UIjueseshengji.ccbi"), one per level gained: the level reached and its
// reward of 5 diamonds and a stamina top-up to 30.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class GameUserLvUp : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameUserLvUp)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    static constexpr int kDiamonds = 5;

    /// Shows `level` (the level this panel is for) and the reward.
    void initView(int level);
    /// The reward goes onto the profile (stored): `Life` up to 30, 5 diamonds.
    static void takeReward();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onTaken;  // after the reward was stored; runs once
    bool rewardGiven = false;

    LAYOUT_BUTTON(engine::Node, pLingquButton);
    LAYOUT_MEMBER(engine::Node, pPrtSBack);
    LAYOUT_MEMBER(engine::Node, pZuanshiNumber);
    LAYOUT_MEMBER(engine::Node, pTiliNumber);
    LAYOUT_MEMBER(engine::Node, pUserLv);
    LAYOUT_MEMBER(engine::Node, pLight);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
    bool pressed_ = false;
};
ENGINE_LOADER(GameUserLvUp);
