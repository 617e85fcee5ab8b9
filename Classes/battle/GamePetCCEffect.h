// The entrance effect of a fighter ("DHchuxian0.ccbi"): a puff and a ring of sparkles where a
// pet or a monster steps in; gone when it has played.
#pragma once

#include "app/LayoutEffect.h"

class GamePetCCEffect : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(GamePetCCEffect)
    /// Which entrance it is (0, the only one drawn so far).
    int kind = 0;
};
ENGINE_LOADER(GamePetCCEffect);
