// The hub scene layer: start panel, shops, sign-in, pets and tasks live here.
#pragma once

#include "engine/Layer.h"

class PropsMenu : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PropsMenu)
    /// A new scene holding a new hub.
    static engine::Scene* scene();
    /// The live hub, null when none.
    static PropsMenu* propsInstance;
    PropsMenu();
    ~PropsMenu() override;
    bool init() override;
};
