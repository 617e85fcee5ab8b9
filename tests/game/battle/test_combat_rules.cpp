// The fight's arithmetic: melee damage and its multipliers, bullet damage and budget, how hits
// land on both sides, heals, fusion strength, flight legs and the skill draw.
#include <gtest/gtest.h>

#include <map>

#include "battle/CombatRules.h"
#include "engine/Random.h"

namespace {

using M = CombatRules::MeleeOnMonster;

// Each row sets only the fields it is about; the others keep the defaults of MeleeOnMonster. The
// buff multiplies by 1.3 and the super attack by 3. The two sprint rows and the cap replace that
// product instead of scaling it.
TEST(CombatRules, MeleeDamageOnTheMonster) {
    struct Case {
        const char* what;
        M m;
        int damage;
    };
    // The sprint deals the monster's full 900 while monsterIndex is below sprintLimit: index 3 of
    // limit 4 falls, index 4 takes 1. From index 20 the damage is 0, whatever the other fields
    // say, so index 21 takes nothing although a limit of 30 would cover it.
    const Case cases[] = {
        {"plain", {.attack = 57}, 57},
        {"attack buff truncates", {.attack = 57, .attackBuff = true}, 74},  // 74.1
        {"super attack triples", {.attack = 57, .superAttack = true}, 171},
        {"buff then triple", {.attack = 57, .attackBuff = true, .superAttack = true}, 222},
        {"sprint fells within its reach",
         {.attack = 57,
          .superAttack = true,
          .sprintRunning = true,
          .monsterIndex = 3,
          .sprintLimit = 4,
          .monsterMaxHp = 900},
         900},
        {"sprint past its reach scratches",
         {.attack = 57,
          .sprintRunning = true,
          .monsterIndex = 4,
          .sprintLimit = 4,
          .monsterMaxHp = 900},
         1},
        {"19th felled still hurts", {.attack = 57, .monsterIndex = 19}, 57},
        {"cap at 20", {.attack = 57, .monsterIndex = 20}, 0},
        {"cap beats the sprint",
         {.attack = 57,
          .sprintRunning = true,
          .monsterIndex = 21,
          .sprintLimit = 30,
          .monsterMaxHp = 900},
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(CombatRules::meleeDamage(c.m), c.damage) << c.what;
    // The same boundary asked directly: 19 is the last index that melee can hurt.
    EXPECT_TRUE(CombatRules::meleeHurts(19));
    EXPECT_FALSE(CombatRules::meleeHurts(20));
}

// The arguments are attack, buff, tutorial flag and the monster's hp. With the tutorial flag the
// damage is exactly that hp, whether it is above the attack (500 against 45) or below it (3
// against 45).
TEST(CombatRules, BulletDamageAndBudget) {
    EXPECT_EQ(CombatRules::bulletDamage(45, false, false, 500), 45);
    EXPECT_EQ(CombatRules::bulletDamage(45, true, false, 500), 58);  // 58.5 truncated
    EXPECT_EQ(CombatRules::bulletDamage(45, true, true, 500), 500);  // the tutorial's killing shot
    EXPECT_EQ(CombatRules::bulletDamage(45, false, true, 3), 3);

    struct Case {
        int hp, attack;
        bool teach;
        int budget;
    };
    // The budget is hp divided by attack, rounded up: 101 / 10 needs 11 bullets. It does not drop
    // below 1, not even at 0 hp, and the tutorial asks for one bullet whatever the hp.
    const Case cases[] = {
        {100, 10, false, 10}, {101, 10, false, 11}, {10, 10, false, 1}, {3, 10, false, 1},
        {0, 10, false, 1},    {999, 10, true, 1},   {50, 0, false, 50},  // no attack counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombatRules::bulletBudget(c.hp, c.attack, c.teach), c.budget)
            << c.hp << "/" << c.attack;
}

// A fighter falls when the damage is at least its hp. The excess is what the hit had beyond the
// hp, with negative hp counted as 0: at -20 a hit of 5 leaves an excess of 5, not 25. After a fall
// hpAfter is 0.
TEST(CombatRules, AHitOfWhatIsLeftFells) {
    struct Case {
        int hp, damage;
        bool falls;
        int hpAfter, excess;
    };
    const Case cases[] = {
        {100, 99, false, 1, 0},
        {100, 100, true, 0, 0},
        {100, 130, true, 0, 30},
        {-20, 5, true, 0, 5},  // left below zero by an earlier excess: the next hit fells it
    };
    for (const Case& c : cases) {
        const CombatRules::Hit h = CombatRules::hit(c.hp, c.damage);
        EXPECT_EQ(h.falls, c.falls) << c.hp << " - " << c.damage;
        EXPECT_EQ(h.hpAfter, c.hpAfter) << c.hp << " - " << c.damage;
        EXPECT_EQ(h.excess, c.excess) << c.hp << " - " << c.damage;
    }
}

// The arguments are hp, maximum hp, attack, shield, pending potion, front pet and the pet already
// prompted. The first call sends 95 at a pet with 10 hp, which would fell it without the shield.
TEST(CombatRules, MeleeOnThePet) {
    // The shield takes the whole hit and nothing else happens.
    CombatRules::PetHit r = CombatRules::meleeOnPet(10, 100, 95, true, true, 0, -1);
    EXPECT_TRUE(r.shieldUsed);
    EXPECT_FALSE(r.hit.falls);
    EXPECT_EQ(r.hit.hpAfter, 10);
    EXPECT_FALSE(r.releasePotion);
    EXPECT_FALSE(r.lowHpPrompt);

    struct Case {
        const char* what;
        int hp, attack;
        bool potionPending;
        int promptedPet;
        bool falls, potion, prompt;
        int hpAfter;
    };
    // maxHp 100, front pet 1.
    const Case cases[] = {
        {"above half", 100, 49, true, -1, false, false, false, 51},
        {"exactly half releases the potion", 100, 50, true, -1, false, true, false, 50},
        {"half without the prop taken", 100, 50, false, -1, false, false, false, 50},
        {"31 % no prompt", 100, 69, true, -1, false, true, false, 31},
        {"30 % prompts", 100, 70, true, -1, false, true, true, 30},
        {"prompted before for this pet", 100, 70, true, 1, false, true, false, 30},
        {"prompted before for another pet", 100, 70, true, 0, false, true, true, 30},
        {"equal to what is left fells", 40, 40, true, -1, true, false, false, 0},
    };
    // The potion is released at half the maximum or less, and the prompt comes at 30 % or less
    // unless promptedPet is already the front pet. A hit that fells gives neither, although 0 hp
    // lies under both limits.
    for (const Case& c : cases) {
        r = CombatRules::meleeOnPet(c.hp, 100, c.attack, false, c.potionPending, 1, c.promptedPet);
        EXPECT_FALSE(r.shieldUsed) << c.what;
        EXPECT_EQ(r.hit.falls, c.falls) << c.what;
        EXPECT_EQ(r.hit.hpAfter, c.hpAfter) << c.what;
        EXPECT_EQ(r.releasePotion, c.potion) << c.what;
        EXPECT_EQ(r.lowHpPrompt, c.prompt) << c.what;
    }
}

// Heals by half the maximum, caps the sum at the maximum and drops the fraction: 51 + 50 stops at
// 100, and 0 + 3.5 gives 3.
TEST(CombatRules, PotionHealsHalfTheMaximumNeverAboveIt) {
    struct Case {
        int hp, maxHp, after;
    };
    const Case cases[] = {
        {10, 100, 60},  {50, 100, 100},                  // missing exactly half: hp + half
        {51, 100, 100}, {100, 100, 100}, {20, 101, 70},  // 20 + 50.5 truncated
        {0, 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombatRules::heal(c.hp, c.maxHp), c.after) << c.hp << "/" << c.maxHp;
}

// The attack factor is 1.1 plus 0.1 per level, the hp factor 1.03 plus 0.02 per level. Level 3
// gives 1.4 and 1.09, so 33 x 1.4 = 46.2 becomes 46.
TEST(CombatRules, FusionMultipliers) {
    struct Case {
        int level, attack, hp, fusedAttack, fusedHp;
    };
    const Case cases[] = {
        {0, 100, 1000, 110, 1030},  // x 1.1, x 1.03
        {4, 100, 1000, 150, 1110},  // x 1.5, x 1.11
        {8, 100, 1000, 190, 1190},  // x 1.9, x 1.19
        {3, 33, 517, 46, 563},      // 46.2, 563.53: truncated
    };
    for (const Case& c : cases) {
        const CombatRules::Stats s = CombatRules::fused(c.attack, c.hp, c.level);
        EXPECT_EQ(s.attack, c.fusedAttack) << "level " << c.level;
        EXPECT_EQ(s.hp, c.fusedHp) << "level " << c.level;
    }
}

// Both 0 and -1 count as an empty slot. The pets keep their order as they move forward, and the
// slots left over are filled with -1.
TEST(CombatRules, TeamSlotsPackToTheFront) {
    using T = std::array<int, 3>;
    EXPECT_EQ(CombatRules::packTeam(3, 5, 7), (T{3, 5, 7}));
    EXPECT_EQ(CombatRules::packTeam(0, 5, -1), (T{5, -1, -1}));
    EXPECT_EQ(CombatRules::packTeam(-1, 0, 7), (T{7, -1, -1}));
    EXPECT_EQ(CombatRules::packTeam(2, -1, 7), (T{2, 7, -1}));
    EXPECT_EQ(CombatRules::packTeam(0, 0, 0), (T{-1, -1, -1}));
}

TEST(CombatRules, FlightLegsByDistance) {
    struct Case {
        float dx, dy;
        int lo, hi;
    };
    // Both offsets lose their fraction and their sign before the distance is taken, so 79.9 counts
    // as 79 and stays just under 100. The range of legs changes at 100 and again at 200 points,
    // and the upper range starts at exactly 200.
    const Case cases[] = {
        {60, 79.9f, 2, 4},                     // whole points 60, 79: 99.6
        {60, 80, 4, 7},                        // 100
        {-199.9f, 0, 4, 7},                    // 199
        {0, -200, 5, 9},    {150, 150, 5, 9},  // 212
    };
    // The fixed seed makes the draws the same on every run, so a range that shows up once shows up
    // each time.
    engine::Random random(3);
    for (const Case& c : cases) {
        // The map is sorted by key, so its first and last entries are the fewest and the most legs
        // drawn. Its size then shows that no value between them is missing: 5 to 9 must give five
        // keys.
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i) ++seen[CombatRules::bulletSteps(c.dx, c.dy, random)];
        EXPECT_EQ(seen.begin()->first, c.lo) << c.dx << "," << c.dy;
        EXPECT_EQ(seen.rbegin()->first, c.hi) << c.dx << "," << c.dy;
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.dx << "," << c.dy;
    }
}

TEST(CombatRules, SkillDrawAndRewards) {
    // A chance of 0 still casts on a draw of 0; a draw above the chance charges.
    EXPECT_TRUE(CombatRules::castsSkill(0, 0));
    EXPECT_FALSE(CombatRules::castsSkill(1, 0));
    EXPECT_TRUE(CombatRules::castsSkill(40, 40));
    EXPECT_FALSE(CombatRules::castsSkill(41, 40));
    int casts = 0;
    // The skill is cast when the draw is at most the chance, so a chance of 0 still casts on one
    // of the hundred draws.
    for (int r = 0; r < 100; ++r) casts += CombatRules::castsSkill(r, 0);
    EXPECT_EQ(casts, 1);

    EXPECT_EQ(CombatRules::talentCarrots(0), 0);
    EXPECT_EQ(CombatRules::talentCarrots(1), 1);
    EXPECT_EQ(CombatRules::talentCarrots(5), 5);
    EXPECT_EQ(CombatRules::talentCarrots(12), 0);

    struct F {
        int talent, count, kind, lowest;
    };
    // Talents 12 to 14 leave one, two and three tiles of kind 5; talent 15 leaves two of kind 7
    // with the lowest colour at 1. Talent 3 stands for one without a farewell and gets zeros
    // throughout.
    for (const F& f :
         {F{12, 1, 5, 0}, F{13, 2, 5, 0}, F{14, 3, 5, 0}, F{15, 2, 7, 1}, F{3, 0, 0, 0}}) {
        const CombatRules::Farewell w = CombatRules::farewell(f.talent);
        EXPECT_EQ(w.count, f.count) << f.talent;
        EXPECT_EQ(w.kind, f.kind) << f.talent;
        EXPECT_EQ(w.lowestColour, f.lowest) << f.talent;
    }

    // One sprite for each full ten carrots; the rest is dropped, so 29 shows two.
    EXPECT_EQ(CombatRules::carrotSprites(9), 0);
    EXPECT_EQ(CombatRules::carrotSprites(10), 1);
    EXPECT_EQ(CombatRules::carrotSprites(29), 2);

    engine::Random random(11);
    // For a width of 320 the spot lies at most 80 points left of 320 - 53.3 = 266.7. The right end
    // may be reached, the left end (186.7) may not.
    for (int i = 0; i < 200; ++i) {
        const float x = CombatRules::fellingX(320, random);
        EXPECT_LE(x, 320 - 320 / 6.0f);
        EXPECT_GT(x, 320 - 320 / 6.0f - 80);
    }
}

}  // namespace
