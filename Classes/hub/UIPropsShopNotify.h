// The props shop's notice ("UIDJshoptankuang.ccbi"): element power and the brush are not sold
// in the props shop; the notice points to the lucky wheel, where they are won.
#pragma once

#include "app/LayoutPanel.h"

class UIPropsShopNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIPropsShopNotify)
    int touchPriority() const override { return -12; }
    engine::Node* backdrop() const override { return pSetBack.get(); }

    void initView() {}
    /// To the lucky wheel: the props shop's choices are given back first.
    void goToLuckyWheel();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Node> pPrtOpenButton, pExitPrtOpen;
    engine::RefPtr<engine::LayerColor> pSetBack;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    engine::Node* pressed_ = nullptr;
};
ENGINE_LOADER(UIPropsShopNotify);
