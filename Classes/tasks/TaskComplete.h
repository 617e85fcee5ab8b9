// The task-unlocked panel ("UIRenWujiesuo.ccbi"): today's task is done, and its button leads
// into the task game. It comes back at every hub entry until the task game is played, so it
// also has a close button: the player may first want a battle.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class TaskComplete : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TaskComplete)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pTaskBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// The way into the task game (the host's scene change).
    std::function<void()> toTaskGame;

    LAYOUT_BUTTON(engine::Node, pTaskButton);
    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::LayerColor, pTaskBack);
};
ENGINE_LOADER(TaskComplete);
