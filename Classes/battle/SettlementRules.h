// The arithmetic of the settlement: what a battle's score, carrots and monsters turn into.
// Plain functions so the panels only show what these decide.
#pragma once

#include <string>
#include <vector>

namespace SettlementRules {

/// Experience a player level needs to fill its bar.
int expNeeded(int level);

/// Experience a battle gives: 0.015 % of the score, never less than 1.
int experienceGain(int battleScore);

/// The level bonus: (0.5 L + 0.1) % of the score, plus 30 % of it from level 60 on.
int levelBonus(int battleScore, int level);

/// The monster bonus: the clearing bonuses of the first `defeated` monsters of the battle.
int monsterBonus(const std::vector<int>& clearBonuses, int defeated);

/// Carrot coins after the battle's carrots are banked.
int carrotCoinsAfter(int carrotCoins, int battleCarrots);

struct ExpResult {
    int level = 1;
    int exp = 0;
    int levelsGained = 0;
};
/// Adds `gain` experience at (`level`, `exp`). Exactly filling the bar gives one level and
/// leaves 1; more fills as many bars as it covers and keeps the rest (at least 1).
ExpResult addExp(int level, int exp, int gain);

/// How full the experience bar is drawn: 0 counts as a hundredth, never quite full.
float barFraction(int level, int exp);

/// The final score the settlement counts to.
int finalScore(int battleScore, int levelBonus, int monsterBonus);

/// Total rise of a monster's bonus number on the settlement strip (20, then 10).
constexpr float kBonusRise = 30;
/// Where a bonus number starts (its centre): 20 over its monster's picture, but low enough
/// that at the top of its rise the whole number (`labelHeight` as drawn) is still inside the
/// strip, whose clipping would cut it in half and whose top edge borders the stamina row.
float bonusStartY(float pictureTop, float stripHeight, float labelHeight);

/// One frame of a counting label that moves by a tenth of the gap while it is 10 or more.
int countTowardsTenth(int shown, int target);
/// One frame of a counting label that moves by a third of the gap, the last 2 at once.
int countTowardsThird(int shown, int target);

}  // namespace SettlementRules
