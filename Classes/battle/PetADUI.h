// The flash over a monster that a bullet hits ("TXguaiwuaida.ccbi"); gone when it has played.
#pragma once

#include "app/LayoutEffect.h"

class PetADUI : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(PetADUI)
};
ENGINE_LOADER(PetADUI);
