// The diamond notice ("UICZshopNotify.ccbi"): too few diamonds, with the way to the diamond
// shop of the scene it was opened in.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class ShopNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(ShopNotify)
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }

    void initView(int from) { origin = from; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int origin = 0;
    /// Opens the diamond shop in the origin scene (the notice closes first).
    std::function<void()> toDiamondShop;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Node, pToShopZuanshi);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
};
ENGINE_LOADER(ShopNotify);
