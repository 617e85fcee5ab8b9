/*
 * Gives the time from the system clock, or from a fixed start plus the steady time elapsed since
 * construction, which adjustments to the system clock do not move.
 */
#include "ServerClock.h"

namespace zs {

ServerClock::ServerClock() = default;

ServerClock::ServerClock(int64_t epochSeconds)
    : fixedStart_(true),
      startMs_(epochSeconds * 1000),
      startSteady_(std::chrono::steady_clock::now()) {}

int64_t ServerClock::nowMs() const {
    using namespace std::chrono;
    if (!fixedStart_)
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return startMs_ + duration_cast<milliseconds>(steady_clock::now() - startSteady_).count();
}

}  // namespace zs
