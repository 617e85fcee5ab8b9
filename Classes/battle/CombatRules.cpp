/*
 * Computes the outcome of hits, bullets, healing and fusion from plain arguments and returns it;
 * the caller applies it, as no hit points are stored here. meleeOnPet builds on hit() and adds the
 * shield, potion and prompt decisions. Random choices use the generator passed in, and damage and
 * stats are cut to whole numbers toward zero.
 */
#include "battle/CombatRules.h"

#include <cmath>
#include <cstdlib>

#include "engine/Random.h"

int CombatRules::meleeDamage(const MeleeOnMonster& m) {
    if (!meleeHurts(m.monsterIndex)) return 0;
    int d = m.attack;
    // Cut before the tripling: an attack of 15 becomes 19 and then 57, not 58. The sprint below
    // replaces this result instead of scaling it.
    if (m.attackBuff) d = static_cast<int>(d * 1.3);
    if (m.superAttack) d *= 3;
    // The sprint fells every monster it reaches in one hit and barely scratches the rest.
    if (m.sprintRunning) d = m.monsterIndex < m.sprintLimit ? m.monsterMaxHp : 1;
    return d;
}

int CombatRules::bulletDamage(int tileAttack, bool elementSuperMode, bool teachKillingBullet,
                              int monsterHp) {
    if (teachKillingBullet) return monsterHp;
    int b = tileAttack;
    if (elementSuperMode) b = static_cast<int>(b * 1.3);
    return b;
}

int CombatRules::bulletBudget(int monsterHp, int tileAttack, bool teachKillingBullet) {
    if (teachKillingBullet) return 1;
    // An attack below 1 counts as 1, which keeps the division below from dividing by zero.
    const int a = tileAttack < 1 ? 1 : tileAttack;
    if (monsterHp <= a) return 1;
    // Rounds up: 100 hit points against an attack of 30 need 129 / 30 = 4 bullets.
    return (monsterHp + a - 1) / a;
}

CombatRules::Hit CombatRules::hit(int hp, int damage) {
    Hit h;
    if (damage >= hp) {
        h.falls = true;
        // Damage 50 on 20 hit points leaves 30 over. Negative hit points count as 0, so they do
        // not swell the excess.
        h.excess = damage - (hp > 0 ? hp : 0);
    } else {
        h.hpAfter = hp - damage;
    }
    return h;
}

CombatRules::PetHit CombatRules::meleeOnPet(int hp, int maxHp, int attack, bool shield,
                                            bool potionPending, int frontPet, int promptedPet) {
    PetHit r;
    if (shield) {
        r.shieldUsed = true;
        r.hit.hpAfter = hp;
        return r;
    }
    r.hit = hit(hp, attack);
    // A pet that falls gets neither potion nor prompt, and a maximum of 0 never reaches the
    // division.
    if (r.hit.falls || maxHp <= 0) return r;
    const double ratio = static_cast<double>(r.hit.hpAfter) / maxHp;
    r.releasePotion = potionPending && ratio <= 0.5;
    // The prompt is held back while the front pet is the one already prompted for.
    r.lowHpPrompt = ratio <= 0.3 && frontPet != promptedPet;
    return r;
}

int CombatRules::heal(int hp, int maxHp) {
    if (hp >= maxHp) return hp;
    const double h = maxHp * 0.5;
    // With a maximum of 101, half is 50.5: 60 hit points lack 41 and fill up, while 30 lack 71 and
    // rise to 80.
    if (maxHp - hp < h) return maxHp;
    return static_cast<int>(hp + h);
}

CombatRules::Stats CombatRules::fused(int attack, int hp, int fusionLevel) {
    // Level 0 already adds 10% attack and 3% hit points; level 2 adds 30% and 7%.
    const double f = fusionLevel;
    return {static_cast<int>(attack * (1 + 0.1 + 0.1 * f)),
            static_cast<int>(hp * (1 + 0.03 + 0.02 * f))};
}

std::array<int, 3> CombatRules::packTeam(int slot0, int slot1, int slot2) {
    std::array<int, 3> out{{-1, -1, -1}};
    int n = 0;
    for (int id : {slot0, slot1, slot2})
        if (id != 0 && id != -1) out[n++] = id;
    return out;
}

int CombatRules::bulletSteps(float dx, float dy, engine::Random& random) {
    // Each offset loses its fraction first, so 99.9 straight across counts as 99 and falls in the
    // nearest band.
    const int ix = static_cast<int>(std::fabs(dx));
    const int iy = static_cast<int>(std::fabs(dy));
    const double d = std::sqrt(static_cast<double>(ix) * ix + static_cast<double>(iy) * iy);
    if (d < 100) return 2 + random.below(3);
    if (d < 200) return 4 + random.below(4);
    return 5 + random.below(5);
}

CombatRules::Farewell CombatRules::farewell(int talent) {
    switch (talent) {
        case 12:
            return {1, 5, 0};
        case 13:
            return {2, 5, 0};
        case 14:
            return {3, 5, 0};
        case 15:
            return {2, 7, 1};
        default:
            return {};
    }
}

float CombatRules::fellingX(float width, engine::Random& random) {
    const int quarter = static_cast<int>(std::floor(width / 4));
    // The draw is taken off five sixths of the width: a width of 720 starts from 600 and passes
    // 180 to the generator.
    return width - width / 6 - static_cast<float>(random.below(quarter));
}
