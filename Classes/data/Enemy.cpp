/*
 * Computes creature stats from base values and per-level growth, with separate formulas for
 * monsters and pets. Capturing runs the monster formulas backwards to recover the base values,
 * then builds a new level-1 record from them. The forward and backward formulas must therefore
 * change together.
 */
#include "data/Enemy.h"

#include <climits>
#include <cstdint>

namespace {

// Saturates instead of wrapping, so callers do their sums in 64 bits and narrow only here.
int clampInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

Enemy::Enemy(int id_, int lv_, int hp_, int hpPerLevel_, int attack_, int attackPerLevel_,
             int attackInterval_, int skillKind_, int talent_, int rarity_,
             std::string monsterInfo_, std::string petInfo_, std::string name_, int killScore_,
             int clearBonus_, bool isShow_)
    : id(id_),
      lv(lv_),
      hp(hp_),
      hpPerLevel(hpPerLevel_),
      attack(attack_),
      attackPerLevel(attackPerLevel_),
      attackInterval(attackInterval_),
      skillKind(skillKind_),
      talent(talent_),
      rarity(rarity_),
      monsterInfo(std::move(monsterInfo_)),
      petInfo(std::move(petInfo_)),
      name(std::move(name_)),
      killScore(killScore_),
      clearBonus(clearBonus_),
      isShow(isShow_) {}

// The chance does not rise steadily with the id: 14 gives 20, but 15 to 17 drop back to 15.
int Enemy::getEPetS(int id) {
    if (id >= 11 && id <= 13) return 10;
    if (id == 14) return 20;
    if (id >= 15 && id <= 17) return 15;
    if (id >= 18 && id <= 21) return 20;
    if (id >= 22 && id <= 24) return 25;
    if (id >= 25 && id <= 27) return 30;
    if (id >= 28 && id <= 30) return 35;
    if (id >= 36 && id <= 38) return 40;
    return 0;  // 31..35 only charge; anything else is no monster
}

int Enemy::monsterHP(int baseHP, int hpUp, int k) {
    int64_t kk = static_cast<int64_t>(k) * k;
    // Growth is quadratic and starts below the base: with baseHP 100 and hpUp 10, k = 0 gives 40
    // and k = 3 gives 100 + 10 * (9 - 6) = 130.
    int64_t hp = static_cast<int64_t>(baseHP) + static_cast<int64_t>(hpUp) * (kk - 6);
    // A monster must be hittable at least once; a table whose early rows dip below zero still
    // gives a monster that falls to the first bullet.
    return hp < 1 ? 1 : clampInt(hp);
}

int Enemy::monsterAttack(int baseAttack, int attackUp, int k) {
    // With baseAttack 20, attackUp 5 and k = 3 this is 2 * (20 + 5 * 4) = 80.
    return clampInt(2 *
                    (static_cast<int64_t>(baseAttack) + static_cast<int64_t>(attackUp) * (k + 1)));
}

int Enemy::petHP(int baseHP, int hpUp, int lv) {
    // Linear, unlike monsterHP: level 1 is the base itself, and each further level adds hpUp once,
    // in step with setHPNumber.
    return clampInt(static_cast<int64_t>(baseHP) + static_cast<int64_t>(hpUp) * (lv - 1));
}

int Enemy::petAttack(int baseAttack, int attackUp, int lv) {
    return clampInt(static_cast<int64_t>(baseAttack) + static_cast<int64_t>(attackUp) * (lv - 1));
}

int Enemy::baseHPOfMonster(int lv, int hp, int hpPerLevel) {
    int64_t a1 = static_cast<int64_t>(lv) - 1;
    // Undoes monsterHP with k = lv - 1: level 4 with 130 points and growth 10 gives 130 + 10 * (6
    // - 9) = 100. A value that monsterHP raised to 1 does not lead back to its base.
    return clampInt(static_cast<int64_t>(hp) + static_cast<int64_t>(hpPerLevel) * (6 - a1 * a1));
}

int Enemy::baseAttackOfMonster(int lv, int attack, int attackPerLevel) {
    // Undoes monsterAttack, halving before the growth is taken off: 80 / 2 - 4 * 5 = 20.
    return clampInt(static_cast<int64_t>(attack) / 2 - static_cast<int64_t>(lv) * attackPerLevel);
}

engine::RefPtr<Enemy> Enemy::capturedFrom(const Enemy& m) {
    return make(m.id, 1, baseHPOfMonster(m.lv, m.hp, m.hpPerLevel), m.hpPerLevel,
                baseAttackOfMonster(m.lv, m.attack, m.attackPerLevel), m.attackPerLevel,
                m.attackInterval, m.skillKind, m.talent, m.rarity, m.monsterInfo, m.petInfo, m.name,
                m.killScore, m.clearBonus, true);
}
