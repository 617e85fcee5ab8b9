// The animated overlay of a special tile ("UIdaoju01.ccbi" .. "UIdaoju05.ccbi"): "putong"
// loops while the tile holds it; `removeaction` plays "xiaoshi", after which the overlay hides
// and goes 0.2 s later.
#pragma once

#include <string>

#include "app/LayoutEffect.h"

class daojuView : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(daojuView)
    /// Layout file of overlay type 0..4 (colour bomb, line bomb, element power, super bomb,
    /// ice); empty for another type.
    static std::string fileForType(int type);

    /// Plays the vanishing; the overlay then removes itself.
    void removeaction();
    void callback() override;

    int type = 0;
    bool vanishing = false;
};
ENGINE_LOADER(daojuView);
