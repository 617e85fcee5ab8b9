// The offer to open a team slot ("UICWshopkq.ccbi"): its price in diamonds and a confirm
// button that opens the first locked slot, or sends a player short of diamonds to the shop.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"

class PrtCallViewUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtCallViewUI)
    int touchPriority() const override { return -8; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pExitPrtOpen.get(); }

    /// For team slot `slot` (1 or 2, counted from 0).
    void initView(int slot);
    /// The confirm button: true when a slot was opened and paid for.
    bool confirm();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onOpened;        // a slot opened: displays and diamonds redraw
    std::function<void()> onNeedDiamonds;  // too few diamonds

    int slot = 1;
    int price = 0;
    engine::LabelAtlas* priceLabel = nullptr;

    LAYOUT_MEMBER(engine::Node, pPrtOpenNumber);
    LAYOUT_BUTTON(engine::Node, pExitPrtOpen);
    LAYOUT_BUTTON(engine::Node, pPrtOpenButton);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
};
ENGINE_LOADER(PrtCallViewUI);
