/*
 * Turns a battle's score, carrots and defeated monsters into experience, levels, coins and a final
 * score, and steps the labels that count towards such values. No state is kept: results depend on
 * the arguments alone. Score and coin sums go through BattleRules::addScore, while addExp widens
 * to 64 bits itself.
 */
#include "battle/SettlementRules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "battle/BattleRules.h"

namespace SettlementRules {

// Level 1 needs 10, level 2 needs 110, level 3 needs 210. The level must be at least 1, since 0
// would give -90.
int expNeeded(int level) { return (level - 1) * 100 + 10; }

int experienceGain(int battleScore) {
    // The cast drops the fraction: 90000 gives 13.5 and so 13, while 5000 gives 0.75, which
    // becomes 0 and is raised to 1.
    const int g = static_cast<int>(static_cast<double>(battleScore) * 0.00015);
    return std::max(1, g);
}

int levelBonus(int battleScore, int level) {
    const double s = battleScore;
    double b = static_cast<double>(static_cast<int64_t>(s * ((0.5 * level + 0.1) * 0.01)));
    // The second share is added to an already truncated first one. At level 60 a score of 1015
    // gives 305, then 305 + 304.5, cut to 609.
    if (level >= 60) b = static_cast<double>(static_cast<int64_t>(b + 0.3 * s));
    return static_cast<int>(std::min<double>(b, INT_MAX));
}

float bonusStartY(float pictureTop, float stripHeight, float labelHeight) {
    // In a strip of 100 with a label of 20, the centre may start at 60 at most. In a strip too low
    // for the rise, the lower limit of half a label wins.
    const float highest = stripHeight - kBonusRise - labelHeight / 2;
    return std::max(labelHeight / 2, std::min(pictureTop + 20, highest));
}

int monsterBonus(const std::vector<int>& clearBonuses, int defeated) {
    int sum = 0;
    // A negative count means none, and a count beyond the list stops at its end.
    const int n = std::min<int>(std::max(0, defeated), static_cast<int>(clearBonuses.size()));
    for (int i = 0; i < n; ++i) sum += clearBonuses[i];
    return sum;
}

int carrotCoinsAfter(int carrotCoins, int battleCarrots) {
    // A purse at the largest int stays there rather than wrapping to a debt.
    return BattleRules::addScore(carrotCoins, battleCarrots);
}

ExpResult addExp(int level, int exp, int gain) {
    ExpResult r{level, exp, 0};
    int64_t x = static_cast<int64_t>(exp) + gain;
    const int need = expNeeded(level);
    if (x < need) {
        r.exp = static_cast<int>(x);
        return r;
    }
    // Exactly full moves up with 1 experience, not 0: level 1 with 0 + 10 becomes level 2 with 1.
    if (x == need) {
        r.level = level + 1;
        r.exp = 1;
        r.levelsGained = 1;
        return r;
    }
    int n = 0;
    // Each bar is paid off at its own price. Level 1 with 125 pays 10, then 110, and ends at level
    // 3 with 5.
    while (x - expNeeded(level + n) >= 0) {
        x -= expNeeded(level + n);
        ++n;
    }
    r.level = level + n;
    r.levelsGained = n;
    // Filling a later bar exactly leaves 0, which is raised to 1: 120 at level 1 gives level 3
    // with 1.
    r.exp = std::max<int>(1, static_cast<int>(x));
    return r;
}

float barFraction(int level, int exp) {
    const float need = static_cast<float>(expNeeded(level));
    const float shown = exp == 0 ? need / 100.0f : static_cast<float>(exp);
    return std::min(0.99f, shown / need);
}

int finalScore(int battleScore, int levelBonus, int monsterBonus) {
    return BattleRules::addScore(BattleRules::addScore(battleScore, levelBonus), monsterBonus);
}

int countTowardsTenth(int shown, int target) {
    const int gap = target - shown;
    // A gap of 10 or more moves by at least 1, so the label cannot stall: 0 towards 95 goes to 9,
    // then 17. A target below the shown value is taken at once.
    if (gap >= 10) return shown + gap / 10;
    return target;
}

int countTowardsThird(int shown, int target) {
    const int gap = target - shown;
    // A gap of 3 still moves by 1; after that the rest is taken in one go.
    if (gap > 2) return shown + gap / 3;
    return target;
}

}  // namespace SettlementRules
