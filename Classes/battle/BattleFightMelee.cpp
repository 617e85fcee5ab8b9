// The melee: each side's one-second count, the charge across, the hit and the way back, and
// the small shows around it (damage numbers, the idle sway).
#include "app/GameServices.h"
#include "battle/BattleFight.h"
#include "battle/CombatRules.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/LabelTTF.h"

using namespace engine;

namespace {

// Tagging the sway lets it be stopped by itself, leaving other actions on the same body running.
constexpr int kSwayTag = 7101;

// Stops an earlier sway first, so repeated calls do not stack. The angle 355 is five degrees to
// the other side of upright from 5.
void sway(Node* body) {
    body->stopActionByTag(kSwayTag);
    Action* a = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 5), RotateTo::create(0.5f, 355)));
    a->setTag(kSwayTag);
    body->runAction(a);
}

// The flash where a charge lands, facing the side that was hit; it goes when it has played.
void hitFlash(Node& battle, const Vec2& at, bool flipped) {
    Sprite* flash = Sprite::createWithSpriteFrameName("donghua9.png");
    if (!flash) return;
    flash->setPosition(at);
    if (flipped) flash->setFlippedX(true);
    battle.addChild(flash, 13);
    // Without the animation the still picture stays for 0.15 s, so the flash is removed either
    // way. The cast gives both branches one pointer type.
    Animation* anim = AnimationCache::getInstance()->animationByName("aida");
    flash->runAction(Sequence::create(
        anim ? static_cast<FiniteTimeAction*>(Animate::create(anim)) : DelayTime::create(0.15f),
        RemoveSelf::create(true)));
}

}  // namespace

// ---- Melee ---------------------------------------------------------------------------------

void BattleFight::AttackEToPet() {
    // One step of the monster's count, run as a one-shot timer that each call removes and sets
    // again. The count climbs from -1 to attackInterval and the next call acts: with an interval
    // of 3, four calls raise it to 0, 1, 2, 3 and the fifth attacks.
    UserContent* uc = UserContent::usercontent();
    // Halting or pausing breaks the chain of timers. It does not resume by itself when the flags
    // clear; it takes a new call to this method.
    if (uc->battleHalted || uc->battlePaused) {
        battle_.unschedule(kMonsterTimer);
        return;
    }
    battle_.unschedule(kMonsterTimer);
    GamePet* m = currentMonster();
    if (!m) return;  // the line is used up: nobody is left to charge
    auto rearm = [this] {
        battle_.schedule([this](float) { AttackEToPet(); }, kMonsterTimer, 1.0f);
    };
    if (m->countdown != m->attackInterval) {
        // The flag stays up through the hit and the way back and drops only at the first count
        // afterwards, so the pet cannot set off while the monster is still returning.
        if (m->countdown == -1) monsterCharging_ = false;
        m->countdown += 1;
        rearm();
        return;
    }
    // The roll is made on every call at full count. A monster kept waiting by the pet's charge
    // therefore rolls again each second and may cast a skill meanwhile.
    const int r = GameServices::roll(100);
    if (!CombatRules::castsSkill(r, Enemy::getEPetS(m->id))) {
        if (petCharging_) {
            rearm();  // waits at its full count until the pet is back
            return;
        }
        monsterCharging_ = true;
        m->countdown = -1;
        // Both sides' charges share this one field. That works because each side waits at full
        // count while the other's charging flag is up.
        chargeLeft_ = standDistance();
        Sprite* body = m->body.get();
        body->stopAllActions();
        // Drawn one layer higher during the attack; the last step of ReturnPoint() takes the one
        // off again, so the two must stay paired.
        body->setLocalZOrder(body->getLocalZOrder() + 1);
        body->runAction(RotateTo::create(CombatRules::kChargeStep, 315));
        // No rearm on this path: the count starts again from the end of ReturnPoint(), once the
        // monster is back on its stand.
        battle_.schedule([this](float) { RunEpetAttack(); }, kMonsterCharge,
                         CombatRules::kChargeStep);
        return;
    }
    battle_.castMonsterSkill(m, m->id >= 36 && m->id <= 38);
    // A skill leaves the monster where it stands, so the count restarts at once and
    // monsterCharging_ stays down.
    m->countdown = -1;
    rearm();
}

void BattleFight::AttackMToPet() {
    // The pet's side of AttackEToPet(), with the same count from -1 and the same break on halt or
    // pause, but without a skill roll: at full count it charges or waits for the monster.
    UserContent* uc = UserContent::usercontent();
    if (uc->battleHalted || uc->battlePaused) {
        battle_.unschedule(kPetTimer);
        return;
    }
    battle_.unschedule(kPetTimer);
    GamePet* pet = frontFighter();
    if (!pet || !currentMonster()) return;  // nobody left to fight
    auto rearm = [this] { battle_.schedule([this](float) { AttackMToPet(); }, kPetTimer, 1.0f); };
    if (pet->countdown != pet->attackInterval) {
        // First count after a charge: the pet is home, so the monster may charge again, and the
        // effect switched off at the start of the charge comes back.
        if (pet->countdown == -1) {
            petCharging_ = false;
            battle_.setMyPetEffect(true);
        }
        pet->countdown += 1;
        rearm();
        return;
    }
    if (monsterCharging_) {
        rearm();
        return;
    }
    battle_.setMyPetEffect(false);
    petCharging_ = true;
    pet->countdown = -1;
    chargeLeft_ = standDistance();
    Sprite* body = pet->body.get();
    // Removes only the sway, while the monster's charge clears all of its body's actions. Left
    // running, the sway would fight the lean into the charge.
    body->stopActionByTag(kSwayTag);
    body->runAction(RotateTo::create(CombatRules::kChargeStep, 45));
    body->setLocalZOrder(body->getLocalZOrder() + 1);
    battle_.schedule([this](float) { RunMypetAttack(); }, kPetCharge, CombatRules::kChargeStep);
}

void BattleFight::RunEpetAttack() {
    // One step of the monster's run to the left, repeated by kMonsterCharge. The step is a fixed
    // share of the stand distance, so the number of steps does not depend on how far apart the two
    // stand.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    // Either fighter can be gone between two steps. Clearing the flag here matters, since a raised
    // one would keep the pet waiting at its full count.
    if (!m || !pet) {
        battle_.unschedule(kMonsterCharge);
        monsterCharging_ = false;
        return;
    }
    const float step = standDistance() * CombatRules::kChargeShare;
    Sprite* body = m->body.get();
    body->setPositionX(body->getPositionX() - step);
    chargeLeft_ -= step;
    if (chargeLeft_ > 0) return;
    battle_.unschedule(kMonsterCharge);
    // The last step may overshoot, so the body is set exactly one pet width to the right of the
    // pet, at its own height.
    body->setPosition(pet->body->getPositionX() + bodySize(pet->body.get()).width,
                      body->getPositionY());
    ReturnPoint();
}

void BattleFight::RunMypetAttack() {
    // The mirror of RunEpetAttack(): the pet runs right and is finally set one monster width to
    // the left of the monster.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) {
        battle_.unschedule(kPetCharge);
        petCharging_ = false;
        return;
    }
    const float step = standDistance() * CombatRules::kChargeShare;
    Sprite* body = pet->body.get();
    body->setPositionX(body->getPositionX() + step);
    chargeLeft_ -= step;
    if (chargeLeft_ > 0) return;
    battle_.unschedule(kPetCharge);
    body->setPosition(m->body->getPositionX() - bodySize(m->body.get()).width,
                      body->getPositionY());
    ReturnMyPoint();
}

void BattleFight::ReturnPoint() {
    // Plays the monster's hit on the pet and sends the monster home. The damage falls 0.15 s in,
    // halfway through the pet's recoil, at the moment the monster starts its jump back.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    Sprite* petBody = pet->body.get();
    if (!pet->shield) {
        petBody->stopActionByTag(kSwayTag);
        petBody->runAction(Sequence::create(DelayTime::create(0.05f), RotateTo::create(0.1f, 330),
                                            CallFunc::create([this] { CountMyHp(); }),
                                            DelayTime::create(0.2f), RotateTo::create(0.1f, 0),
                                            CallFuncN::create([this](Node* n) { PetAction(n); })));
    } else {
        // A shield takes the whole hit: CountMyHp() is not called, the pet does not recoil, and
        // the shield is used up by this one blow.
        pet->shield = false;
        pet->setShieldMark(false);
    }

    const Size ps = bodySize(petBody);
    hitFlash(battle_,
             Vec2(petBody->getPositionX() + ps.width / 4, petBody->getPositionY() + ps.height / 2),
             true);

    Sprite* body = m->body.get();
    // The monster is home 0.35 s after the hit and takes up its count 0.1 s later. If the hit lost
    // the battle, battleHalted makes that call to AttackEToPet() return without setting a timer.
    body->runAction(Sequence::create(DelayTime::create(0.15f),
                                     JumpTo::create(0.2f, anchors_.monsterStand, 50, 1),
                                     DelayTime::create(0.1f), CallFuncN::create([this](Node* n) {
                                         n->setLocalZOrder(n->getLocalZOrder() - 1);
                                         setPetEPoint(n);
                                         PetAction(n);
                                         AttackEToPet();
                                     })));
}

void BattleFight::ReturnMyPoint() {
    // Plays the pet's hit on the monster and sends the pet home. The two bodies run separate
    // sequences, so the pet still returns when CountEHp() fells the monster and its recoil is cut
    // short.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    UserContent::usercontent()->ShowKaVideo(10);
    Sprite* body = m->body.get();
    body->stopAllActions();
    // With its actions just stopped, a body smaller than full size would have nothing left to grow
    // it.
    if (body->getScale() < 1) body->setScale(1);
    body->runAction(Sequence::create(DelayTime::create(0.05f), RotateTo::create(0.1f, 30),
                                     CallFunc::create([this] { CountEHp(); }),
                                     DelayTime::create(0.2f), RotateTo::create(0.1f, 0),
                                     CallFuncN::create([this](Node* n) {
                                         setPetEPoint(n);
                                         PetAction(n);
                                     })));

    const Size ms = bodySize(body);
    hitFlash(battle_,
             Vec2(body->getPositionX() - ms.width / 4, body->getPositionY() + ms.height / 2),
             false);

    Sprite* petBody = pet->body.get();
    // The pet is home after 0.35 s and its count resumes at 0.85 s. That first count lowers
    // petCharging_, so the monster's next charge cannot begin sooner.
    petBody->runAction(
        Sequence::create(DelayTime::create(0.15f), JumpTo::create(0.2f, anchors_.petStand, 50, 1),
                         CallFuncN::create([this](Node* n) {
                             n->setLocalZOrder(n->getLocalZOrder() - 1);
                             PetAction(n);
                         }),
                         DelayTime::create(0.5f), CallFunc::create([this] { AttackMToPet(); })));
}

void BattleFight::CountEHp() {
    // Runs inside the monster's recoil, when the blow lands. Some positions in the line take no
    // melee damage at all, as meleeHurts() decides from monsterIndex_, and then no number is shown
    // either.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet || !CombatRules::meleeHurts(monsterIndex_)) return;
    CombatRules::MeleeOnMonster hit;
    hit.attack = pet->attack;
    hit.attackBuff = pet->attackBuff;
    hit.superAttack = superAttackOn_;
    hit.sprintRunning = battle_.sprintRunning;
    hit.monsterIndex = monsterIndex_;
    hit.sprintLimit = sprintLimit_;
    hit.monsterMaxHp = m->maxHp;
    const int d = CombatRules::meleeDamage(hit);
    const CombatRules::Hit h = CombatRules::hit(m->hp, d);
    const Vec2 top = m->body->getPosition() + Vec2(0, bodySize(m->body.get()).height);
    if (!h.falls) {
        m->hp = h.hpAfter;
        m->refreshBar();
        setPetADHpImageAction(top, d);
        return;
    }
    // Raised before the fall is handled; the next PetAction() on either body lowers it.
    meleeKill_ = true;
    monsterFalls(KillKind::Melee);
    // What the hit had left over lands on the monster that comes next.
    if (GamePet* next = currentMonster(); next && h.excess > 0) {
        next->hp -= h.excess;
        next->refreshBar();
        setPetADHpImageAction(
            next->body->getPosition() + Vec2(0, bodySize(next->body.get()).height), h.excess);
    }
}

void BattleFight::CountMyHp() {
    // Runs inside the pet's recoil, and only for a hit no shield has stopped. A pet that falls
    // leaves early, so it gets neither the potion tile nor the prompt.
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    m->countdown = -1;
    const bool potionPending = battle_.gameBox && battle_.gameBox->dropHpPotion;
    const CombatRules::PetHit r = CombatRules::meleeOnPet(
        pet->hp, pet->maxHp, m->attack, false, potionPending, frontPet_, lowHpPromptPet_);
    if (r.hit.falls) {
        petFalls(pet);
        return;
    }
    pet->hp = r.hit.hpAfter;
    pet->refreshBar();
    setPetADHpImageAction(pet->body->getPosition() + Vec2(0, bodySize(pet->body.get()).height),
                          m->attack);
    // The potion tile comes with the refill after the next clearing.
    if (r.releasePotion && battle_.gameBox)
        battle_.gameBox->hpPotionAtCheck = battle_.gameBox->checkCount + 1;
    if (r.lowHpPrompt) {
        // Passed back to meleeOnPet() at the next hit, so the rule can tell whether this pet has
        // already had its prompt.
        lowHpPromptPet_ = frontPet_;
        initPethpPrompt();
    }
}

// ---- Shows ---------------------------------------------------------------------------------

void BattleFight::setPetADHpImageAction(const Vec2& point, int amount) {
    if (amount == 0) return;
    LabelTTF* label = LabelTTF::create(std::to_string(amount), "Arial-BoldMT", 14);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(point);
    battle_.addChild(label, 13);
    label->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(0, 25)), RemoveSelf::create(true)));
}

void BattleFight::setPetEPoint(Node* body) {
    // While bullets are in flight the body is left where it is, and the caller goes on to start
    // the sway there.
    if (body && bullets_.empty()) body->setPosition(anchors_.monsterStand);
}

// The resting state both sides return to after a hit, an entrance or a revive. It also clears
// meleeKill_ and, outside the teaching battle, redraws the pet's effect whichever body was passed.
void BattleFight::PetAction(Node* body) {
    if (!body) return;
    sway(body);
    meleeKill_ = false;
    if (!battle_.isTeachBattle()) battle_.drawMyPetEffect();
}
