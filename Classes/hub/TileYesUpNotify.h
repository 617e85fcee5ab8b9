// The tile-attack upgrade ("UIshengjichenggong.ccbi"): opening it buys the next level and
// shows the new fruit, level and attack; its button closes it.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class TileYesUpNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TileYesUpNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Buys the level for `price` carrot coins (once per tutorial) and shows the result.
    void initView(int price);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }
    /// The level was bought: the host redraws what shows the carrot coins and the level.
    std::function<void()> onUpgraded;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_MEMBER(engine::Sprite, pBullet);
    LAYOUT_MEMBER(engine::Node, pLevel);
    LAYOUT_MEMBER(engine::Node, pAttack);
    engine::LabelAtlas* levelLabel = nullptr;
    engine::LabelAtlas* attackLabel = nullptr;
    /// Whether opening it raised the level.
    bool upgraded = false;

  private:
    bool pressed_ = false;
};
ENGINE_LOADER(TileYesUpNotify);
