/*
 * Looks each service up on every call, so one installed later is used from the next call on. When
 * one is missing, `missing` reports it and the caller still gets something usable.
 */
#include "app/GameServices.h"

#include <cassert>

#include "engine/Log.h"
#include "engine/Services.h"

namespace {

void missing(const char* what) {
    engine::log("ERROR: no %s installed in the engine services", what);
    assert(!"a game service is missing");
}

}  // namespace

engine::Random& GameServices::random() {
    if (engine::Random* r = engine::services().random) return *r;
    missing("game random stream");
    // Static, so repeated calls continue one stream instead of drawing the first number of seed 1
    // again and again.
    static engine::Random stopGap(1);  // release builds go on rather than crash
    return stopGap;
}

int GameServices::roll(int n) {
    engine::Random* r = engine::services().random;
    if (!r) {
        missing("game random stream");
        // Zero is a valid index for any n above 0.
        return 0;
    }
    return r->below(n);
}

engine::Random& GameServices::cosmeticRandom() {
    if (engine::Random* r = engine::services().cosmeticRandom) return *r;
    missing("cosmetic random stream");
    static engine::Random stopGap(1);
    return stopGap;
}

const engine::Clock& GameServices::clock() {
    if (engine::Clock* c = engine::services().clock) return *c;
    missing("clock");
    static engine::SystemClock stopGap;
    return stopGap;
}
