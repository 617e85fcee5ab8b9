// The fight's numbers as plain arithmetic: melee damage on both sides, bullet damage and
// budget, how a hit lands (fall, excess, the HP-potion release and the low-HP prompt), heals,
// fusion strength, flight legs, the monster's skill draw and the rewards of a fall. The battle
// layer applies these to its fighters and draws the results.
#pragma once

#include <array>

namespace engine {
class Random;
}

class CombatRules {
  public:
    /// From this many monsters felled on, melee no longer hurts the monster.
    static constexpr int kMeleeMonsterCap = 20;
    /// What a stone thrown from the bottom row takes.
    static constexpr int kStoneDamage = 100;
    /// Draws of a random cell before the talent farewell gives up.
    static constexpr int kFarewellDraws = 500;

    /// Everything a front pet's melee hit on the monster depends on.
    struct MeleeOnMonster {
        int attack = 0;              // the front pet's attack
        bool attackBuff = false;     // the attack tile's +30 %
        bool superAttack = false;    // the super attack triples every hit
        bool sprintRunning = false;  // the sprint fells whole monsters
        int monsterIndex = 0;        // monsters felled so far
        int sprintLimit = 0;         // how far the sprint reaches
        int monsterMaxHp = 0;
    };
    /// Whether melee still hurts the monster at `monsterIndex`.
    static bool meleeHurts(int monsterIndex) { return monsterIndex < kMeleeMonsterCap; }
    /// Damage of one melee hit on the monster (0 once melee no longer hurts).
    static int meleeDamage(const MeleeOnMonster& m);

    /// Damage of one landing bullet: the tile attack, x 1.3 in the element tile's super mode;
    /// the tutorial's killing bullet takes whatever the monster has left.
    static int bulletDamage(int tileAttack, bool elementSuperMode, bool teachKillingBullet,
                            int monsterHp);
    /// Bullets one clearing may fire: enough to fell the monster at `tileAttack` each, at
    /// least 1 (and exactly 1 for the tutorial's killing bullet).
    static int bulletBudget(int monsterHp, int tileAttack, bool teachKillingBullet);

    /// A hit of `damage` on `hp` hit points: a hit of at least what is left fells.
    struct Hit {
        bool falls = false;
        int hpAfter = 0;  // 0 when it falls
        int excess = 0;   // damage beyond what was left (melee kills pass it on)
    };
    static Hit hit(int hp, int damage);

    /// What a monster's melee hit does to the front pet.
    struct PetHit {
        bool shieldUsed = false;  // the shield took the hit: nothing else happens
        Hit hit;
        bool releasePotion = false;  // the battle's HP-potion tile drops after the next clearing
        bool lowHpPrompt = false;    // show the low-HP prompt for this pet
    };
    /// `potionPending`: the HP-potion prop was taken and its tile has not dropped yet;
    /// `promptedPet`: the pet the low-HP prompt was last shown for (-1 none).
    static PetHit meleeOnPet(int hp, int maxHp, int attack, bool shield, bool potionPending,
                             int frontPet, int promptedPet);

    /// Hit points after an HP potion: half the maximum back, never above it.
    static int heal(int hp, int maxHp);

    /// Strength of a team pet in a friend fusion of level `fusionLevel` (0..8).
    struct Stats {
        int attack = 0;
        int hp = 0;
    };
    static Stats fused(int attack, int hp, int fusionLevel);

    /// The team slots `Prt0ID`..`Prt2ID` with the empty ones (0, -1) moved behind the others
    /// and set to -1.
    static std::array<int, 3> packTeam(int slot0, int slot1, int slot2);

    /// Flight legs of a bullet launched (dx, dy) points from its target; the whole-point
    /// distance picks the range: below 100 2..4, below 200 4..7, else 5..9.
    static int bulletSteps(float dx, float dy, engine::Random& random);

    /// The monster's timer has reached its count: r (0..99) at or below the skill chance casts
    /// the skill, so even a chance of 0 casts once in 100 draws.
    static bool castsSkill(int r, int skillChance) { return r <= skillChance; }

    /// Carrots a front pet's talent adds when a monster falls (talents 1..5).
    static int talentCarrots(int talent) { return talent >= 1 && talent <= 5 ? talent : 0; }
    /// Tiles a fallen pet's talent turns into bombs: how many and of which kind.
    struct Farewell {
        int count = 0;
        int kind = 0;          // 5 line bomb, 7 colour bomb
        int lowestColour = 0;  // the colours a tile may hold to be picked: lowestColour..4
    };
    static Farewell farewell(int talent);
    /// Carrot sprites a felled monster of level `lv` drops (10 carrots each).
    static int carrotSprites(int lv) { return lv > 0 ? lv / 10 : 0; }
    /// Where a felled monster lands: off the bottom edge, in the right part of a `width`-wide
    /// screen. Looks only: callers draw it from the cosmetic stream.
    static float fellingX(float width, engine::Random& random);

    /// Seconds of a charge step.
    static constexpr float kChargeStep = 0.04f;
    /// Share of the distance a charge covers per step (8 steps).
    static constexpr float kChargeShare = 0.125f;
};
