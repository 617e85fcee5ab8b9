// The tutorial's guide character ("JIAOXUEDONGHUA.ccbi") beside the hint text. Its idle
// animation loops, so it stays for as long as the hint panel that holds it.
#pragma once

#include "app/LayoutEffect.h"

class RenWuView : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(RenWuView)
};
ENGINE_LOADER(RenWuView);
