// The friend list's rules without a screen: the countdown texts, what each row shows, the
// walk of the waits and the steps of the friend display's count-down.
#include <gtest/gtest.h>

#include "friends/FriendRules.h"

namespace {

namespace rules = FriendRules;

TEST(FriendRules, CountdownTextDropsTheHoursBelowOneHour) {
    const std::pair<int, const char*> cases[] = {
        {10800, "03:00:00"}, {10799, "02:59:59"}, {3600, "01:00:00"},
        {3599, "59:59"},     {30, "00:30"},       {0, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(rules::countdownText(seconds), text) << seconds;
}

TEST(FriendRules, EachRowShowsItsCase) {
    // Friends 10 (the player), 11 (plays, can ask), 12 (does not play), 13 (waiting, wait over).
    const std::vector<int> uids = {10, 11, 12, 13};
    const std::vector<bool> plays = {true, true, false, true};
    const std::vector<int> cooldown = {0, 500, 0, 0};
    struct Case {
        int row;
        bool online;
        int friendIndex, state;
    };
    const Case cases[] = {
        {0, true, -1, rules::kActionRow}, {1, true, 0, rules::kNoGift},
        {2, true, 1, rules::kCanAsk},     {3, true, 2, rules::kNotPlaying},
        {4, true, 3, rules::kCanGive},    {5, true, 4, rules::kNoGift},
        {0, false, 0, rules::kNoGift},    {1, false, 1, rules::kCanAsk},
    };
    for (const Case& c : cases) {
        std::vector<int> state = {0, 2, 0, 0};
        const rules::Row r = rules::rowFor(c.row, c.online, 4, uids, 10, plays, state, cooldown);
        EXPECT_EQ(r.friendIndex, c.friendIndex) << "row " << c.row << " online " << c.online;
        EXPECT_EQ(r.state, c.state) << "row " << c.row << " online " << c.online;
        // Only a friend whose wait is over changes the stored state.
        EXPECT_EQ(state, (r.friendIndex == 3 ? std::vector<int>{0, 2, 0, 1}
                                             : std::vector<int>{0, 2, 0, 0}));
    }
}

TEST(FriendRules, AWaitCountsDownAndEndsGiveable) {
    std::vector<int> cooldown = {30, 30, 30};
    std::vector<int> state = {0, 2, 1};
    for (int s = 0; s < 29; ++s) rules::tickCooldowns(cooldown, state);
    EXPECT_EQ(cooldown, (std::vector<int>{1, 30, 30})) << "only waiting friends count";
    EXPECT_EQ(state, (std::vector<int>{0, 2, 1}));
    rules::tickCooldowns(cooldown, state);
    EXPECT_EQ(state[0], rules::kCanGive);
    // Lists of different lengths (a reply half applied) are walked as far as both go.
    std::vector<int> shortState = {0};
    rules::tickCooldowns(cooldown, shortState);
    EXPECT_EQ(shortState[0], rules::kCanGive);
}

TEST(FriendRules, TheGapCountsInStepsOf111OrTwoPercent) {
    const std::pair<int, int> cases[] = {{1, 111}, {5000, 111}, {5001, 100}, {100000, 2000}};
    for (const auto& [drop, step] : cases) EXPECT_EQ(rules::countdownStep(drop), step) << drop;
}

}  // namespace
