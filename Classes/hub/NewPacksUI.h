// The newbie pack ("UIxinshoulibao.ccbi"): the gift a player gets in the hub right after the
// tutorial battle. Claiming it grants the pack and moves the tutorial on, once.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"

class NewPacksUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(NewPacksUI)
    int touchPriority() const override { return -12; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    static constexpr int kCarrots = 6888;
    static constexpr int kDiamonds = 300;
    /// The pack and `Teaching` 3 in one store, only while `Teaching` is 2 (the pack is due);
    /// true when it was granted now.
    static bool grant();

    /// The amounts in digit labels in the place of the layout's.
    void initView();
    /// The claim button: grants the pack (once), then the panel closes.
    void claim();
    bool claimed = false;
    /// The pack was granted: the host's numbers move.
    std::function<void()> onClaimed;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitPrtOpen.get(); }

    LAYOUT_BUTTON(engine::Node, pExitPrtOpen);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_MEMBER(engine::Node, ploboNumber);
    LAYOUT_MEMBER(engine::Node, pZuanshiNumber);
    LAYOUT_MEMBER(engine::Node, pPropsNumber0);
    LAYOUT_MEMBER(engine::Node, pPropsNumber1);
    LAYOUT_MEMBER(engine::Node, pPropsNumber2);
    LAYOUT_MEMBER(engine::Node, pPropsNumber3);
};
ENGINE_LOADER(NewPacksUI);
