// The props shop's notice ("UIDJshoptankuang.ccbi"): element power and the brush are not sold
// in the props shop; the notice points to the lucky wheel, where they are won.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class UIPropsShopNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIPropsShopNotify)
    int touchPriority() const override { return -12; }
    engine::Node* backdrop() const override { return pSetBack.get(); }

    void initView();
    /// To the lucky wheel: the props shop's choices are given back first.
    void goToLuckyWheel();
    /// The way to the lucky wheel; while it is unset the button is not shown.
    std::function<void()> toLuckyWheel;
    /// The props shop gives back what was chosen in it (before the wheel opens).
    std::function<void()> giveBackChoices;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitPrtOpen.get(); }

    LAYOUT_BUTTON(engine::Node, pPrtOpenButton);
    LAYOUT_BUTTON(engine::Node, pExitPrtOpen);
    LAYOUT_MEMBER(engine::LayerColor, pSetBack);

  private:
    engine::Node* pressed_ = nullptr;
};
ENGINE_LOADER(UIPropsShopNotify);
