// The capture notice ("UIbuzhuook.ccbi"): kind 0 the monster was caught, kind 1 there are too
// few diamonds for a capture. It shows the monster's picture and name; the host decides what
// OK and close do.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class BuzhuoTishi : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(BuzhuoTishi)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }

    static constexpr int kCaught = 0, kTooFewDiamonds = 1;

    /// Fills the notice for `kind`; `id` > 0 shows that monster (its `enemyList` name).
    void initView(int kind, int id);
    /// The OK button goes (the shop it opened takes over).
    void hideOK();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int kind = kCaught;
    int monsterId = 0;
    std::function<void()> onOK;
    std::function<void()> onClose;

    LAYOUT_MEMBER(engine::Node, pTitle);
    LAYOUT_BUTTON(engine::Node, pQView);
    LAYOUT_BUTTON(engine::Node, pExitPrtOpen);
    LAYOUT_MEMBER(engine::Node, pString0);
    LAYOUT_MEMBER(engine::Node, pString1);
    LAYOUT_MEMBER(engine::Node, pPetName);
    LAYOUT_MEMBER(engine::Node, pTaskImage);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);

  private:
};
ENGINE_LOADER(BuzhuoTishi);
