// The device clock and the local calendar, injectable so tests and headless runs fix time.
#pragma once

#include <cstdint>

namespace engine {

/// Local calendar fields of one instant.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
    int yearDay = 0;  // 0..365
};

class Clock {
  public:
    virtual ~Clock() = default;
    /// Microseconds since the epoch.
    virtual int64_t nowMicroseconds() const = 0;
    /// Whole seconds since the epoch.
    int64_t nowSeconds() const { return nowMicroseconds() / 1000000; }
    /// Milliseconds since the epoch.
    int64_t nowMilliseconds() const { return nowMicroseconds() / 1000; }
    /// Local calendar fields of the current instant.
    LocalTime localTime() const;
};

/// The machine's real clock.
class SystemClock : public Clock {
  public:
    int64_t nowMicroseconds() const override;
};

/// A clock that moves only when told: starts at `epochSeconds`, advanced by game time.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t epochSeconds = 0) : micros_(epochSeconds * 1000000) {}
    int64_t nowMicroseconds() const override { return micros_; }
    /// Moves the clock forward (or back) by `seconds`.
    void advance(double seconds) { micros_ += static_cast<int64_t>(seconds * 1e6); }
    /// Sets the clock to an absolute instant.
    void setSeconds(int64_t s) { micros_ = s * 1000000; }

  private:
    int64_t micros_;
};

/// Local calendar fields of `epochSeconds` in the process's time zone.
LocalTime localTimeOf(int64_t epochSeconds);

}  // namespace engine
