/*
 * Checks the engine's time and random number code. The clock tests convert known epochs to
 * calendar fields under a pinned time zone, move a manual clock over a year's end and hold the
 * system clock against std::time. The random tests cover repeatable streams, range limits and
 * evenness, all from fixed seeds, so a statistical check gives the same result on every run. The
 * time zone is process-wide state, so a zone guard must be alive before any local time is
 * computed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

// Pins the process time zone for one test and puts the previous one back.
class TimeZone {
  public:
    // Changing TZ alone is not enough: tzset makes the C library read it again. The old value is
    // copied first, because setenv may invalidate the pointer.
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after either branch, or later tests would go on converting with the zone pinned
        // here.
        tzset();
    }

  private:
    std::string saved_;
    bool had_ = false;
};

// The expected fields run year, month, day, hour, minute, second, weekday, day of year. Months and
// days count from 1, weekdays from 0 for Sunday and the day of the year from 0, so 29 February is
// 31 + 28 = 59.
struct CalendarCase {
    const char* tz;
    int64_t epoch;
    engine::LocalTime expect;
};

TEST(ClockTest, LocalTimeOfFillsCalendarFieldsInTheProcessZone) {
    // POSIX zone strings need no zone database; "XYZ-14" is fourteen hours east of UTC, which
    // moves the leap day over into March and catches a UTC-only conversion.
    const std::vector<CalendarCase> cases = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0, 4, 0}},
        {"UTC0", 1709210096, {2024, 2, 29, 12, 34, 56, 4, 59}},
        {"UTC0", 1704067199, {2023, 12, 31, 23, 59, 59, 0, 364}},
        {"UTC0", 1735603200, {2024, 12, 31, 0, 0, 0, 2, 365}},
        {"XYZ-14", 1709210096, {2024, 3, 1, 2, 34, 56, 5, 60}},
        {"ABC+5", 0, {1969, 12, 31, 19, 0, 0, 3, 364}},
    };
    for (const auto& c : cases) {
        // The guard lives for one pass of the loop, so each case starts from the original zone. In
        // POSIX strings a positive offset lies west of UTC: "ABC+5" turns epoch 0 into 19:00 on 31
        // December 1969.
        TimeZone zone(c.tz);
        engine::LocalTime t = engine::localTimeOf(c.epoch);
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.epoch));
        EXPECT_EQ(t.year, c.expect.year);
        EXPECT_EQ(t.month, c.expect.month);
        EXPECT_EQ(t.day, c.expect.day);
        EXPECT_EQ(t.hour, c.expect.hour);
        EXPECT_EQ(t.minute, c.expect.minute);
        EXPECT_EQ(t.second, c.expect.second);
        EXPECT_EQ(t.weekday, c.expect.weekday);
        EXPECT_EQ(t.yearDay, c.expect.yearDay);
    }
}

TEST(ClockTest, ManualClockDrivesLocalTime) {
    TimeZone zone("UTC0");
    // The start is 2023-12-31 23:59:59 UTC. Advancing by 1.5 s must keep the half second in the
    // finer readings and carry the calendar to Monday, 1 January 2024, day 0.
    engine::ManualClock clock(1704067199);
    EXPECT_EQ(clock.localTime().yearDay, 364);
    clock.advance(1.5);
    EXPECT_EQ(clock.nowMicroseconds(), 1704067200500000);
    EXPECT_EQ(clock.nowMilliseconds(), 1704067200500);
    engine::LocalTime t = clock.localTime();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.yearDay, 0);
    EXPECT_EQ(t.weekday, 1);
}

TEST(ClockTest, SystemClockReadsTheEpochInMicroseconds) {
    engine::SystemClock clock;
    // The reading is bracketed by two whole-second times, and dividing by 1000000 brings it to the
    // same unit. A clock that counted milliseconds would fall far below the lower bound.
    const int64_t before = std::time(nullptr);
    const int64_t micros = clock.nowMicroseconds();
    const int64_t after = std::time(nullptr);
    EXPECT_GE(micros / 1000000, before);
    EXPECT_LE(micros / 1000000, after);
}

// Takes the generator by reference, so each call moves the caller's stream on by n draws.
std::vector<uint32_t> draws(engine::Random& r, int n) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(RandomTest, SameSeedSameStreamAndReseedRestarts) {
    engine::Random a(12345), b(12345), c(12346);
    auto first = draws(a, 1000);
    EXPECT_EQ(first, draws(b, 1000));
    EXPECT_NE(first, draws(c, 1000));

    a.setSeed(12345);
    EXPECT_EQ(draws(a, 1000), first);

    // Seed 0 must not leave the generator stuck at zero.
    engine::Random zero(0);
    std::set<uint32_t> distinct;
    for (uint32_t v : draws(zero, 100)) distinct.insert(v);
    EXPECT_GT(distinct.size(), 95u);
}

TEST(RandomTest, UniformStaysInRangeAndReachesEveryValue) {
    struct Range {
        int lo, hi;
    };
    const std::vector<Range> ranges = {{0, 0},
                                       {1, 6},
                                       {-3, 3},
                                       {0, 1},
                                       {-1000000, 1000000},
                                       {INT_MIN, INT_MAX},
                                       {INT_MAX - 2, INT_MAX},
                                       {INT_MIN, INT_MIN + 2}};
    // One generator serves all the ranges, so adding or reordering a range changes the values the
    // later ones see.
    engine::Random r(7);
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.lo) + ".." + std::to_string(range.hi));
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.uniform(range.lo, range.hi);
            ASSERT_GE(v, range.lo);
            ASSERT_LE(v, range.hi);
            seen.insert(v);
        }
        // Computed in 64 bits because INT_MIN..INT_MAX holds 2^32 values, which overflows int.
        // Ranges of up to 7 values must show every one in 5000 draws; wider ones only have to show
        // variety.
        const int64_t span = static_cast<int64_t>(range.hi) - range.lo + 1;
        if (span <= 7)
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span);
        else
            EXPECT_GT(seen.size(), 1000u);
    }
}

TEST(RandomTest, DegenerateArgumentsGiveTheLowEnd) {
    engine::Random r(3);
    // An inverted range gives its first argument, and below gives 0 for any bound under 2.
    EXPECT_EQ(r.uniform(5, 2), 5);
    EXPECT_EQ(r.uniform(-4, -4), -4);
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(-5), 0);
    EXPECT_EQ(r.below(1), 0);
}

TEST(RandomTest, UniformIsUnbiasedForSpansThatDoNotDivideTheWord) {
    // 3 * 2^30 values: taking the raw word modulo the span would put half of all draws into
    // the lowest third of the range instead of a third.
    engine::Random r(99);
    const int lo = INT_MIN;
    // This comes to 1073741823, so the span is 3221225472 values, more than an int can count. The
    // subtraction in the loop is widened to 64 bits for the same reason.
    const int hi = static_cast<int>(static_cast<int64_t>(INT_MIN) + 3LL * (1LL << 30) - 1);
    const int n = 30000;
    int lowThird = 0;
    for (int i = 0; i < n; ++i)
        if (static_cast<int64_t>(r.uniform(lo, hi)) - lo < (1LL << 30)) ++lowThird;
    // The standard deviation of this share is about 0.003 for 30000 draws, so 0.02 leaves ample
    // room for chance while a modulo bias, near 0.5, fails clearly.
    EXPECT_NEAR(lowThird / double(n), 1.0 / 3, 0.02);

    // And a small range hits each face evenly.
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[r.uniform(1, 6) - 1];
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomTest, Uniform01IsAHalfOpenUnitInterval) {
    engine::Random r(5);
    double sum = 0;
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.uniform01();
        ASSERT_GE(v, 0.0f);
        // The upper bound needs care in float: dividing a raw 32-bit word by 2^32 can round up to
        // exactly 1.0, which would push an index scaled from it past the end.
        ASSERT_LT(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

}  // namespace
