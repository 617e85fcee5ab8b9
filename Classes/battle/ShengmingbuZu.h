// The low-hit-points warning ("UIshengmingbuzu.ccbi"): its "shengmingbz" sequence plays twice,
// then the warning goes.
#pragma once

#include "app/LayoutEffect.h"

class ShengmingbuZu : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(ShengmingbuZu)
    static constexpr const char* kSequence = "shengmingbz";
    static constexpr int kRuns = 2;

    /// Starts the warning when the layout did not start it by itself.
    void onEnter() override;
    void callback() override;

    int runs = 0;  // times the sequence has ended
};
ENGINE_LOADER(ShengmingbuZu);
