// The burst of a buff or of spent stamina ("UIpilaodonghua.ccbi"): over the front pet when a
// buff tile arrives, over the props shop's start button when a battle is paid for. When it has
// played, `onPlayed` starts what follows there (the battle's buff effect), then the burst goes.
#pragma once

#include <functional>

#include "app/LayoutEffect.h"

class TiiActionUI : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(TiiActionUI)
    static constexpr int kHeal = 1, kAttackUp = 2, kDefenceUp = 3;

    /// The buff: 1 heal, 2 attack up, 3 defence up; also the node's tag.
    void setKind(int k) {
        kind = k;
        setTag(k);
    }
    void callback() override;

    int kind = 0;
    /// Runs once the burst has played, with its kind and its place on screen.
    std::function<void(int kind, const engine::Vec2& world)> onPlayed;
};
ENGINE_LOADER(TiiActionUI);
