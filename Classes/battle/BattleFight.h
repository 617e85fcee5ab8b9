// The fight above the board: the team and the monster line, their melee timers and charges,
// bullets, the falls on both sides, buff tiles, and the pets and stones that leave the board at
// row 0 (BattleFight.cpp the line-ups and timers, BattleFightMelee.cpp, BattleFightFalls.cpp,
// BattleFightBullets.cpp bullets and buffs; the numbers are CombatRules). The battle owns
// one; its timers and sprites live on the battle's layer, and what a fall or a loss means for
// the rest of the battle it hands back through the battle's own operations.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "battle/GameBullet.h"
#include "battle/GamePet.h"
#include "engine/Types.h"

class GameLayer;
class GameLayerMenuUI;
namespace Json {
class Value;
}

class BattleFight {
  public:
    explicit BattleFight(GameLayer& battle) : battle_(battle) {}
    BattleFight(const BattleFight&) = delete;
    BattleFight& operator=(const BattleFight&) = delete;

    /// Where the fighters stand, in the battle layer's space. The display fills it in when it
    /// is there; the defaults keep a battle without one playable.
    struct CombatAnchors {
        engine::Vec2 petStand{80, 372};
        engine::Vec2 monsterStand{240, 372};
        engine::Vec2 standAnchor{0.5f, 0.5f};                 // the bodies' anchor point
        std::array<engine::RefPtr<engine::Node>, 3> heads{};  // team head icons (child tag 100)
        // where the head icons are when there are none
        std::array<engine::Vec2, 3> headPoints{{{30, 440}, {75, 440}, {120, 440}}};
        engine::Vec2 lowHpPoint{80, 420};  // the low-HP prompt
    };
    /// The stand points, head icons and low-HP prompt anchor from the display.
    void anchorTo(const GameLayerMenuUI& hud);
    const CombatAnchors& anchors() const { return anchors_; }
    /// Length of a charge: from the pet's stand point to the monster's.
    float standDistance() const;
    /// Where team head icon `slot` is, in the battle layer's space.
    engine::Vec2 headPoint(int slot) const;

    /// Builds the team from the battle's `petTeam` and the profile's `petList` (fusion pets
    /// when the profile's `fusionOn` is set); the bodies wait hidden.
    void addMyPet();
    /// Builds the line, one per `enemyList` entry; the bodies wait hidden.
    void addEPet();
    /// The first pet and the first monster step onto their stand points.
    void bringFightersIn();
    /// Both melee timers tick every second from now on.
    void startMeleeTimers();
    /// Both melee timers stop (pause, capture, the end of play); a charge under way still
    /// arrives and returns.
    void stopMeleeTimers();
    /// The front pet's melee tick runs again from now (after a capture took its monster).
    void restartPetMeleeTimer();
    /// A monster's charge under way ends where it is (its monster left the field).
    void cancelMonsterCharge();
    /// Every fighter and bullet leaves the layer and every fight timer stops (leaving).
    void removeAllFighters();
    /// The fight's timers stop for a pause, and go on after it.
    void pause();
    void resume();

    /// The pet that fights (null with an empty team).
    GamePet* frontFighter() const;
    /// The monster that fights (null once the line is used up).
    GamePet* currentMonster() const;
    /// Hit points the current monster has left (0 without one).
    int currentMonsterHp() const;
    /// Id of the current monster (0 without one).
    int getEpetId() const;

    /// The monster's one-second melee tick: count, skill draw, charge.
    void AttackEToPet();
    /// The front pet's one-second melee tick.
    void AttackMToPet();
    /// One 0.04-second step of the monster's / the pet's charge.
    void RunEpetAttack();
    void RunMypetAttack();
    /// The monster's charge has arrived: the hit on the pet and the way back.
    void ReturnPoint();
    /// The pet's charge has arrived: the hit on the monster and the way back.
    void ReturnMyPoint();
    /// Applies the monster's melee hit to the front pet.
    void CountMyHp();
    /// Applies the front pet's melee hit to the monster.
    void CountEHp();

    /// One bullet the board asked for from `point` (board space) after `delay` seconds.
    void addZiDan(const engine::Vec2& point, float delay);
    /// One bullet from `point` (board space) at the current monster; nothing without one.
    void launchBullet(const engine::Vec2& point);
    /// Launched by `launchBullet`: the bullet's trail, flight legs and landing.
    void addzidanlizi(GameBullet* bullet);
    void MoveingZidan(GameBullet* bullet);
    void removezidan(GameBullet* bullet);
    /// The hit flash panel over a monster at `point`.
    void initaidadonghua(const engine::Vec2& point);
    /// A bullet or a stone tilts the monster back a little.
    void hitShake(GamePet* monster);

    /// How a monster fell: the rewards differ.
    enum class KillKind { Bullet, Melee, Stone };
    /// The current monster falls: task progress, talent carrots, carrots and score by kind,
    /// the felling, the next monster.
    void monsterFalls(KillKind kind);
    /// The current monster has left the line (felled or captured): the next one stands, and
    /// joins the handbook when no battle had reached it before.
    void passMonster();
    /// A capture took the line's last monster: the line has fallen as by a felling.
    void lineTakenByCapture();
    /// The front pet's talent carrots (talents 1..5).
    void setPetContent(int talent);
    /// A falling pet's talent farewell: bombs on the board (talents 12..15).
    void setPetContent1(int talent);
    /// The felled monster's score number.
    void getPetDeadReward(GamePet* monster);
    /// `count` carrot sprites fly from `point` to the carrot counter.
    void getPetLoboReward(int count, const engine::Vec2& point);
    /// The front pet falls: farewell, flight off the screen, take-over or the loss.
    void petFalls(GamePet* pet);
    /// The next joined pet takes the front.
    void takeOver();
    /// No pet is left: the battle is halted and handed to the defeat handling (deferred while
    /// a tapped special's bullets fly).
    void loseBattle();
    /// A revive's pet side: the front pet back at full strength on its stand point.
    void reviveFrontPet();
    /// The low-HP prompt over the team.
    void initPethpPrompt();

    /// A damage number rising from `point` (nothing for 0).
    void setPetADHpImageAction(const engine::Vec2& point, int amount);
    /// Puts a monster body back on its stand point when no bullet is in flight.
    void setPetEPoint(engine::Node* body);
    /// The idle sway; clears the melee kill; draws the ready effect outside the tutorial.
    void PetAction(engine::Node* body);
    /// A head icon swings for ever (the one in front).
    void swingHead(int slot);

    /// Buff tiles: the holder flies to the front pet, bursts and applies its kind (`point` in
    /// the board's space).
    static constexpr int kBuffHeal = 1, kBuffAttack = 2, kBuffShield = 3;
    /// A cleared HP-potion tile heals the current pet; a shield tile shields it.
    void addPetHp(engine::Node* sprite, float delay);
    void addPetFY(engine::Node* sprite, float delay);
    void addPetGj(engine::Node* sprite, float delay);
    void sendBuff(int kind, const engine::Vec2& point, float delay);
    void applyBuff(int kind, engine::Node* holder);
    void addPetHP();
    void addPetAttack();
    void addPetDe();
    /// The attack buff's one-second countdown.
    void setBuffTime();

    /// A pet tile left the board: pet `petNumber` joins the fight.
    void setMyPetNumber(int petNumber);
    /// A stone left the board at `point` (board space): it flies at the monster and hits.
    void removeMyShitou(const engine::Vec2& point);

    /// The super attack's triple hits are on (the skills start and end it).
    void setSuperAttack(bool on) { superAttackOn_ = on; }
    /// The settlement has shown `n` of the monsters this battle revealed.
    void revealedShown(int n) {
        monstersRevealed_ = n >= monstersRevealed_ ? 0 : monstersRevealed_ - n;
    }

    /// The fight's part of the "battle" report: indices, joins, hit points, bullets in flight.
    void writeCombatReport(Json::Value& out) const;

    /// The picture on a team head icon: the child tagged 100, else its only child.
    static engine::Node* faceOf(engine::Node* head);
    /// A fighter body's size as drawn (its scale taken, its mirroring not).
    static engine::Size bodySize(const engine::Node* body);

    // What the rest of the battle, the report and the tests read of the fight.
    const std::vector<engine::RefPtr<GamePet>>& pets() const { return pets_; }
    const std::vector<engine::RefPtr<GamePet>>& monsters() const { return monsters_; }
    const std::vector<engine::RefPtr<GameBullet>>& bullets() const { return bullets_; }
    struct BulletRequest {
        engine::Vec2 point;
        float delay;
    };
    const std::vector<BulletRequest>& bulletRequests() const { return bulletRequests_; }
    int frontPet() const { return frontPet_; }
    int monsterIndex() const { return monsterIndex_; }
    bool pet2Joined() const { return pet2Joined_; }
    bool pet3Joined() const { return pet3Joined_; }
    bool petCharging() const { return petCharging_; }
    bool monsterCharging() const { return monsterCharging_; }
    int lowHpPromptPet() const { return lowHpPromptPet_; }
    int monstersRevealed() const { return monstersRevealed_; }
    int monstersDefeated() const { return monstersDefeated_; }
    bool meleeKill() const { return meleeKill_; }
    int sprintLimit() const { return sprintLimit_; }
    bool superAttackOn() const { return superAttackOn_; }
    bool lineFallen() const { return lineFallen_; }
    bool defeatHandled() const { return defeatHandled_; }
    int potionsUsed() const { return potionsUsed_; }
    int shieldsUsed() const { return shieldsUsed_; }

    /// A moment of a battle set without playing up to it (tests and tools): only the fields
    /// given change.
    struct Moment {
        std::optional<int> monsterIndex{}, monstersDefeated{}, monstersRevealed{}, sprintLimit{};
        std::optional<bool> petCharging{}, monsterCharging{};
    };
    void placeAt(const Moment& m);

  private:
    // The fight's timers run on the battle's layer under these names: the pause, the falls and
    // the clean-up stop them by name, and tests ask the layer whether they are scheduled.
    static constexpr const char* kMonsterTimer = "AttackEToPet";
    static constexpr const char* kPetTimer = "AttackMToPet";
    static constexpr const char* kMonsterCharge = "RunEpetAttack";
    static constexpr const char* kPetCharge = "RunMypetAttack";
    static constexpr const char* kBuffTimer = "setBuffTime";

    GameLayer& battle_;
    CombatAnchors anchors_;
    std::vector<engine::RefPtr<GamePet>> pets_;
    std::vector<engine::RefPtr<GamePet>> monsters_;
    std::vector<engine::RefPtr<GameBullet>> bullets_;
    std::vector<BulletRequest> bulletRequests_;
    int frontPet_ = 0;
    int monsterIndex_ = 0;
    bool pet2Joined_ = false, pet3Joined_ = false;
    bool petCharging_ = false, monsterCharging_ = false;
    float chargeLeft_ = 0;
    int lowHpPromptPet_ = -1;
    int monstersRevealed_ = 0;
    int monstersDefeated_ = 0;
    bool meleeKill_ = false;
    int sprintLimit_ = 0;
    bool superAttackOn_ = false;
    bool lineFallen_ = false;      // every monster of the line has fallen
    bool combatReported_ = false;  // the fight's fields are in the "battle" report
    bool defeatHandled_ = false;   // the defeat handling has been called for this loss
    int potionsUsed_ = 0, shieldsUsed_ = 0;
};
