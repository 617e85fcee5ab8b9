// The new-monster panel ("UIjibaixingw.ccbi"), one per monster this battle added to the
// handbook: its picture and name; OK is worth 5 diamonds.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class GameDefeatNewEnemyUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameDefeatNewEnemyUI)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    static constexpr int kDiamonds = 5;

    /// Shows the monster of `enemyList` entry `index` (nothing for an index out of range).
    void initView(int index);
    /// The reward goes onto the profile (stored): 5 diamonds.
    static void takeReward();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onOK;        // after the diamonds were stored; runs once
    std::function<void(int)> onShare;  // the monster's ID
    int enemyId = 0;
    bool rewardGiven = false;

    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_BUTTON(engine::Node, pShare);
    LAYOUT_MEMBER(engine::Node, pEnemyImage);
    LAYOUT_MEMBER(engine::Node, pEnemyBack);
    LAYOUT_MEMBER(engine::Node, pName);
    LAYOUT_MEMBER(engine::Node, pLight);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
};
ENGINE_LOADER(GameDefeatNewEnemyUI);
