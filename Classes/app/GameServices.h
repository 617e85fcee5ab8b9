// The game's way to the engine's clock and random streams. The program and the test harness
// always install both; a missing one is a set-up fault, so it is logged as an error (and stops
// a debug build) instead of quietly falling back to the real clock or a fixed seed.
#pragma once

#include "engine/Clock.h"
#include "engine/Random.h"

class GameServices {
  public:
    /// The stream of every draw that changes play, so one seed replays one game.
    static engine::Random& random();
    /// rand() % n over that stream; 0 when n <= 0.
    static int roll(int n);
    /// Eye candy only (floating stars, particles): drawing from it never moves the game's
    /// stream.
    static engine::Random& cosmeticRandom();
    /// The device clock.
    static const engine::Clock& clock();
};
