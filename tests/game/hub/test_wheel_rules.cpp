// The lucky wheel's rules: the draw by weight, the shuffled ring and what its slots show, the
// spin button's choices and the highlight's walk that must stop on the drawn slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Random.h"
#include "hub/WheelRules.h"

namespace {

using Ring = WheelRules::Ring;

// A prize owns the rolls from the sum of the weights before it up to one below the sum that
// includes it. Prize 1 weighs 700 and owns 0 to 699, prize 2 owns 700 to 1399. The last band ends
// at 9999, so the weights add up to 10000.
TEST(WheelDraw, EachPrizeOwnsItsCumulativeWeightBand) {
    // The last roll of each band and the first of the next.
    const std::pair<int, int> edges[] = {
        {0, 1},     {699, 1},   {700, 2},   {1399, 2},  {1400, 3},  {1699, 3},  {1700, 4},
        {1799, 4},  {1800, 5},  {2499, 5},  {2500, 6},  {3199, 6},  {3200, 7},  {3899, 7},
        {3900, 8},  {5999, 8},  {6000, 9},  {6999, 9},  {7000, 10}, {7999, 10}, {8000, 11},
        {8599, 11}, {8600, 12}, {9099, 12}, {9100, 13}, {9399, 13}, {9400, 14}, {9699, 14},
        {9700, 15}, {9899, 15}, {9900, 16}, {9999, 16},
    };
    for (auto [r, id] : edges) EXPECT_EQ(WheelRules::drawPrize(r), id) << "roll " << r;
}

TEST(WheelDraw, ManySeededDrawsFollowTheWeights) {
    // The fixed seed gives the same draws on every run, so a failure points to the rules and not
    // to chance.
    engine::Random random(20261231);
    constexpr int kDraws = 200000;
    // Prize ids start at 1, hence one extra place; index 0 stays unused.
    std::vector<int> seen(WheelRules::kSlots + 1, 0);
    for (int i = 0; i < kDraws; ++i)
        ++seen[static_cast<size_t>(WheelRules::drawPrize(random.below(WheelRules::kWeightTotal)))];
    for (const auto& p : WheelRules::kPrizes) {
        const double expected = kDraws * p.weight / double(WheelRules::kWeightTotal);
        // Five standard deviations of a binomial count: a wrong weight of even 100 is caught.
        const double sigma =
            std::sqrt(expected * (1 - p.weight / double(WheelRules::kWeightTotal)));
        // For a weight of 100 the expected count is 2000 and sigma about 44, so up to some 222 off
        // is accepted. A weight wrong by 100 would shift the count by 2000.
        EXPECT_NEAR(seen[static_cast<size_t>(p.id)], expected, 5 * sigma) << "prize " << p.id;
    }
}

TEST(WheelRing, AShuffleHoldsEveryPrizeOnceAndPlacesThemEvenly) {
    engine::Random random(5);
    auto roll = [&random](int n) { return random.below(n); };
    constexpr int kShuffles = 16000;
    std::vector<int> firstSlotOf(WheelRules::kSlots + 1, 0);
    for (int i = 0; i < kShuffles; ++i) {
        Ring ring = WheelRules::shuffle(roll);
        // Has to be counted before the sort below, which destroys the order. After the sort a
        // complete ring reads 1 to 16, so a lost or doubled prize shows at once.
        ++firstSlotOf[static_cast<size_t>(ring[0])];
        std::sort(ring.begin(), ring.end());
        for (int s = 0; s < WheelRules::kSlots; ++s)
            ASSERT_EQ(ring[static_cast<size_t>(s)], s + 1) << "shuffle " << i;
    }
    // Each prize should open the ring in 1000 of the 16000 shuffles. The standard deviation is
    // about 31, so five of them allow 155 either way.
    for (int id = 1; id <= WheelRules::kSlots; ++id)
        EXPECT_NEAR(firstSlotOf[static_cast<size_t>(id)], kShuffles / 16.0, 5 * 31)
            << "prize " << id;
    // A host roll outside the list still gives a whole ring.
    Ring odd = WheelRules::shuffle([](int n) { return n + 3; });
    std::sort(odd.begin(), odd.end());
    EXPECT_EQ(odd[0], 1);
    EXPECT_EQ(odd[15], 16);
}

TEST(WheelRing, SlotsShowPropsByRingOrderAndDiamondsByMode) {
    // Props 1..7 scattered between coins and diamonds.
    const Ring ring = {14, 3, 8, 5, 15, 1, 9, 10, 7, 16, 2, 11, 12, 6, 13, 4};
    struct Case {
        bool free;
        std::array<int, 16> amounts;
    };
    // A prop's amount depends on how many props stand before it in the ring, not on its id: in
    // ring order the seven show 1, 2, 2, 2, 3, 3, 3 when paid and 1, 1, 1, 1, 2, 2, 3 when free.
    // Prizes 14 to 16 change with the mode, for example 300 against 80, while 8 to 13 keep their
    // amounts.
    const Case cases[] = {
        {false, {300, 1, 100, 2, 3000, 2, 300, 600, 2, 30000, 3, 1000, 3000, 3, 6000, 3}},
        {true, {80, 1, 100, 1, 120, 1, 300, 600, 1, 250, 2, 1000, 3000, 2, 6000, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelRules::slotAmounts(ring, c.free), c.amounts) << "free " << c.free;
}

TEST(WheelSpinButton, ShopWhenShortEvenWhileSpinningFreeFromTenRounds) {
    using P = WheelRules::Press;
    struct Case {
        int diamonds, round;
        bool spinning;
        P press;
    };
    // The order of the checks matters: too few diamonds before round 10 leads to the shop even
    // during a spin, and a spin under way blocks both paid and free presses. 50 diamonds are just
    // enough.
    const Case cases[] = {
        {49, 9, false, P::ToDiamondShop}, {49, 9, true, P::ToDiamondShop}, {50, 9, false, P::Paid},
        {50, 9, true, P::Ignored},        {0, 10, false, P::Free},         {0, 25, false, P::Free},
        {0, 10, true, P::Ignored},        {900, 12, false, P::Free},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelRules::press(c.diamonds, c.round, c.spinning), c.press)
            << c.diamonds << " diamonds, round " << c.round << ", spinning " << c.spinning;
    EXPECT_FALSE(WheelRules::freeMode(9));
    EXPECT_TRUE(WheelRules::freeMode(10));
}

struct WalkLog {
    std::vector<WheelRules::Step> steps;  // every call, the granting one last
    int sounds = 0, advances = 0;
};

WalkLog walk(int stepsLeft) {
    WheelRules::Walk w;
    w.stepsLeft = stepsLeft;
    WalkLog log;
    int at = 0;
    // The limit ends a walk that never grants, which the grant check in the test then reports
    // instead of hanging. The longest walk tested takes 192 steps.
    for (int guard = 0; guard < 1000; ++guard) {
        const WheelRules::Step s = WheelRules::advance(w);
        log.steps.push_back(s);
        if (s.grant) break;
        log.sounds += s.sound;
        // The first step lights slot 0, where the highlight already counts as being, so it is no
        // advance. From slot 15 the next one is 0.
        if (s.slot != at) {
            EXPECT_EQ(s.slot, (at + 1) % WheelRules::kSlots) << "the highlight skips no slot";
            ++log.advances;
            at = s.slot;
        }
    }
    return log;
}

TEST(WheelWalk, StopsOnTheDrawnSlotAfterNineToElevenTurns) {
    for (int j : {0, 1, 7, 15}) {
        for (int turns = 0; turns < 3; ++turns) {
            // The second argument counts by its remainder of 3, so 15, 16 and 17 give 0, 1 and 2
            // extra turns. For slot 7 with 2 extra turns that is 7 + 145 + 32 = 184 steps and 183
            // advances, and 183 modulo 16 is 7 again.
            const int steps = WheelRules::stepsFor(j, turns + 3 * 5);
            EXPECT_EQ(steps, j + 145 + 16 * turns);
            const WalkLog log = walk(steps);
            ASSERT_TRUE(log.steps.back().grant);
            EXPECT_EQ(log.advances, 144 + 16 * turns + j) << "slot " << j;
            EXPECT_EQ(log.sounds, steps) << "one sound per step, none while stopping";
            EXPECT_EQ(log.steps.back().slot, j);
            EXPECT_EQ(log.steps[0].slot, 0) << "the first step lights slot 1";
        }
    }
}

TEST(WheelWalk, AcceleratesRunsAFrameASlotThenSlowsAndWaitsAFrameBeforeThePrize) {
    const WalkLog log = walk(WheelRules::stepsFor(3, 1));
    const auto& s = log.steps;
    const std::vector<float> start = {0.8f, 0.7f, 0.5f, 0.4f, 0.3f, 0.1f, 0.05f};
    const std::vector<float> end = {0.05f, 0.1f, 0.3f, 0.4f, 0.5f, 0.7f, 0.0f};
    // Also keeps the unsigned subtraction for tail below from wrapping round on a walk that is too
    // short.
    ASSERT_GT(s.size(), start.size() + end.size() + 1);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_FLOAT_EQ(s[i].wait, start[i]) << i;
    // Before the grant: the six slowing steps, then the stop's frame.
    const size_t tail = s.size() - 1 - end.size();
    for (size_t i = 0; i < end.size(); ++i) EXPECT_FLOAT_EQ(s[tail + i].wait, end[i]) << i;
    EXPECT_FALSE(s[s.size() - 2].sound) << "the stop plays no step sound";
    for (size_t i = start.size(); i < tail; ++i) EXPECT_EQ(s[i].wait, 0.0f) << "running, " << i;
}

}  // namespace
