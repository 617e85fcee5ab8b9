/*
 * Turns time spent away into stamina points without touching the profile or the device clock.
 * elapsedSeconds makes a span from two stamps, and one of the two catch-ups applies it to a copy
 * of the state, which the caller gets back.
 */
#include "data/StaminaClock.h"

#include <climits>

namespace {

// The countdown is an int; a clock set back by decades must not wrap it.
int clampSeconds(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

int64_t StaminaClock::elapsedSeconds(int64_t fromMs, int64_t toMs) {
    int64_t ms = 0;
    // Overflow needs operands of opposite sign, so the sign of fromMs tells which end was passed.
    if (__builtin_sub_overflow(toMs, fromMs, &ms)) ms = fromMs < 0 ? INT64_MAX : INT64_MIN;
    return ms / 1000;
}

StaminaClock::State StaminaClock::catchUp(State s, int64_t e) {
    if (s.life >= kRefillCap) return s;
    // A negative span lands here too and lengthens the countdown: 100 s left and e = -50 give 150.
    if (e < s.tiliTime) {
        s.tiliTime = clampSeconds(s.tiliTime - e);
        return s;
    }
    e -= s.tiliTime;
    s.life += 1;
    // Whole points first, without stepping 720 s at a time through a long absence.
    if (s.life < kRefillCap && e >= kSecondsPerPoint) {
        int64_t points = e / kSecondsPerPoint;
        if (points > kRefillCap - s.life) points = kRefillCap - s.life;
        s.life += static_cast<int>(points);
        e -= points * kSecondsPerPoint;
    }
    // Example: life 10, 100 s left, e = 1600. The first point leaves 1500, two whole points leave
    // 60, so life is 13 with 660 s to go.
    s.tiliTime = s.life < kRefillCap ? clampSeconds(kSecondsPerPoint - e) : 0;
    return s;
}

StaminaClock::State StaminaClock::catchUpAtLoad(State s, int64_t e) {
    if (s.life >= kRefillCap) return s;
    if (s.life == kRefillCap - 1) {
        if (s.tiliTime < e) {
            s.life = kRefillCap;
            s.tiliTime = 0;
        } else {
            s.tiliTime = clampSeconds(s.tiliTime - e);
        }
        return s;
    }
    for (;;) {
        if (s.tiliTime >= e) {
            s.tiliTime = clampSeconds(s.tiliTime - e);
            return s;
        }
        if (s.life > kRefillCap - 1) {
            s.tiliTime = 0;
            return s;
        }
        s.life += 1;
        e -= s.tiliTime;
        s.tiliTime = kSecondsPerPoint;
    }
}
