// What fighters do besides melee and bullets: the monster's skills that spoil tiles (recolour,
// freeze, stone), the super attack and the sprint built from it, the front pet's ready aura,
// the entrance effects and the fusion animation before the battle. The battle owns one; its
// timers and sprites live on the battle's layer.
#pragma once

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class GameLayer;
class GamePet;
class GameTile;
class PetSkillAnimation;

class BattleSkills {
  public:
    explicit BattleSkills(GameLayer& battle) : battle_(battle) {}
    BattleSkills(const BattleSkills&) = delete;
    BattleSkills& operator=(const BattleSkills&) = delete;

    /// The monster's skill on the board (monsters 36..38 cast it twice).
    void castMonsterSkill(GamePet* monster, bool twice);
    /// A tenth clearing's super attack, when one may start now.
    void superAttack();

    /// What a monster's skill kind does to the board: 0 nothing, else a `skillType`.
    static constexpr int kSkillRecolour = 1, kSkillFreeze = 2, kSkillStone = 3;
    static int skillEffectOf(int skillKind);
    /// A random cell that effect `type` may hit (201 draws at most); null when none was found.
    static GameTile* pickSkillTarget(int type);
    /// The monster's skill: a cell that suits `skillKind` is drawn and the skill cast at it.
    void setPetSkill(GamePet* caster, int skillKind);
    /// One call of the double cast (monsters 36..38): two casts of the caster, 1 s apart.
    void setPetSkillTwo();
    /// The cast: `casterBody` swings, a beam grows to `tile`, and effect `type` (1 recolour,
    /// 2 freeze, 3 stone) lands on it 0.4 s after the beam arrives. `casterBody` may be null
    /// (the beam then leaves from the monster's stand point).
    void firePetSkill(int type, engine::Node* casterBody, GameTile* tile);
    /// The beam has arrived: the tile's flash starts (nothing on an empty cell).
    void petSkillOver(engine::Node* projectile, GameTile* tile);
    /// One step of the flash; the landing step applies the effect.
    void SkillAnimation(PetSkillAnimation* flash);
    /// The effect of the skill in flight on `tile`; the flash goes.
    void petSkillTile(PetSkillAnimation* flash, GameTile* tile);

    /// Whether a tenth clearing may start a super attack now.
    bool superAttackAllowed() const;
    /// The super attack: 1.08 s of triple hits on the monster, the melee timers stopped.
    void addSuperAttack();
    void enemyPetUnderFire();
    void removeSuperAttack();
    /// The sprint's next step: another super attack while it reaches, else its end and bonus.
    void chongci();
    /// Points the sprint adds when it ends with `monsterIndex` monsters felled.
    static int sprintBonus(int monsterIndex);

    /// The ready aura under the front pet: created on the first call, then left alone.
    void placeReadyAura();
    /// On: shown and pulsing; off: still and hidden.
    void switchReadyAura(bool on);

    /// A monster's entrance effect at `point` (z `z`), when none is in place.
    void initPetCCEffect(int z, const engine::Vec2& point);
    void removePetCCEffect();
    /// The opening's entrance effects on the first monster and on the front pet.
    void pointAction();
    void pointAction1();
    void removePointAction();
    void removePointAction1();

    /// The fusion animation instead of the pre-battle offer; the offer follows 5.15 s later.
    void showHetiAction();
    void removeHetiAction();

    static constexpr int kSuperShadeTag = 1233, kSuperBannerTag = 1234, kSuperEchoTag = 1235;

    /// The effect of the skill in flight (0 none).
    int skillType() const { return skillType_; }
    GamePet* skillCaster() const { return skillCaster_.get(); }
    int skillRepeat() const { return skillRepeat_; }
    engine::Sprite* readyAura() const { return readyAura_.get(); }
    // Entrance effects in place (GamePetCCEffect) and the fusion animation (HetiActionLayer).
    engine::Node* monsterEntrance() const { return monsterEntrance_.get(); }
    engine::Node* openingEntranceMonster() const { return openingEntranceMonster_.get(); }
    engine::Node* openingEntrancePet() const { return openingEntrancePet_.get(); }
    engine::Node* hetiAction() const { return hetiAction_.get(); }

  private:
    GameLayer& battle_;
    int skillType_ = 0;
    engine::RefPtr<GamePet> skillCaster_;
    int skillRepeat_ = 0;
    engine::RefPtr<engine::Sprite> readyAura_;
    bool readyAuraOn_ = false;
    engine::RefPtr<engine::Node> monsterEntrance_, openingEntranceMonster_, openingEntrancePet_;
    engine::RefPtr<engine::Node> hetiAction_;
};
