// The task game's numbers on their own: carrots per link, the wheel's level bonus, its
// segments, its two draw tables and the turn that brings the drawn segment under the pointer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Random.h"
#include "taskgame/TaskGameRules.h"

namespace {

using namespace TaskGameRules;

// Tiles one to four of a link earn one carrot each and later ones ten, so five tiles give 4 + 10 =
// 14 and six give 4 + 20 = 24. In the last seconds the first four lose their low price: three
// tiles give 30, six give 60.
TEST(TaskGameRules, ALinkEarnsOneForEachOfItsFirstFourTilesAndTenForTheRest) {
    struct Case {
        int tiles;
        bool finalSeconds;
        int carrots;
    } cases[] = {{3, false, 3},  {4, false, 4}, {5, false, 14},
                 {6, false, 24}, {3, true, 30}, {6, true, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(linkCarrots(c.tiles, c.finalSeconds), c.carrots)
            << c.tiles << (c.finalSeconds ? " in the last seconds" : "");
    // The picture follows the worth: the fifth tile on carries the bonus carrot.
    EXPECT_TRUE(plainCarrot(3, false));
    // The index counts from zero, so 3 is the fourth tile, still plain, and 4 is the fifth, the
    // first one worth ten.
    EXPECT_FALSE(plainCarrot(4, false));
    EXPECT_FALSE(plainCarrot(0, true));
}

// A rate of the level plus 0.2 percent fits each row: 57 at level 1 is 0.684 and gives 0, 250 at
// level 10 is 25.5 and gives 25. Rounding would turn these into 1 and 26, so these two rows are
// the ones that catch it.
TEST(TaskGameRules, TheLevelBonusIsTruncatedNotRounded) {
    struct Case {
        int carrots, level, bonus;
    } cases[] = {{100, 3, 3}, {57, 1, 0}, {1123, 1, 13}, {250, 10, 25}, {0, 30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(levelBonus(c.carrots, c.level), c.bonus) << c.carrots << " at " << c.level;
}

// Each degree is marked with the segment that claims it. A mark already set means two arcs
// overlap, and a -1 left at the end means a gap.
TEST(TaskGameRules, TheTenSegmentsCoverTheWheelOnceWithSegmentThreeAcrossZero) {
    std::array<int, 360> owner{};
    owner.fill(-1);
    for (int k = 0; k < kSegments; ++k) {
        const Arc a = segmentArc(k);
        ASSERT_LT(a.lower, a.upper) << k;
        // Arcs are half open: upper belongs to the next arc. The bounds must stay within 0 to 360
        // because the degrees index the array directly.
        for (int deg = a.lower; deg < a.upper; ++deg) {
            EXPECT_EQ(owner[static_cast<std::size_t>(deg)], -1) << deg << " twice";
            owner[static_cast<std::size_t>(deg)] = k;
        }
    }
    for (int deg = 0; deg < 360; ++deg) EXPECT_NE(owner[static_cast<std::size_t>(deg)], -1) << deg;
    EXPECT_EQ(segmentArc(0).lower, 240);
    EXPECT_EQ(segmentArc(3).lower, 0);
    EXPECT_EQ(segmentArc(3).upper, 24);
}

// Each table is checked twice, first exactly by feeding it every roll, then through the random
// generator, which also shows that the average payout matches the shares. Each share list must add
// up to 100.
TEST(TaskGameRules, TheDrawTablesGiveEachSegmentItsShareOverManySeededDraws) {
    // Shares in percent: r = 0..99, the free table's segment 0 takes 0..10.
    const std::array<int, kSegments> freeShare{11, 10, 10, 10, 10, 10, 10, 10, 10, 9};
    const std::array<int, kSegments> paidShare{6, 5, 5, 5, 8, 8, 9, 15, 15, 24};
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "free");
        std::array<int, kSegments> exact{};
        // Every roll from 0 to 99 is used once, so the counts are the percentages themselves and
        // need no tolerance.
        for (int r = 0; r < 100; ++r)
            ++exact[static_cast<std::size_t>(paid ? paidSegment(r) : freeSegment(r))];
        EXPECT_EQ(exact, paid ? paidShare : freeShare);

        // The fixed seed repeats the same draws on each run, so the tolerances below cannot fail
        // by chance from one run to the next.
        engine::Random random(11);
        constexpr int kDraws = 20000;
        std::array<int, kSegments> drawn{};
        double paidOut = 0;
        for (int i = 0; i < kDraws; ++i) {
            const int r = random.below(100);
            const int k = paid ? paidSegment(r) : freeSegment(r);
            ++drawn[static_cast<std::size_t>(k)];
            paidOut += payout(k, paid);
        }
        const auto& share = paid ? paidShare : freeShare;
        double expected = 0;
        for (int k = 0; k < kSegments; ++k) {
            EXPECT_NEAR(drawn[static_cast<std::size_t>(k)] * 100.0 / kDraws,
                        share[static_cast<std::size_t>(k)], 1.0)
                << "segment " << k;
            expected += share[static_cast<std::size_t>(k)] / 100.0 * payout(k, paid);
        }
        EXPECT_NEAR(paidOut / kDraws, expected, 0.05);
    }
    // The paid spin is worth one more on every segment.
    EXPECT_EQ(payout(9, false), 5);
    EXPECT_EQ(payout(9, true), 6);
}

// The target is lower + 5 plus a roll below the arc's width less 5. Segment 3 spans 0 to 24, so
// the roll is 0 to 18 and the target 5 to 23. The margin is kept at the lower edge only; at the
// upper edge the target may be the last degree.
TEST(TaskGameRules, EveryTargetLiesFiveDegreesInsideItsSegment) {
    for (int k = 0; k < kSegments; ++k) {
        const Arc a = segmentArc(k);
        const int span = a.upper - a.lower - 5;
        for (int roll = 0; roll < span; ++roll) {
            // The roll is passed in as a function, so the test can try every value and also check
            // the limit that targetAngle asks for.
            const int t = targetAngle(k, [roll, span](int n) {
                EXPECT_EQ(n, span);
                return roll;
            });
            EXPECT_GE(t, a.lower + 5) << k;
            EXPECT_LT(t, a.upper) << k;
        }
    }
    EXPECT_EQ(targetAngle(3, [](int) { return 0; }), 5);
    EXPECT_EQ(targetAngle(3, [](int n) { return n - 1; }), 23);
}

// The steps must add up to previous - target, modulo 360, with at least three full turns. From 5
// to 250 that is -245, or 115, so the shortest turn allowed is 1080 + 115 = 1195 degrees.
TEST(TaskGameRules, TheTurnStopsWithTheTargetUnderThePointerAndTicksSlowerAtBothEnds) {
    struct Case {
        int previous, target;
    } cases[] = {{0, 5}, {5, 250}, {250, 359}, {100, 96}, {0, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::vector<TurnStep> plan = turnPlan(c.previous, c.target);
        ASSERT_EQ(plan.size(), 8u);
        double turned = 0;
        for (const TurnStep& s : plan) {
            EXPECT_GT(s.seconds, 0);
            // A step may turn by nothing, but it must still take some time.
            EXPECT_GE(s.degrees, 0);
            turned += s.degrees;
        }
        // The wheel stood at -previous; it stops at -target, so the target is at the top.
        const double stop = std::fmod(-c.previous + turned + c.target, 360.0);
        EXPECT_NEAR(std::fmod(stop + 360.0, 360.0), 0, 1e-3);
        EXPECT_GE(turned, 1080);
        const float ticks[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
        for (std::size_t i = 0; i < plan.size(); ++i)
            EXPECT_NEAR(plan[i].tickInterval, ticks[i], 1e-5) << i;
        // The creep onto the target goes at 45 degrees every half second.
        EXPECT_NEAR(plan.back().seconds, plan.back().degrees / 45.0f * 0.5f, 1e-4);
        // At the creep's speed 90 degrees take one second, so this also limits how long the last
        // step can last.
        EXPECT_LE(plan.back().degrees, 90.0f);
    }
}

}  // namespace
