// The stamina clock while it is on screen: the one-second count, the price of a battle and
// the countdown's text.
#include <gtest/gtest.h>

#include <climits>

#include "data/StaminaTick.h"

namespace {

using State = StaminaClock::State;

TEST(StaminaSpend, ABattleTakesFiveAndStartsTheClockOnlyFromThirtyToThirtyFour) {
    struct Case {
        State before;
        State after;
        bool started;
    };
    const Case cases[] = {
        {{33, 0}, {28, 719}, true},
        {{30, 0}, {25, 719}, true},
        {{34, 5}, {29, 719}, true},
        // still full: the clock stays stopped
        {{35, 0}, {30, 0}, false},
        {{36, 40}, {31, 40}, false},
        // the running countdown goes on
        {{28, 300}, {23, 300}, false},
        {{5, 12}, {0, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "life " << c.before.life);
        const StaminaTick::Spend r = StaminaTick::spend(c.before);
        EXPECT_EQ(r.state, c.after);
        EXPECT_EQ(r.clockStarted, c.started);
    }
}

TEST(StaminaSpend, FiveAreNeededOnlyAfterTheTutorial) {
    EXPECT_TRUE(StaminaTick::canStartBattle(5, 7));
    EXPECT_FALSE(StaminaTick::canStartBattle(4, 7));
    EXPECT_TRUE(StaminaTick::canStartBattle(0, 6));
    EXPECT_TRUE(StaminaTick::canStartBattle(4, 1));
    EXPECT_FALSE(StaminaTick::battleCostsStamina(6));
    EXPECT_TRUE(StaminaTick::battleCostsStamina(7));
}

TEST(StaminaTickStep, CountsDownAndEarnsAPointAtZero) {
    struct Case {
        State before;
        State after;
        bool earned, running, save;
    };
    const Case cases[] = {
        {{20, 100}, {20, 99}, false, true, false},
        {{20, 2}, {20, 1}, false, true, false},
        {{20, 1}, {21, 720}, true, true, true},   // a point, and the next one starts
        {{29, 1}, {30, 720}, true, false, true},  // the last point stops the clock
        {{30, 5}, {30, 4}, false, true, false},   // lifted by a grant: runs out by itself
        {{30, 1}, {30, 0}, false, false, true},
        {{45, 0}, {45, 0}, false, false, true},
        {{12, 0}, {13, 720}, true, true, true},  // a damaged save's 0: the point is due
        {{20, 3900}, {20, 3899}, false, true, false},
        {{12, INT_MIN}, {13, 720}, true, true, true},  // the lowest countdown does not wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "life " << c.before.life << " tiliTime " << c.before.tiliTime);
        const StaminaTick::Step r = StaminaTick::step(c.before);
        EXPECT_EQ(r.state, c.after);
        EXPECT_EQ(r.earned, c.earned);
        EXPECT_EQ(r.running, c.running);
        EXPECT_EQ(r.save, c.save);
    }
}

TEST(StaminaCountdown, MinutesAndSecondsOfAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {719, "11:59"},   {720, "12:00"}, {59, "00:59"},
        {60, "01:00"},    {0, "00:00"},   {3900, "65:00"},  // a clock set back an hour
        {6000, "100:00"}, {-7, "00:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(StaminaTick::countdownText(seconds), text) << seconds;
}

}  // namespace
