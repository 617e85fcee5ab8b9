// The stamina rules as plain arithmetic: one point every 720 s while below 30, credited for
// time spent away. The profile applies them to its saved pair (`tiliTime`, `Time`).
#pragma once

#include <cstdint>

class StaminaClock {
  public:
    static constexpr int kRefillCap = 30;
    static constexpr int kSecondsPerPoint = 720;

    struct State {
        int life = 0;
        int tiliTime = 0;  // seconds until the next point
        bool operator==(const State&) const = default;
    };

    /// The catch-up of a running game (foreground return, hub and settlement panels):
    /// elapsed equal to the countdown earns the point and restarts the countdown at 720.
    static State catchUp(State s, int64_t elapsedSeconds);
    /// The catch-up of the start-up load: elapsed equal to the countdown leaves it at 0
    /// without the point.
    static State catchUpAtLoad(State s, int64_t elapsedSeconds);
    /// Whole seconds between two millisecond stamps, truncated toward zero (negative when the
    /// device clock was set back). A stamp from a damaged save that is decades off saturates.
    static int64_t elapsedSeconds(int64_t fromMs, int64_t toMs);
};
