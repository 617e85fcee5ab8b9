// The tile-attack upgrade refused ("UIshengjibuzu.ccbi"): too few carrot coins; a way to the
// carrot shop and a close button.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class TileNoUpNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TileNoUpNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }

    /// `kind` 1 shows the plain notice banner instead of the upgrade title.
    void initView(int kind);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }
    /// The way to the carrot shop; while it is unset the button is not shown.
    std::function<void()> toCarrotShop;

    LAYOUT_BUTTON(engine::Sprite, pExitView);
    LAYOUT_BUTTON(engine::Sprite, pToShopLuobo);
    LAYOUT_MEMBER(engine::Sprite, pTitle);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
};
ENGINE_LOADER(TileNoUpNotify);
