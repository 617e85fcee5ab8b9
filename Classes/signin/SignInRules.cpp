/*
 * Computes the calendar without changing the profile: rewards and prices are fixed per day, and
 * the day index comes from two times in the local calendar. dayCheck uses that index to choose
 * between a new calendar, an open one and nothing to do, and makeUp adds up rewardsOf and
 * makeUpPrice over the unclaimed days. Claim marks and times are passed in as arguments, except in
 * report, which reads them from the profile.
 */
#include "signin/SignInRules.h"

#include "data/UserContent.h"
#include "engine/Clock.h"

namespace SignInRules {

namespace {

// The 47 (type, amount) pairs of the 21 days, in day order, and how many each day has.
constexpr Reward kRewardPairs[] = {
    {1, 300},                                    // 0
    {1, 400},                                    // 1
    {1, 500},                                    // 2
    {1, 500},  {2, 1},                           // 3
    {1, 600},  {3, 15},                          // 4
    {1, 700},  {3, 15},                          // 5
    {1, 800},  {3, 15},                          // 6
    {1, 900},  {3, 15}, {4, 1},                  // 7
    {1, 1000}, {3, 25},                          // 8
    {1, 1100}, {3, 25},                          // 9
    {1, 1200}, {3, 25},                          // 10
    {1, 1300}, {3, 25}, {2, 1}, {4, 1},          // 11
    {1, 1400}, {3, 25},                          // 12
    {1, 1500}, {3, 25},                          // 13
    {1, 1600}, {3, 25},                          // 14
    {1, 1700}, {3, 25}, {2, 2}, {4, 2},          // 15
    {1, 1800}, {3, 25},                          // 16
    {1, 1900}, {3, 25},                          // 17
    {1, 2000}, {3, 25},                          // 18
    {1, 2100}, {3, 25},                          // 19
    {1, 3000}, {3, 25}, {2, 3}, {4, 3}, {5, 1},  // 20
};
// These counts cut the flat list into days and must add up to 47. The assert checks only the
// list's length, so a wrong count here would shift the rewards of later days unnoticed.
constexpr int kPairsPerDay[kDays] = {1, 1, 1, 2, 2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 4, 2, 2, 2, 2, 5};
static_assert(std::size(kRewardPairs) == 47);

}  // namespace

Rewards rewardsOf(int day) {
    if (day < 0 || day >= kDays) return {};
    int first = 0;
    // The day's slice starts after the pairs of the days before: for day 4 that is 1 + 1 + 1 + 2 =
    // 5, giving {1, 600} and {3, 15}.
    for (int d = 0; d < day; ++d) first += kPairsPerDay[d];
    return Rewards(kRewardPairs + first, kRewardPairs + first + kPairsPerDay[day]);
}

int makeUpPrice(int day) {
    if (day < 0 || day >= kDays) return 0;
    if (day <= 2) return 0;
    if (day == 3) return 20;
    if (day <= 6) return 30;
    if (day <= 10) return 40;
    if (day <= 19) return 50;
    return 300;
}

int previewKind(int day) {
    switch (day) {
        case 0:
        case 1:
        case 11:
        case 12:
        case 13:
            return 0;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 14:
        case 15:
            return 1;
        default:
            return 2;
    }
}

float boxHeight(float layoutHeight, int entries) {
    // Only whole pairs count: 3 entries add 27 + 15 = 42 points, 1 entry just the 15.
    const int extraRows = entries / 2;  // a row holds two entries
    return layoutHeight + 27.0f * static_cast<float>(extraRows) + 15.0f;
}

int dayNumber(int64_t serverTime, int64_t timeDate) {
    // Counts midnights, not full days: 23:59 to 00:01 is 1. From December to January the result is
    // negative, which dayCheck takes as a restart.
    return engine::localTimeOf(serverTime).yearDay - engine::localTimeOf(timeDate).yearDay;
}

DayCheck dayCheck(int64_t serverTime, int64_t timeDate, const Claimed& claimed) {
    DayCheck c;
    c.day = dayNumber(serverTime, timeDate);
    const bool otherYear =
        engine::localTimeOf(serverTime).year != engine::localTimeOf(timeDate).year;
    // A calendar left behind by a new year or older, one past its 21 days and one never
    // started all begin anew today.
    if (timeDate <= 0 || otherYear || c.day < 0 || c.day > 21) {
        c.day = 0;
        c.needed = c.restart = c.clearIsQD = true;
        return c;
    }
    // After the restart test the index is 0 to 21; 21 has no mark of its own and looks at day 20.
    const int looked = c.day <= 19 ? c.day : 20;
    if (claimed[static_cast<size_t>(looked)]) return c;
    c.needed = c.clearIsQD = true;
    c.petOffer = c.day == 21;
    return c;
}

MakeUp makeUp(int today, const Claimed& claimed) {
    MakeUp m;
    // Indexed by reward type, 1 to 5; slot 0 stays unused. With days 3 and 4 missed the price is
    // 20 + 30 = 50 and the bundle {1, 1100}, {2, 1}, {3, 15}.
    int sums[6] = {};
    for (int i = 0; i < today && i < kDays; ++i) {
        if (claimed[static_cast<size_t>(i)]) continue;
        m.missed.push_back(i);
        m.price += makeUpPrice(i);
        for (const Reward& r : rewardsOf(i)) sums[r.type] += r.amount;
    }
    for (int type = kCarrots; type <= kPet; ++type)
        if (sums[type] > 0) m.bundle.push_back({type, sums[type]});
    return m;
}

Json::Value report() {
    const UserContent* uc = UserContent::usercontent();
    Json::Value r(Json::objectValue);
    r["TimeDate"] = uc->TimeDate;
    // Without a valid clock or a start date the index is reported as null and the price as 0.
    const bool known = uc->serverTimeValid && uc->serverTime > 0 && uc->TimeDate > 0;
    const int day = known ? dayNumber(uc->serverTime, uc->TimeDate) : -1;
    r["dayIndex"] = known ? Json::Value(day) : Json::Value();
    for (int i = 0; i < kDays; ++i) r["day" + std::to_string(i)] = uc->day[static_cast<size_t>(i)];
    r["isQD"] = uc->isQD;
    r["makeUpPrice"] = known && day >= 0 ? makeUp(day, uc->day).price : 0;
    return r;
}

}  // namespace SignInRules
