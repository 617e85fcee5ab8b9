// The battle scene layer (also the tutorial battle).
#pragma once

#include "engine/Layer.h"

class GameLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(GameLayer)
    /// A new scene holding a new battle.
    static engine::Scene* scene();
    /// The live battle, null when none.
    static GameLayer* GameLayerInstance;
    GameLayer();
    ~GameLayer() override;
    bool init() override;
};
