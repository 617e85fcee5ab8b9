// Bullets on their way to the monster and where they land, the buff tiles' holders and their
// effect on the front pet, and the pets and stones that leave the board at row 0.
#include <cmath>

#include "app/GameServices.h"
#include "battle/BattleFight.h"
#include "battle/CombatRules.h"
#include "battle/GameBullet.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Services.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// Carries things from the board to the fighters: bullets and stones to the monster, buff holders
// to the front pet. A bullet goes from launchBullet through repeated calls of MoveingZidan, each
// started by the end of the previous leg, to removezidan, which deals the damage. Targets are
// looked up again at each stage, so a hit or buff lands on whoever stands in front at that time,
// not on the fighter it was sent at. bullets_ holds the bullets still flying, and its becoming
// empty also releases a defeat that was held back during a tapped special.
constexpr int kSpinTag = 7201;
constexpr int kGlowTag = 70;
constexpr int kIconTag = 71;

Sprite* frameOrEmpty(const std::string& name) {
    // The name is tried as a cached sprite frame, then as an image file; an empty sprite is the
    // last resort, so callers can use the result without a null check.
    Sprite* s = SpriteFrameCache::getInstance()->hasSpriteFrame(name)
                    ? Sprite::createWithSpriteFrameName(name)
                    : Sprite::create(name);
    return s ? s : Sprite::create();
}

}  // namespace

// ---- Bullets -------------------------------------------------------------------------------

void BattleFight::addZiDan(const Vec2& point, float delay) {
    // The request is recorded even when launchBullet then finds no monster and sends nothing.
    bulletRequests_.push_back({point, delay});
    // The bullet leaves at once: the clearing's delay only paces the tiles' own animation.
    launchBullet(point);
}

void BattleFight::launchBullet(const Vec2& point) {
    GamePet* m = currentMonster();
    if (!m || battle_.leaving) return;  // no monster left to aim at
    // Points arrive in board space while bullets live on the battle's layer. Without a board node
    // the point is taken to be in layer space already.
    Vec2 start = point;
    if (battle_.gameBox && battle_.gameBox->boardNode)
        start = battle_.convertToNodeSpace(battle_.gameBox->boardNode->convertToWorldSpace(point));
    GameBullet* b = GameBullet::createWithLevel(UserContent::usercontent()->Bullet);
    b->setPosition(start);
    battle_.addChild(b, 11);
    bullets_.emplace_back(b);
    const Vec2 d = m->body->getPosition() - start;
    b->distance = std::sqrt(d.x * d.x + d.y * d.y);
    // steps counts down during the flight, while legsDrawn keeps the number drawn at the start.
    b->steps = b->legsDrawn = CombatRules::bulletSteps(d.x, d.y, GameServices::random());
    // Bullet and picture both start invisible; the zero-length fade shows the bullet, and the
    // first MoveingZidan shows the picture.
    b->setOpacity(0);
    b->picture->setOpacity(0);
    b->runAction(Sequence::create(FadeTo::create(0, 255), CallFuncN::create([this](Node* n) {
                                      auto* bullet = static_cast<GameBullet*>(n);
                                      addzidanlizi(bullet);
                                      MoveingZidan(bullet);
                                  })));
}

void BattleFight::addzidanlizi(GameBullet* bullet) {
    ParticleSystem* trail = ParticleSystem::create("zidanlizi.plist");
    if (!trail) return;
    // The particles take their picture from the cached frame if it is there; otherwise the trail
    // keeps what its own file gave it.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("zidanlizi222.png"))
        trail->setTextureWithRect(f->getTexture(), f->getRectInPixels());
    trail->setScale(0.75f);
    trail->setAutoRemoveOnFinish(true);
    // As a child of the bullet the trail moves with it and leaves with it.
    bullet->addChild(trail, 11);
}

void BattleFight::MoveingZidan(GameBullet* bullet) {
    // No new leg starts while the battle is being left; removeAllFighters takes the bullet away.
    if (battle_.leaving) return;
    GamePet* m = currentMonster();
    if (!m) {
        // The line fell while it flew: it vanishes without a target.
        removezidan(bullet);
        return;
    }
    Node* body = m->body.get();
    // Aimed afresh on each leg, so the bullet follows a monster that moves, or the next one if the
    // first has fallen meanwhile.
    const Vec2 target = body->getPosition() + Vec2(0, bodySize(body).height / 2);
    bullet->picture->setOpacity(255);
    bullet->picture->setScale(1.5f);
    // This method runs once per leg; without the tag check each leg would add another endless
    // spin.
    if (!bullet->picture->getActionByTag(kSpinTag)) {
        Action* spin = RepeatForever::create(RotateBy::create(0.15f, 36));
        spin->setTag(kSpinTag);
        bullet->picture->runAction(spin);
    }
    // The last leg goes to the body's position itself, not the raised target. Landing shows the
    // flash first, then removezidan, which may fell the monster.
    if (bullet->steps < 2) {
        bullet->steps = 0;
        bullet->runAction(Sequence::create(MoveTo::create(0.1f, body->getPosition()),
                                           CallFuncN::create([this](Node* n) {
                                               initaidadonghua(n->getPosition());
                                               removezidan(static_cast<GameBullet*>(n));
                                           })));
        return;
    }
    const float legs = static_cast<float>(bullet->steps);
    bullet->steps -= 1;
    // Dividing what is left by the legs left keeps the legs even. With 4 steps and 120 to go, the
    // bullet moves 30 three times, as 120/4, 90/3 and 60/2; the count is then 1 and the final move
    // covers the last 30. That is 3 x 0.07 + 0.1 = 0.31 seconds.
    const Vec2 leg = (target - bullet->getPosition()) * (1.0f / legs);
    bullet->runAction(Sequence::create(
        MoveBy::create(0.07f, leg),
        CallFuncN::create([this](Node* n) { MoveingZidan(static_cast<GameBullet*>(n)); })));
}

void BattleFight::removezidan(GameBullet* bullet) {
    // Leaving the parent and the vector can drop the last references, and this often runs inside
    // the bullet's own action callback, so one is held until the method ends.
    RefPtr<GameBullet> keep(bullet);
    bullet->stopAllActions();
    bullet->removeFromParent(true);
    for (auto it = bullets_.begin(); it != bullets_.end(); ++it)
        if (it->get() == bullet) {
            bullets_.erase(it);
            break;
        }
    if (battle_.leaving) return;
    UserContent* uc = UserContent::usercontent();
    // When the last bullet is gone the special is over. If the team was lost meanwhile, the defeat
    // is handed on now, and defeatHandled_ keeps it from being handed on twice.
    if (bullets_.empty() && battle_.specialTapped) {
        battle_.specialTapped = false;
        if (uc->battleHalted && !defeatHandled_) {
            defeatHandled_ = true;
            battle_.onTeamDefeated();
        }
    }
    GamePet* m = currentMonster();
    // A bullet whose target line has run out ends here without damage.
    if (!m) return;
    const bool teachKill = battle_.isTeachBattle() && uc->teachStep == 8;
    const int b = CombatRules::bulletDamage(uc->tileAttack, battle_.combo().superFromElement(),
                                            teachKill, m->hp);
    uc->ShowKaVideo(27);
    const CombatRules::Hit h = CombatRules::hit(m->hp, b);
    // monsterFalls takes over completely: the monster's hit points are not written here and no
    // damage number is shown.
    if (h.falls) {
        monsterFalls(KillKind::Bullet);
        return;
    }
    m->hp = h.hpAfter;
    m->refreshBar();
    setPetADHpImageAction(m->body->getPosition() + Vec2(0, bodySize(m->body.get()).height), b);
    // hitShake shifts the body and then hands it to setPetEPoint, which would work against a
    // charge that is moving the same body.
    if (!monsterCharging_ && !superAttackOn_) hitShake(m);
}

void BattleFight::hitShake(GamePet* monster) {
    Node* body = monster->body.get();
    if (body->getScale() < 1) body->setScale(1);
    body->runAction(Sequence::create(
        Spawn::create(RotateTo::create(0.1f, 15), MoveBy::create(0.1f, Vec2(8, 8))),
        CallFuncN::create([this](Node* n) {
            n->setRotation(0);
            // The nudge is taken back by the same amount, so x 240 goes to 248 and returns to 240,
            // before setPetEPoint settles the body on its stand point.
            n->setPosition(n->getPosition() - Vec2(8, 8));
            setPetEPoint(n);
        })));
}

void BattleFight::initaidadonghua(const Vec2& point) {
    if (battle_.leaving) return;
    battle_.showHitPanel(point + Vec2(0, 30));
}

// ---- Buff tiles ----------------------------------------------------------------------------

void BattleFight::addPetHp(Node* sprite, float delay) {
    // Counted before anything else, so a potion counts as used even without a sprite or a front
    // pet to heal. addPetFY counts shields in the same way.
    ++potionsUsed_;
    if (sprite) sendBuff(kBuffHeal, sprite->getPosition(), delay);
}

void BattleFight::addPetFY(Node* sprite, float delay) {
    ++shieldsUsed_;
    if (sprite) sendBuff(kBuffShield, sprite->getPosition(), delay);
}

void BattleFight::addPetGj(Node* sprite, float delay) {
    if (sprite) sendBuff(kBuffAttack, sprite->getPosition(), delay);
}

void BattleFight::sendBuff(int kind, const Vec2& point, float delay) {
    GamePet* pet = frontFighter();
    if (!pet) return;
    Vec2 start = point;
    if (battle_.gameBox && battle_.gameBox->boardNode)
        start = battle_.convertToNodeSpace(battle_.gameBox->boardNode->convertToWorldSpace(point));
    Sprite* holder = frameOrEmpty("0.png");
    holder->setPosition(start);
    holder->setScale(0.1f);
    battle_.addChild(holder, 12);
    Sprite* glow = frameOrEmpty("guang.png");
    glow->setScale(0.4f);
    glow->setOpacity(80);
    glow->runAction(RepeatForever::create(RotateBy::create(5, 360)));
    // The children sit in the holder's own space, so its unscaled size gives the centre even
    // though it starts at a tenth of its scale.
    const Size hs = holder->getContentSize();
    glow->setPosition(hs.width / 2, hs.height / 2);
    holder->addChild(glow, 0, kGlowTag);
    const char* icon = kind == kBuffHeal     ? "daoju4.png"
                       : kind == kBuffAttack ? "daoju6.png"
                                             : "daoju5.png";
    Sprite* mark = frameOrEmpty(icon);
    mark->setPosition(hs.width / 2, hs.height / 2);
    holder->addChild(mark, 1, kIconTag);

    Node* body = pet->body.get();
    // The goal is fixed when the holder is launched; a pet that moves afterwards is not followed.
    const Vec2 top = body->getPosition() + Vec2(0, bodySize(body).height);
    // The burst starts 0.5 + 0.5 + 0.3 = 1.3 seconds after the delay, so a delay of 0.2 puts it at
    // 1.5 seconds.
    holder->runAction(Sequence::create(
        DelayTime::create(delay), EaseBackOut::create(ScaleTo::create(0.5f, 1)),
        MoveTo::create(0.5f, top), FadeOut::create(0.3f), CallFuncN::create([this, kind](Node* n) {
            if (Node* g = n->getChildByTag(kGlowTag)) g->setVisible(false);
            // The buff takes hold when its burst has played; the holder goes with it.
            RefPtr<Node> holder(n);
            // The captured reference keeps the holder alive until the burst reports back, when
            // applyBuff removes it.
            auto played = [this, kind, holder] { applyBuff(kind, holder.get()); };
            battle_.showBuffBurst(kind, n->getPosition(), played);
        })));
}

void BattleFight::applyBuff(int kind, Node* holder) {
    if (kind == kBuffHeal)
        addPetHP();
    else if (kind == kBuffAttack)
        addPetAttack();
    else if (kind == kBuffShield)
        addPetDe();
    // The holder is cleaned up whether or not the buff had any effect, for example when the pet
    // was already at full strength.
    if (holder) {
        holder->stopAllActions();
        holder->removeAllChildren(true);
        holder->removeFromParent(true);
    }
}

void BattleFight::addPetHP() {
    GamePet* pet = frontFighter();
    // A fallen pet is not brought back by a potion, and a full one is left as it is.
    if (!pet || pet->hp <= 0 || pet->hp >= pet->maxHp) return;
    pet->hp = CombatRules::heal(pet->hp, pet->maxHp);
    pet->refreshBar();
}

void BattleFight::addPetAttack() {
    GamePet* pet = frontFighter();
    if (!pet) return;
    pet->attackBuff = true;
    // A second attack tile resets the countdown and does not add to it: with 4 seconds left the
    // pet has 10 again, not 14.
    pet->buffSeconds = 10;
    pet->setAttackMark(true);
    battle_.schedule([this](float) { setBuffTime(); }, kBuffTimer, 1.0f);
}

void BattleFight::addPetDe() {
    GamePet* pet = frontFighter();
    if (!pet) return;
    // Unlike the attack buff, the shield starts no countdown.
    pet->shield = true;
    pet->setShieldMark(true);
}

void BattleFight::setBuffTime() {
    GamePet* pet = frontFighter();
    if (!pet || !pet->attackBuff) return;
    pet->buffSeconds -= 1;
    // From 10, the first nine ticks leave 9 down to 1; the tenth reaches 0, clears the buff and
    // its mark, and stops the timer.
    if (pet->buffSeconds > 0) return;
    pet->buffSeconds = 0;
    pet->attackBuff = false;
    pet->setAttackMark(false);
    battle_.unschedule(kBuffTimer);
}

// ---- Pets and stones at row 0 --------------------------------------------------------------

void BattleFight::setMyPetNumber(int petNumber) {
    // Only the first extra pet maps to slot 1; any other number is treated as slot 2.
    const int slot = petNumber == battle_.extraPet(0) ? 1 : 2;
    if (slot == 1)
        pet2Joined_ = true;
    else
        pet3Joined_ = true;
    // The joined flag is already set at this point, so the pet counts as joined even without a
    // head icon to animate.
    Node* head = anchors_.heads[static_cast<size_t>(slot)].get();
    if (!head) return;
    // Running actions are stopped first so they cannot work against the join animation: fade in,
    // three quick shakes, then upright and down to 0.6 scale, about 0.61 seconds in all.
    head->stopAllActions();
    head->setOpacity(0);
    head->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.2f), ScaleTo::create(0.2f, 1)),
        Repeat::create(Sequence::create(RotateTo::create(0.03f, 30), RotateTo::create(0.03f, 330)),
                       3),
        RotateTo::create(0.03f, 0), ScaleTo::create(0.2f, 0.6f), CallFuncN::create([](Node* n) {
            if (Node* face = faceOf(n)) face->setOpacity(255);
        })));
}

void BattleFight::removeMyShitou(const Vec2& point) {
    GamePet* m = currentMonster();
    if (!m) return;
    Vec2 start = point;
    if (battle_.gameBox && battle_.gameBox->boardNode)
        start = battle_.convertToNodeSpace(battle_.gameBox->boardNode->convertToWorldSpace(point));
    Node* body = m->body.get();
    const Vec2 middle = body->getPosition() + Vec2(0, bodySize(body).height / 2);
    Sprite* stone = frameOrEmpty("fangkuai10.png");
    stone->setPosition(start);
    battle_.addChild(stone, 12);
    // The flight is for show only: the damage below is dealt at once, 0.3 seconds before the stone
    // arrives. Its actions use a fixed point and not the monster, so it finishes even when the
    // monster falls now.
    stone->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.3f, middle), RotateBy::create(0.3f, 180),
                                       ScaleTo::create(0.3f, 0.9f)),
                         CallFuncN::create([this](Node* n) { initaidadonghua(n->getPosition()); }),
                         RemoveSelf::create(true)));

    const CombatRules::Hit h = CombatRules::hit(m->hp, CombatRules::kStoneDamage);
    if (h.falls) {
        monsterFalls(KillKind::Stone);
        return;
    }
    m->hp = h.hpAfter;
    m->refreshBar();
    setPetADHpImageAction(body->getPosition() + Vec2(0, bodySize(body).height),
                          CombatRules::kStoneDamage);
    hitShake(m);
}
