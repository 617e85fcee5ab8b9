// The calendar's rules without a screen: the reward table, the make-up prices and bundle, the
// day index from the server clock and the day check of the hub's entry.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "signin/SignInRules.h"

using namespace SignInRules;

namespace {

// Noon UTC: the same calendar day in every time zone the tests run in.
constexpr int64_t kMarch1 = 1614600000;  // 2021-03-01 12:00 UTC
constexpr int64_t kDay = 86400;

// Marks days 0 to n - 1 and leaves day n open, as if each day before today had been claimed. With
// n = 0 nothing is marked. The index is not checked, so n must not exceed the number of days.
Claimed claimedUpTo(int n) {
    Claimed c{};
    for (int i = 0; i < n; ++i) c[static_cast<size_t>(i)] = true;
    return c;
}

TEST(SignInRewards, FortySevenPairsInTheirDaysCounts) {
    // The expected counts are written out by hand and add up to 47, so a pair moved from one day
    // to another is caught even though the total stays the same.
    const int counts[kDays] = {1, 1, 1, 2, 2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 4, 2, 2, 2, 2, 5};
    int pairs = 0;
    for (int d = 0; d < kDays; ++d) {
        EXPECT_EQ(static_cast<int>(rewardsOf(d).size()), counts[d]) << "day " << d;
        pairs += static_cast<int>(rewardsOf(d).size());
        EXPECT_EQ(rewardsOf(d).front().type, kCarrots) << "every day starts with carrot coins";
    }
    EXPECT_EQ(pairs, 47);
    EXPECT_EQ(rewardsOf(0), (Rewards{{1, 300}}));
    EXPECT_EQ(rewardsOf(7), (Rewards{{1, 900}, {3, 15}, {4, 1}}));
    EXPECT_EQ(rewardsOf(11), (Rewards{{1, 1300}, {3, 25}, {2, 1}, {4, 1}}));
    EXPECT_EQ(rewardsOf(20), (Rewards{{1, 3000}, {3, 25}, {2, 3}, {4, 3}, {5, 1}}));
    // Days outside 0 to 20 give an empty list instead of failing, so a caller must not take the
    // first reward without checking the range.
    EXPECT_TRUE(rewardsOf(-1).empty());
    EXPECT_TRUE(rewardsOf(21).empty());
}

TEST(SignInRewards, MakeUpPricesAndPreviewKindsByDay) {
    // The first three days are free and the last costs 300; the store and hub tests build their
    // sums from this row.
    const int price[kDays] = {0,  0,  0,  20, 30, 30, 30, 40, 40, 40, 40,
                              50, 50, 50, 50, 50, 50, 50, 50, 50, 300};
    const int kind[kDays] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2};
    for (int d = 0; d < kDays; ++d) {
        EXPECT_EQ(makeUpPrice(d), price[d]) << "day " << d;
        EXPECT_EQ(previewKind(d), kind[d]) << "day " << d;
    }
    // The height does not grow by entry: going from 1 to 2 entries adds 27, and going from 2 to 5
    // adds the same 27 once more.
    EXPECT_FLOAT_EQ(boxHeight(40, 1), 55);
    EXPECT_FLOAT_EQ(boxHeight(40, 2), 82);
    EXPECT_FLOAT_EQ(boxHeight(40, 5), 109);
}

TEST(SignInMakeUp, PricesTheMissedDaysAndSumsTheirRewardsByType) {
    // Only days 0-2 missing: free, so nothing is offered and they stay unclaimed.
    MakeUp early = makeUp(3, Claimed{});
    EXPECT_EQ(early.missed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(early.price, 0);

    // Days 3 to 6 missing: 20 + 30 + 30 + 30.
    MakeUp m = makeUp(7, claimedUpTo(3));
    // Today's index, 7, is the upper bound and is not itself included.
    EXPECT_EQ(m.missed, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(m.price, 110);
    // Each of the four days gives two rewards. The eight are merged by type into three entries, so
    // the player sees one sum per kind.
    EXPECT_EQ(m.bundle, (Rewards{{kCarrots, 2600}, {kBrush, 1}, {kStamina, 45}}));

    Claimed all = claimedUpTo(20);
    // Day 20 is the one open day and also today, so nothing counts as missed.
    EXPECT_TRUE(makeUp(20, all).missed.empty());
    all[20] = false;
    all[5] = false;
    MakeUp one = makeUp(20, all);
    EXPECT_EQ(one.missed, (std::vector<int>{5}));
    EXPECT_EQ(one.price, 30) << "today itself is no missed day";
}

TEST(SignInDayCheck, WhatTheHubEntryDoesOnEachDay) {
    struct Case {
        const char* name;
        int64_t timeDate, serverTime;
        Claimed claimed;
        int day;
        bool needed, restart, petOffer;
    };
    Claimed day5 = claimedUpTo(0), day20{};
    // Days 0 to 4 stay open on purpose: whether the calendar is needed depends on today's flag,
    // not on earlier gaps.
    day5[5] = true;
    day20[20] = true;
    const int64_t dec28 = 1640692800;  // 2021-12-28 12:00 UTC
    // The edges that matter: day 20 is the last ordinary day, day 21 exists just for the pet
    // offer, and day 22 starts over. The last row lands on 4 March of the next year, three days on
    // by day of the year alone, so the year has to be compared as well.
    const Case cases[] = {
        {"not started", 0, kMarch1, {}, 0, true, true, false},
        {"first day", kMarch1, kMarch1 + 3600, {}, 0, true, false, false},
        {"day 5 claimed", kMarch1, kMarch1 + 5 * kDay, day5, 5, false, false, false},
        {"day 5 open", kMarch1, kMarch1 + 5 * kDay, {}, 5, true, false, false},
        {"day 20 open", kMarch1, kMarch1 + 20 * kDay, {}, 20, true, false, false},
        {"day 21, last day missed", kMarch1, kMarch1 + 21 * kDay, {}, 21, true, false, true},
        {"day 21, last day taken", kMarch1, kMarch1 + 21 * kDay, day20, 21, false, false, false},
        {"day 22 starts over", kMarch1, kMarch1 + 22 * kDay, day20, 0, true, true, false},
        {"a new year starts over", dec28, dec28 + 6 * kDay, {}, 0, true, true, false},
        {"a year later starts over", kMarch1, kMarch1 + 368 * kDay, {}, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's time goes first and the calendar's start second; both are plain 64-bit
        // numbers, so swapping them would compile.
        const DayCheck r = dayCheck(c.serverTime, c.timeDate, c.claimed);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.needed, c.needed);
        EXPECT_EQ(r.restart, c.restart);
        EXPECT_EQ(r.petOffer, c.petOffer);
        EXPECT_EQ(r.clearIsQD, c.needed) << "an open day clears today's mark";
    }
    // Days are counted within the year: 3 January is day 3 and 28 December 2021 is day 362, and 3
    // - 362 = -359. Callers must treat a negative result as a new calendar.
    EXPECT_EQ(dayNumber(dec28 + 6 * kDay, dec28), -359) << "the plain difference goes negative";
}

}  // namespace
