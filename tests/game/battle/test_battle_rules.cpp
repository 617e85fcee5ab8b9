// The battle's rules without a screen: score table, carrots, number animation, combo timeout,
// combo strip, super-mode clock, countdown steps and the choices made before a battle.
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "battle/BattleRules.h"
#include "battle/SettlementRules.h"

using namespace BattleRules;

namespace {

/// Draws that come from a list, so a test states exactly what the dice said.
struct ScriptedDraws {
    // Used from the front, one value per draw.
    std::deque<int> values;
    int calls = 0;
    // The returned function holds a pointer to this object, so the object must outlive it. Once
    // the list is empty, each draw answers 0 and is still counted in calls, which lets a test
    // notice draws it did not script.
    std::function<int(int)> fn() {
        return [this](int n) {
            ++calls;
            const int v = values.empty() ? 0 : values.front();
            if (!values.empty()) values.pop_front();
            EXPECT_LT(v, n) << "a scripted draw outside the range asked for";
            return v;
        };
    }
};

}  // namespace

TEST(BattleScore, TableOfLinkLengthsAndCombos) {
    struct Row {
        int n;
        std::array<int, 4> byCombo;  // c = 0, 1, 5, 10
    };
    // Each step of the combo adds a tenth of the base score and the fraction is dropped. For a
    // link of 3 the base is 135: combo 1 gives 148.5, stored as 148, combo 5 gives 202.5, stored
    // as 202, and combo 10 doubles it to 270.
    const Row rows[] = {
        {3, {135, 148, 202, 270}},     {4, {346, 380, 519, 692}},      {5, {624, 686, 936, 1248}},
        {7, {1372, 1509, 2058, 2744}}, {10, {2995, 3294, 4492, 5990}},
    };
    const int combos[] = {0, 1, 5, 10};
    for (const Row& r : rows)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(linkScore(r.n, combos[i]), r.byCombo[static_cast<std::size_t>(i)])
                << "n = " << r.n << ", c = " << combos[i];
}

TEST(BattleScore, SinglePrecisionAndDegenerateInput) {
    // In double precision this one comes out a point higher (7787).
    EXPECT_EQ(linkScore(10, 16), 7786);
    // Links shorter than three score nothing, whatever the combo.
    EXPECT_EQ(linkScore(2, 0), 0);
    EXPECT_EQ(linkScore(0, 3), 0);
    // The combo is -1 only before the initial fill; it must not lower a score.
    EXPECT_EQ(linkScore(3, -1), 135);
}

TEST(BattleScore, AMarathonScoreHoldsAtTheLargestIntInsteadOfWrapping) {
    EXPECT_EQ(addScore(1000, 234), 1234);
    // The plain sum would pass INT_MAX, and signed overflow is undefined in C++, so the sum has to
    // be limited before it is formed or be formed in a wider type.
    EXPECT_EQ(addScore(INT_MAX - 5, 310000), INT_MAX);
    EXPECT_EQ(addScore(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(SettlementRules::finalScore(INT_MAX - 10, 6, 300), INT_MAX);
    EXPECT_EQ(SettlementRules::levelBonus(INT_MAX, 400), INT_MAX) << "230 % of the score";
}

TEST(BattleCarrots, TagsByPlaceInTheLinkAndTotals) {
    // The argument is the number of pieces already in the link, so 3 stands for the fourth piece,
    // the first to carry a carrot, and 9 for the tenth, the first to carry a blue one.
    for (int held : {0, 1, 2}) EXPECT_EQ(carrotTagFor(held), 0) << held;
    for (int held : {3, 8}) EXPECT_EQ(carrotTagFor(held), kCarrotTag) << held;
    for (int held : {9, 11}) EXPECT_EQ(carrotTagFor(held), kBlueCarrotTag) << held;
    EXPECT_EQ(carrotValue(kCarrotTag), 1);
    EXPECT_EQ(carrotValue(kBlueCarrotTag), 10);
    // A tag that is neither carrot kind is worth nothing.
    EXPECT_EQ(carrotValue(12345), 0);

    // Pieces four to nine bring 1 each and every piece from the tenth on brings 10. A link of 9
    // gives 6, a link of 10 gives 6 + 10 = 16, and a link of 12 gives 6 + 30 = 36.
    const std::pair<int, int> totals[] = {{3, 0}, {4, 1}, {9, 6}, {10, 16}, {12, 36}};
    for (auto [n, carrots] : totals) EXPECT_EQ(carrotsForLink(n), carrots) << "link of " << n;
}

TEST(BattleCounters, ScoreRollsAFifthPerFrameAndLandsOnTheSixth) {
    int shown = 0;
    std::vector<int> seen;
    for (int frame = 1; frame <= kCounterFrames; ++frame) {
        shown = counterStep(shown, 1000, frame);
        seen.push_back(shown);
    }
    // Each frame adds a fifth of what is still missing, in whole numbers: 0 + 200, then 800 / 5 =
    // 160 makes 360, then 640 / 5 = 128 makes 488. Fifths alone would stop short of the target, so
    // the last frame sets it outright.
    EXPECT_EQ(seen, (std::vector<int>{200, 360, 488, 590, 672, 1000}));
    EXPECT_EQ(counterStep(500, 500, 3), 500);
    // Energy moves by one per call, up or down, and rests once it matches the target.
    EXPECT_EQ(energyStep(4, 7), 5);
    EXPECT_EQ(energyStep(7, 4), 6);
    EXPECT_EQ(energyStep(7, 7), 7);
}

TEST(BattleCombo, SuperAttackOnlyOnEveryTenthClearingAndSevenInTen) {
    // The first argument counts clearings and the second is the draw: 0 to 6 passes, 7 does not.
    EXPECT_TRUE(superAttackDue(10, 0));
    EXPECT_TRUE(superAttackDue(20, 6));
    EXPECT_FALSE(superAttackDue(30, 7));
    for (int n : {1, 9, 11, 19, 21}) EXPECT_FALSE(superAttackDue(n, 0)) << n;
    // Zero is divisible by ten too, so it has to be ruled out separately, or a super attack could
    // come before the first clearing.
    EXPECT_FALSE(superAttackDue(0, 0));
}

TEST(BattleCombo, QuietTimeoutRunsOutOnTheFourthCall) {
    // First call at once after the clearing, then one a second: the call at 3 s ends it.
    QuietTicks q;
    EXPECT_TRUE(q.tick());   // 0 s
    EXPECT_TRUE(q.tick());   // 1 s
    EXPECT_TRUE(q.tick());   // 2 s
    EXPECT_FALSE(q.tick());  // 3 s
    // The count is back at zero after running out, so the same object can time the next quiet
    // spell.
    EXPECT_EQ(q.ticks, 0);
}

TEST(BattleComboStrip, EightQuickClearingsFillItAndAskForSuperMode) {
    ComboStrip strip;
    std::vector<int> lit;
    // Seven steps light up as chainStep 0 to 6. The step is counted from zero, so it stays one
    // behind the number of clearings.
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(strip.advance(), ComboStrip::Step::Lit) << "clearing " << i + 1;
        lit.push_back(strip.chainStep);
    }
    EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "the seventh lights the top row";
    EXPECT_EQ(strip.advance(), ComboStrip::Step::Full) << "the eighth asks for super mode";
    EXPECT_EQ(strip.advance(), ComboStrip::Step::Full) << "and stays full";
    // Full repeats on further clearings until reset() is called; the next clearing then lights
    // step 0 again.
    strip.reset();
    EXPECT_EQ(strip.advance(), ComboStrip::Step::Lit);
    EXPECT_EQ(strip.chainStep, 0);
}

TEST(BattleSuperMode, KindZeroEndsOnItsNinthCallKindOneOnItsTenth) {
    // Takes the clock by value, so counting to its end leaves the caller's clock as it was. The
    // limit of 100 calls keeps a clock that does not end from hanging the test.
    auto callsUntilEnd = [](SuperClock c) {
        int calls = 0;
        while (c.tick(false) != SuperClock::Tick::Ended && calls < 100) ++calls;
        EXPECT_FALSE(c.running());
        // The loop counts only the calls that did not end the mode; the one that did is added
        // here.
        return calls + 1;
    };
    SuperClock chain;
    ASSERT_TRUE(chain.startFromChain());
    EXPECT_EQ(callsUntilEnd(chain), 9);
    SuperClock element;
    element.startFromElement();
    // Kind one starts with its count at 1, yet it lasts one call longer than kind zero.
    EXPECT_EQ(element.ticks, 1);
    EXPECT_EQ(callsUntilEnd(element), 10);
}

TEST(BattleSuperMode, ElementReplacesChainAndChainWaitsForAnyRunningMode) {
    SuperClock c;
    ASSERT_TRUE(c.startFromChain());
    // Five calls are fewer than the nine that end kind zero, so the chain's mode is still running
    // when the element arrives.
    for (int i = 0; i < 5; ++i) c.tick(false);
    EXPECT_TRUE(c.startFromElement()) << "a running kind 0 is replaced";
    EXPECT_FALSE(c.fromChain);
    EXPECT_TRUE(c.fromElement);
    EXPECT_EQ(c.ticks, 1) << "kind 1 starts its own ten ticks";
    EXPECT_FALSE(c.startFromChain()) << "the strip does not start kind 0 during kind 1";
    EXPECT_TRUE(c.fromElement);
}

TEST(BattleSuperMode, PausedCallsCountNothingAndTheTeamsFallEndsAtOnce) {
    SuperClock c;
    c.startFromChain();
    c.tick(false);
    c.tick(false);
    // A paused call reports Paused and leaves the count at 2, so a pause does not use up super
    // mode.
    EXPECT_EQ(c.tick(true), SuperClock::Tick::Paused);
    EXPECT_EQ(c.ticks, 2);
    // finishNow() does not report the end itself. The next tick returns Ended, so the caller's
    // usual handling of an end still runs.
    c.finishNow();
    EXPECT_EQ(c.tick(false), SuperClock::Tick::Ended);
    EXPECT_FALSE(c.running());
}

TEST(BattleSuperMode, GradientWalksBetweenItsBoundsAndBothEndsDrift) {
    GradientCycle g;
    bool endsDiffered = false;
    // The width of the range, 255 - 139 = 116, is no multiple of the step of 20: from 139 five
    // steps reach 239 and a sixth would give 259, which does not fit in a uint8_t. Two hundred
    // steps show that the limits hold when the channels turn round.
    for (int i = 0; i < 200; ++i) {
        g.step();
        for (uint8_t ch : {g.start.r, g.start.g, g.start.b, g.end.r, g.end.g, g.end.b}) {
            ASSERT_GE(ch, 139);
            ASSERT_LE(ch, 255);
        }
        endsDiffered |= !(g.start == g.end);
    }
    EXPECT_TRUE(endsDiffered) << "a flat gradient would not cycle";
    GradientCycle first;
    first.step();
    // The green channel has moved from 139 to 159 while the other two are still at their bounds.
    EXPECT_EQ(first.start, engine::Color3B(255, 159, 139)) << "one channel moves by 20";
}

TEST(BattleCountdown, FourPicturesWithTheirSoundsInOrder) {
    const char* pictures[] = {"donghua3.png", "donghua4.png", "donghua5.png", "donghua6.png"};
    const int sounds[] = {-1, -2, -3, 0};  // Time, Time1, Time2, Time3
    for (int s = 0; s < 4; ++s) {
        EXPECT_STREQ(countdownStep(s).picture, pictures[s]) << s;
        EXPECT_EQ(countdownStep(s).sound, sounds[s]) << s;
    }
}

TEST(BattleSetUp, TeamSlotsPackToTheFront) {
    using T = std::array<int, 3>;
    // Both 0 and -1 mean an empty slot. The pets keep their order, and the slots left over at the
    // back become -1, even where the input had 0: {3, 0, 7} gives {3, 7, -1}.
    const std::pair<T, T> cases[] = {
        {{3, 5, 7}, {3, 5, 7}},  {{-1, 5, 7}, {5, 7, -1}},    {{0, -1, 7}, {7, -1, -1}},
        {{3, 0, 7}, {3, 7, -1}}, {{-1, 0, -1}, {-1, -1, -1}},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(packTeam(in), out);
}

TEST(BattleSetUp, ChosenPropsBecomeBoardFlagsWithChainedTimings) {
    std::array<bool, 8> chosen{};
    chosen[3] = chosen[4] = chosen[6] = true;  // shield, sprint, element
    // A single draw of 2 sets the shield to check 2 + 2 = 4. The sprint and the element follow one
    // check apart, at 5 and 6, so chained props do not fall due at the same check.
    ScriptedDraws d{{2}};
    BoardProps p = planBoardProps(chosen, d.fn());
    EXPECT_TRUE(p.dropShield && p.sprint && p.dropElement);
    EXPECT_EQ(p.shieldAtCheck, 4);
    EXPECT_EQ(p.sprintAtCheck, 5);
    EXPECT_EQ(p.elementAtCheck, 6);
    EXPECT_EQ(d.calls, 1) << "only the first of a chain draws";

    std::array<bool, 8> bundle{};
    // The bundle is one choice that turns on several flags. The draw of 4 puts its sprint at check
    // 2 + 4 = 6.
    bundle[5] = true;
    ScriptedDraws d2{{4}};
    BoardProps b = planBoardProps(bundle, d2.fn());
    EXPECT_TRUE(b.dropColourBomb && b.dropSuperBomb && b.dropHpPotion && b.sprint);
    EXPECT_FALSE(b.dropShield || b.dropElement || b.brush);
    EXPECT_EQ(b.sprintAtCheck, 6);
    EXPECT_FALSE(b.hpPotionAtCheck) << "not due until a pet is hurt";

    std::array<bool, 8> element{};
    element[6] = element[7] = true;
    ScriptedDraws d3{{0}};
    BoardProps e = planBoardProps(element, d3.fn());
    EXPECT_EQ(e.elementAtCheck, 2);
    EXPECT_TRUE(e.brush);
}

TEST(BattleOffer, DrawsSkipTheBundleAndWhatIsBought) {
    std::array<bool, 8> chosen{};
    chosen[5] = true;  // the bundle also covers 0, 1, 2 and 4
    chosen[6] = true;
    // The first six draws all hit something chosen or covered by the bundle, so the seventh, 3, is
    // the first that can be offered.
    ScriptedDraws d{{5, 0, 1, 2, 4, 6, 3}};
    EXPECT_EQ(pickOfferedProp(chosen, d.fn()), 3);
    EXPECT_EQ(d.calls, 7);

    std::array<bool, 8> all{};
    all.fill(true);
    // Eleven values are scripted, one more than may be drawn. With everything bought the search
    // gives up and answers -1, for no offer, instead of drawing for ever.
    ScriptedDraws none{{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2}};
    EXPECT_EQ(pickOfferedProp(all, none.fn()), -1);
    EXPECT_EQ(none.calls, 10) << "at most ten draws";

    EXPECT_EQ(offerPrice(0), 10);
    EXPECT_EQ(offerPrice(4), 40);
    EXPECT_EQ(offerPrice(5), 0);
}

TEST(BattleOffer, TipsPanelsFallThroughWhenShownThreeTimes) {
    EXPECT_EQ(pickTipsPanel(1, {0, 0, 0, 0, 0}), 1);
    // The search starts at the wanted panel and moves on past those already shown three times: 1
    // and 2 are used up, while 3 has been shown only twice.
    EXPECT_EQ(pickTipsPanel(1, {0, 3, 3, 2, 0}), 3);
    EXPECT_EQ(pickTipsPanel(0, {3, 3, 3, 3, 3}), -1);
    EXPECT_EQ(pickTipsPanel(3, {0, 0, 0, 3, 3}), -1) << "the list does not wrap round";
    // The counter's key is the layout's file name without its extension.
    EXPECT_EQ(tipsCounterKey("UIBZbishaji.ccbi"), "UIBZbishaji");
}

TEST(BattleFriends, WhomToBeatAtStart) {
    EXPECT_EQ(friendToBeatAtStart({}), -1);
    EXPECT_EQ(friendToBeatAtStart({0, 0}), -1);
    // Friends with a score of 0 do not count. The answer is the index of the lowest score above
    // zero: 500 at index 1, or 100 at index 2 in the next case.
    EXPECT_EQ(friendToBeatAtStart({900, 500, 0, 0}), 1);
    EXPECT_EQ(friendToBeatAtStart({900, 500, 100}), 2);
}
