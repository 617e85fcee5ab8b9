// The super-attack banner ("TXbishaji.ccbi") over the battle; gone when it has played.
#pragma once

#include "app/LayoutEffect.h"

class SuperAttackAction : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(SuperAttackAction)
};
ENGINE_LOADER(SuperAttackAction);
