// The pause panel ("UIzanting.ccbi") of the battle and the task game: continue or leave. It
// takes every touch while it is open; its host says what the two buttons do.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "app/PanelHost.h"

class GamePause : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GamePause)
    /// Opens the panel of `kind` in `slot`, as the battle and the task game both hold it:
    /// continue lifts the profile's pause, runs `resumed` (the host's own timers, if any) and
    /// slides the panel out; leave runs `leave`. The host has set the pause before.
    static void openIn(panels::PanelSlot<GamePause>& slot, int kind, std::function<void()> resumed,
                       std::function<void()> leave);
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
