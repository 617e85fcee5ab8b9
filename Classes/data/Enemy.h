// One creature kind at one level: a monster of the battle line or one of the player's pets.
// Both come from the same row of the creature table; a captured monster becomes a pet of the
// same id.
#pragma once

#include <string>

#include "engine/Ref.h"

class Enemy : public engine::Ref {
  public:
    Enemy() = default;
    Enemy(int id, int lv, int hp, int hpPerLevel, int attack, int attackPerLevel,
          int attackInterval, int skillKind, int talent, int rarity, std::string monsterInfo,
          std::string petInfo, std::string name, int killScore, int clearBonus, bool isShow);

    /// A new record held by the returned pointer alone.
    template <class... Args>
    static engine::RefPtr<Enemy> make(Args&&... args) {
        engine::RefPtr<Enemy> p(new Enemy(std::forward<Args>(args)...));
        p->release();  // the pointer's reference is the only one
        return p;
    }

    /// One level up of hit points: hp += hpPerLevel.
    void setHPNumber() { hp += hpPerLevel; }
    /// One level up of attack: attack += attackPerLevel.
    void setAttackNumber() { attack += attackPerLevel; }

    /// Percent chance that monster `id` uses its skill instead of a melee charge.
    static int getEPetS(int id);

    /// The level-1 pet that capturing `monster` gives: its base values worked back from the
    /// battle level, every other definition value kept, owned.
    static engine::RefPtr<Enemy> capturedFrom(const Enemy& monster);
    /// Level-1 hit points of a battle monster of level `lv` with `hp` (capture).
    static int baseHPOfMonster(int lv, int hp, int hpPerLevel);
    /// Level-1 attack of a battle monster of level `lv` with `attack` (capture).
    static int baseAttackOfMonster(int lv, int attack, int attackPerLevel);
    /// Battle hit points of definition values at monster position k (level k + 1); at least 1.
    static int monsterHP(int baseHP, int hpUp, int k);
    /// Battle attack of definition values at monster position k (level k + 1).
    static int monsterAttack(int baseAttack, int attackUp, int k);
    /// Pet hit points at level `lv`.
    static int petHP(int baseHP, int hpUp, int lv);
    /// Pet attack at level `lv`.
    static int petAttack(int baseAttack, int attackUp, int lv);

    int id = 0;
    int lv = 0;
    int hp = 0;
    int hpPerLevel = 0;
    int attack = 0;
    int attackPerLevel = 0;
    int attackInterval = 0;
    int skillKind = 0;
    int talent = 0;
    int rarity = 0;
    std::string monsterInfo;
    std::string petInfo;
    std::string name;
    int killScore = 0;
    int clearBonus = 0;
    bool isShow = false;
};
