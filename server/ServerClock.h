// The server's clock: the real time, or for tests a start given at launch that runs on.
#pragma once

#include <chrono>
#include <cstdint>

namespace zs {

class ServerClock {
  public:
    /// The real clock.
    ServerClock();
    /// Starts at `epochSeconds` and runs on with real time from now.
    explicit ServerClock(int64_t epochSeconds);
    virtual ~ServerClock() = default;

    /// Milliseconds since the epoch.
    virtual int64_t nowMs() const;
    int64_t nowSeconds() const { return nowMs() / 1000; }

  private:
    bool fixedStart_ = false;
    int64_t startMs_ = 0;
    std::chrono::steady_clock::time_point startSteady_;
};

}  // namespace zs
