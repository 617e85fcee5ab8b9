// The purchase wait layer: the screen dims, a wheel turns, and every touch is taken until the
// host has answered.
#pragma once

#include "engine/Layer.h"

class ShopZSLoadLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(ShopZSLoadLayer)
    static constexpr int kTouchPriority = -128;
    /// Tag and z-order it carries in the shop's host scene layer.
    static constexpr int kTag = 10000;
    static constexpr int kZOrder = 100;

    bool init() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
};
