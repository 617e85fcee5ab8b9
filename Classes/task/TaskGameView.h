// The task game scene layer: the 30-second bonus game.
#pragma once

#include "app/PanelHost.h"
#include "engine/Layer.h"

// Task-game panels (TaskGameViewPanels.cpp).
class JieshuView;

class TaskGameView : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TaskGameView)
    /// A new scene holding a new task game.
    static engine::Scene* scene();
    /// The live task game, null when none.
    static TaskGameView* TaskGameViewInstance;
    TaskGameView();
    ~TaskGameView() override;
    bool init() override;

    // ---- Task-game panels: end-of-game notice (TaskGameViewPanels.cpp) ----
    /// Opens the notice (z-order 20) that the specials left on the board now fire.
    void TishiUI(int kind = 0);
    void tishiBack();
    void removeActionTishi();
    void removeTishi();
    panels::PanelSlot<JieshuView> pJieshuView{this,
                                              {.file = "",
                                               .className = "JieshuView",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};
    /// The back key closes the topmost panel that has a close button.
    void keyBackClicked() override;
    // ---- End of task-game panels ----
};
