// An invisible sprite that hands the screen to the host: kind 1 is a purchase of a diamond
// product. The host may take the foreground away, so `isSharing` is set first (the return to
// the foreground then leaves the notices alone).
#pragma once

#include <string>

#include "engine/Sprite.h"

class HSpriteCPP : public engine::Sprite {
  public:
    static constexpr int kPurchase = 1;
    std::string getClassName() const override { return "HSpriteCPP"; }
    /// A hidden sprite of `file` that makes host call `kind` with `value`; null when the
    /// picture is missing (the call is made all the same).
    static HSpriteCPP* hspritewithFile(const std::string& file, int kind, int value);
};
