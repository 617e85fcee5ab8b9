#include <gtest/gtest.h>

#include <climits>

#include "battle/SettlementRules.h"

using namespace SettlementRules;

TEST(SettlementRules, ExperienceCases) {
    struct Case {
        int level, exp, gain;
        int wantLevel, wantExp, wantLevels;
    };
    const Case cases[] = {
        {1, 0, 5, 1, 5, 0},         // below the bar
        {1, 5, 5, 2, 1, 1},         // exactly fills it: one level, EXP 1
        {3, 200, 10, 4, 1, 1},      // need(3) = 210
        {1, 0, 335, 4, 5, 3},       // 10 + 110 + 210 covered, 5 left
        {1, 0, 120, 3, 1, 2},       // two bars exactly: the rest 0 becomes 1
        {1, 0, 11, 2, 1, 1},        // one over the bar: rest 1
        {1, 9, 112, 3, 1, 2},       // 121 = 10 + 110 + 1
        {60, 0, 5900, 60, 5900, 0}  // need(60) = 5910
    };
    for (const Case& c : cases) {
        const ExpResult r = addExp(c.level, c.exp, c.gain);
        EXPECT_EQ(r.level, c.wantLevel) << c.level << "/" << c.exp << "+" << c.gain;
        EXPECT_EQ(r.exp, c.wantExp) << c.level << "/" << c.exp << "+" << c.gain;
        EXPECT_EQ(r.levelsGained, c.wantLevels) << c.level << "/" << c.exp << "+" << c.gain;
    }
}

// The figures fit 0.015 % of the score, truncated: 13334 gives 2.0001, so 2.
TEST(SettlementRules, ExperienceGainHasAFloorOfOne) {
    EXPECT_EQ(experienceGain(0), 1);
    EXPECT_EQ(experienceGain(6666), 1);
    EXPECT_EQ(experienceGain(13334), 2);
    EXPECT_EQ(experienceGain(100100), 15);
}

TEST(SettlementRules, LevelBonusAddsThirtyPercentFromLevelSixty) {
    EXPECT_EQ(levelBonus(10000, 1), 60);     // 0.6 %
    EXPECT_EQ(levelBonus(999, 1), 5);        // truncated
    EXPECT_EQ(levelBonus(10000, 59), 2960);  // 29.6 %, no extra yet
    EXPECT_EQ(levelBonus(10000, 60), 3010 + 3000);
    EXPECT_EQ(levelBonus(0, 80), 0);
}

TEST(SettlementRules, MonsterBonusCountsOnlyTheDefeated) {
    const std::vector<int> bonuses{100, 200, 400};
    EXPECT_EQ(monsterBonus(bonuses, 0), 0);
    EXPECT_EQ(monsterBonus(bonuses, 2), 300);
    EXPECT_EQ(monsterBonus(bonuses, 5), 700);  // never past the battle's monsters
    EXPECT_EQ(finalScore(1000, 6, 300), 1306);
    EXPECT_EQ(carrotCoinsAfter(50, 17), 67);
    EXPECT_EQ(carrotCoinsAfter(INT_MAX - 100, 383), INT_MAX) << "a full purse stays full";
}

// The fraction stays within 0.01 and 0.99. The third is taken of what is left: from 27 to 30 it
// adds 1, while from 28 a third of 2 truncates to 0 and the counter jumps to its target.
TEST(SettlementRules, BarAndCounters) {
    EXPECT_FLOAT_EQ(barFraction(1, 0), 0.01f);
    EXPECT_FLOAT_EQ(barFraction(2, 55), 0.5f);
    EXPECT_FLOAT_EQ(barFraction(1, 10), 0.99f);
    EXPECT_EQ(countTowardsTenth(0, 1000), 100);
    EXPECT_EQ(countTowardsTenth(995, 1000), 1000);
    EXPECT_EQ(countTowardsThird(0, 30), 10);
    EXPECT_EQ(countTowardsThird(28, 30), 30);
    EXPECT_EQ(countTowardsThird(27, 30), 28);
}

TEST(SettlementRules, BonusNumbersRiseInsideTheStrip) {
    // Picture tops of the 70, 75 and 80 point monsters at the strip's 0.7 scale, in the
    // settlement's 98-point strip; the number is 13 points tall at scale 1.5.
    constexpr float kStrip = 98, kLabel = 19.5f;
    for (const float top : {2 + 49.0f, 2 + 52.5f, 2 + 56.0f}) {
        const float start = bonusStartY(top, kStrip, kLabel);
        EXPECT_LE(start + kBonusRise + kLabel / 2, kStrip) << "top " << top;
        EXPECT_GE(start - kLabel / 2, 0) << "top " << top;
    }
    // With room to spare the number keeps its place 20 over the picture.
    EXPECT_FLOAT_EQ(bonusStartY(51, 200, kLabel), 71);
    // A strip too low for the whole rise still starts the number inside it.
    EXPECT_FLOAT_EQ(bonusStartY(51, 30, kLabel), kLabel / 2);
}
