// The report's "purchases" and "wheel" sections: what the shops and the lucky wheel did in
// this run, for tools and soak runs to check.
#pragma once

#include <json/json.h>

class ShopReport {
  public:
    /// Registers both sections for the life of the process.
    static void install();
    /// {"started", "succeeded", "failed", "timedOut", "abandoned", "lateGranted", "pending",
    /// "odd": [{"code", "why"}]}.
    static Json::Value purchases();
    /// {"open", "mode", "prizeOrder", "spinning", "spins", "lastPrize", "lastAmount"}.
    static Json::Value wheel();
};
