// The last day's pet offer ("UIbuqianlingchongwu.ccbi"): the calendar's pet for 30 diamonds,
// or no thanks. Either answer ends the calendar's last day.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
}

class BQPetView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(BQPetView)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pPrtExit.get(); }

    /// The price label in money digits in the place of the layout's.
    void initView();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onAdopt;   // the adopt button
    std::function<void()> onFinish;  // refuse and close
    engine::LabelAtlas* priceLabel = nullptr;

    LAYOUT_BUTTON(engine::Node, pPrtExit);
    LAYOUT_BUTTON(engine::Node, pjujueButton);
    LAYOUT_BUTTON(engine::Node, plingyangButton);
    LAYOUT_MEMBER(engine::Node, pNumber);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
};
ENGINE_LOADER(BQPetView);
