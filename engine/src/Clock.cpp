#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalTime Clock::localTime() const { return localTimeOf(nowSeconds()); }

int64_t SystemClock::nowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime localTimeOf(int64_t epochSeconds) {
    LocalTime out;
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // localtime_r instead of localtime: the static buffer of the latter is shared with every
    // other caller in the process.
    if (!localtime_r(&t, &tm)) return out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    return out;
}

}  // namespace engine
