// The task game scene layer: the 30-second bonus game.
#pragma once

#include "engine/Layer.h"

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
};
