// The burst over the front pet when a buff tile arrives ("UIpilaodonghua.ccbi"). When it has
// played, the battle starts the buff's own effect there and the buff takes hold, then the
// burst goes.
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
    std::function<void()> onPlayed;  // the buff takes hold
};
ENGINE_LOADER(TiiActionUI);
