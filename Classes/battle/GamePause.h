// The pause panel ("UIzanting.ccbi") of the battle and the task game: continue or leave. It
// takes every touch while it is open; its host says what the two buttons do.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class GamePause : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GamePause)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Kind 0 in the battle, 1 in the task game.
    void initView(int k) { kind = k; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int kind = 0;
    /// The continue button; runs once.
    std::function<void()> onContinue;
    /// The leave button; runs once.
    std::function<void()> onLeave;

    LAYOUT_BUTTON(engine::Node, POKButton);
    LAYOUT_BUTTON(engine::Node, pGoMenu);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
};
ENGINE_LOADER(GamePause);
