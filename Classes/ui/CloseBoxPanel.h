// A box whose only button closes it: the backdrop and the close button, bound by name.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class CloseBoxPanel : public LayoutPanel {
  public:
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }

    LAYOUT_BUTTON(engine::Sprite, pExitView);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
};
