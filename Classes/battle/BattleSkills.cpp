// What fighters do besides melee and bullets: the monster's skills that spoil tiles (recolour,
// freeze, stone), the super attack and the sprint built from it, the front pet's ready aura,
// the entrance effects and the fusion animation before the battle.
#include "battle/BattleSkills.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "app/LayoutEffect.h"
#include "battle/GameBackgroundUI.h"
#include "battle/GameLayer.h"
#include "battle/GamePetCCEffect.h"
#include "battle/PetSkillAnimation.h"
#include "battle/SuperAttackAction.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Services.h"
#include "online/HetiActionLayer.h"

using namespace engine;

namespace {

// Plays the battle's special effects as chains of actions and keyed timers, so no method waits for
// another. A monster skill picks a random tile, sends a beam to it, flashes over it and then
// changes whatever the tile holds by that time. A super attack stops the melee timers, strikes the
// current monster on a repeating tick and then undoes its own changes; during a sprint its end
// starts the next one. The fight's super-attack flag keeps two from overlapping. Auras, entrance
// puffs and the fusion layer sit in reference-holding slots, which stop a second copy from being
// placed.
constexpr int kSkillDraws = 201;
constexpr int kPetToTileSound = 12;    // "sound_effect_PetToTile.mp3"
constexpr int kSuperAttackSound = 34;  // "sound_effect_superattack.mp3"
constexpr int kFusionSound = 35;       // "sound_effect_heti.mp3"
constexpr int kFlashZ = 11;
constexpr int kBeamZ = 100;
constexpr int kAuraZ = 13;
constexpr int kFusionZ = 21;
constexpr float kFlashStep = 0.05f;
constexpr int kFlashSteps = 12;
constexpr float kSuperTick = 0.4f;
constexpr float kSuperLength = 1.08f;
constexpr float kMeleeRestart = 0.2f;
constexpr float kEntranceSeconds = 1.2f;
constexpr float kFusionSeconds = 5.15f;
constexpr const char* kDoubleCastKey = "setPetSkillTwo";
constexpr const char* kSuperTickKey = "enemyPetUnderFire";
constexpr const char* kSuperEndKey = "removeSuperAttack";
constexpr const char* kMeleeRestartKey = "restartMeleeTimers";
constexpr const char* kFusionKey = "removeHetiAction";
constexpr double kPi = 3.141592653589793;

// A slot's reference can outlast the node's stay in the scene, so having a parent, and not merely
// being set, is what counts as still showing.
bool inPlace(const RefPtr<Node>& n) { return n && n->getParent(); }

void dropEffect(RefPtr<Node>& slot) {
    if (!slot) return;
    if (slot->getParent()) slot->removeFromParent(true);
    slot = nullptr;
}

}  // namespace

void BattleSkills::castMonsterSkill(GamePet* monster, bool twice) {
    if (!monster) return;
    if (!twice) {
        setPetSkill(monster, monster->special);
        return;
    }
    // A double cast still under way is dropped and the count starts again, so the new caster gets
    // its full two casts.
    battle_.unschedule(kDoubleCastKey);
    skillCaster_ = monster;
    skillRepeat_ = 0;
    setPetSkillTwo();
}

void BattleSkills::superAttack() {
    // The check guards this entry alone; chongci() calls addSuperAttack() directly, with
    // conditions of its own.
    if (superAttackAllowed()) addSuperAttack();
}

// ---- Monster skills --------------------------------------------------------------------------

int BattleSkills::skillEffectOf(int skillKind) {
    // Kinds 16 to 26 each spoil a tile in one of three ways. Any other kind yields 0, which
    // setPetSkill() takes as nothing to cast.
    switch (skillKind) {
        case 16:
        case 17:
        case 18:
        case 20:
            return kSkillRecolour;
        case 19:
        case 22:
        case 23:
        case 24:
        case 26:
            return kSkillFreeze;
        case 21:
        case 25:
            return kSkillStone;
        default:
            return 0;
    }
}

GameTile* BattleSkills::pickSkillTarget(int type) {
    // The range test relies on kSkillRecolour being the lowest effect number and kSkillStone the
    // highest; a new effect has to keep to that or change the test.
    if (type < kSkillRecolour || type > kSkillStone || GameBox::content.empty()) return nullptr;
    // Cells are drawn at random instead of listed, and the number of draws is capped so that a
    // board without a fitting tile cannot hang the game. The price is that a rare fitting tile may
    // be missed, and the cast then does nothing.
    for (int draw = 0; draw < kSkillDraws; ++draw) {
        const int x = GameServices::roll(6);
        // A stone in the bottom row would leave the board at once, so stones aim higher.
        const int y = type == kSkillStone ? 1 + GameServices::roll(5) : GameServices::roll(6);
        GameTile* t = GameBox::objectAtXandY(x, y);
        // Ice can cover anything that is not empty or already iced, props included. Recolouring
        // and stone replace the tile's kind, so they take plain colours without props.
        const bool fits = type == kSkillFreeze
                              ? t->value != TileKind::Empty && !t->isIced()
                              : TileKind::isColour(t->value) && t->propsType == TileProps::None;
        if (fits) return t;
    }
    return nullptr;
}

void BattleSkills::setPetSkill(GamePet* caster, int skillKind) {
    const int type = skillEffectOf(skillKind);
    if (!caster || type == 0) return;
    if (GameTile* target = pickSkillTarget(type)) firePetSkill(type, caster->body.get(), target);
}

void BattleSkills::setPetSkillTwo() {
    battle_.unschedule(kDoubleCastKey);
    // The caster that fell in between casts no more.
    if (skillRepeat_ >= 2 || !skillCaster_ || skillCaster_.get() != battle_.currentMonster()) {
        skillRepeat_ = 0;
        skillCaster_ = nullptr;
        return;
    }
    // Counted before the cast: the first call makes it 1, the call a second later makes it 2, and
    // a third call finds 2 and merely clears the caster. That gives two casts, one second apart.
    skillRepeat_ += 1;
    battle_.scheduleOnce([this](float) { setPetSkillTwo(); }, 1.0f, kDoubleCastKey);
    setPetSkill(skillCaster_.get(), skillCaster_->special);
}

void BattleSkills::firePetSkill(int type, Node* casterBody, GameTile* tile) {
    if (!tile || tile == GameBox::OutBorderTile.get()) return;
    skillType_ = type;
    Vec2 origin = battle_.fight().anchors().monsterStand;
    if (casterBody) {
        // This also ends whatever action the body was running, which is why the swing finishes by
        // calling PetAction() on it.
        casterBody->stopAllActions();
        casterBody->runAction(Sequence::create(
            RotateTo::create(0.2f, 45), DelayTime::create(0.15f), RotateTo::create(0.1f, 315),
            DelayTime::create(0.1f), RotateTo::create(0.1f, 0),
            CallFuncN::create([this](Node* n) { battle_.PetAction(n); })));
        const Size bs = BattleFight::bodySize(casterBody);
        // The beam is a child of the battle layer, so a body under another parent has its position
        // taken through world space first.
        const Vec2 at =
            casterBody->getParent() == &battle_
                ? casterBody->getPosition()
                : battle_.convertToNodeSpace(
                      casterBody->getParent()
                          ? casterBody->getParent()->convertToWorldSpace(casterBody->getPosition())
                          : casterBody->getPosition());
        // The beam leaves from half a body width to the left of the body's position and half a
        // height above it.
        origin = Vec2(at.x - bs.width / 2, at.y + bs.height / 2);
    }
    // The sprite's real position is preferred, since a falling tile may not be at its cell yet.
    // Without a sprite the cell's own position is converted from the board, or used as it is when
    // there is no board node.
    Vec2 target = tile->pixPosition();
    if (tile->sprite) {
        Node* parent = tile->sprite->getParent();
        target = parent ? battle_.convertToNodeSpace(
                              parent->convertToWorldSpace(tile->sprite->getPosition()))
                        : tile->sprite->getPosition();
    } else if (battle_.gameBox && battle_.gameBox->boardNode) {
        target = battle_.convertToNodeSpace(
            battle_.gameBox->boardNode->convertToWorldSpace(tile->pixPosition()));
    }

    const double ax = std::trunc(std::fabs(target.x - origin.x));
    const double ay = std::trunc(std::fabs(target.y - origin.y));
    const double d = std::sqrt(ax * ax + ay * ay);
    double rotation = 0;
    // The bend is the angle away from the vertical, and d > 0 keeps the division valid. From (200,
    // 300) to (100, 200) both legs are 100, d is about 141 and the bend 45, so the rotation is
    // 225; to (300, 200) it is 135. A target straight below, level or higher keeps 0.
    if (d > 0 && target.y < origin.y) {
        const double bend = std::acos(ay / d) * 180.0 / kPi;
        if (target.x > origin.x)
            rotation = 180.0 - bend;
        else if (target.x < origin.x)
            rotation = bend + 180.0;
    }
    // These values serve distances of 300 and more; nearer targets get a shorter beam and, below
    // 200, a quicker one. A distance of 141 gives a length of 1.0 and 0.2 s of travel.
    float grow = 0.2f, length = 2.0f, travel = 0.3f;
    if (d < 100)
        grow = 0.1f, length = 0.7f, travel = 0.1f;
    else if (d < 200)
        grow = 0.1f, length = 1.0f, travel = 0.2f;
    else if (d < 300)
        grow = 0.2f, length = 1.5f, travel = 0.3f;

    Sprite* beam = Sprite::createWithSpriteFrameName("donghua2.png");
    // A missing frame still gets an empty sprite, because the skill's effect hangs on this node's
    // actions and would be lost without it.
    if (!beam) beam = Sprite::create();
    beam->setPosition(origin);
    beam->setAnchorPoint(Vec2(0.5f, 1.0f));
    beam->setRotation(static_cast<float>(rotation));
    beam->setScale(0);
    battle_.addChild(beam, kBeamZ);
    // The reference keeps the tile alive until the beam lands, even if the board lets go of it
    // meanwhile.
    RefPtr<GameTile> aimed(tile);
    beam->runAction(Sequence::create(
        DelayTime::create(0.35f),
        Spawn::create(ScaleTo::create(grow, 1.0f, length), MoveTo::create(travel, target)),
        CallFuncN::create([this, aimed, type](Node* n) {
            // A skill cast later (the next monster's) must not change what this one does.
            skillType_ = type;
            petSkillOver(n, aimed.get());
        }),
        ScaleTo::create(travel, 1.0f, 0.0f), RemoveSelf::create(true)));
}

void BattleSkills::petSkillOver(Node*, GameTile* tile) {
    // The cell may have been emptied while the beam was on its way; the skill is then spent
    // without effect.
    if (!tile || tile->value == TileKind::Empty) return;
    UserContent::usercontent()->ShowKaVideo(kPetToTileSound);
    PetSkillAnimation* flash = PetSkillAnimation::createFor(tile);
    if (!flash) return;
    // Kept on the flash because skillType_ can be overwritten by another cast before the flash
    // ends.
    flash->effect = skillType_;
    Vec2 at = tile->pixPosition();
    if (tile->sprite && tile->sprite->getParent())
        at = battle_.convertToNodeSpace(
            tile->sprite->getParent()->convertToWorldSpace(tile->sprite->getPosition()));
    flash->setPosition(at);
    battle_.addChild(flash, kFlashZ);
    std::vector<FiniteTimeAction*> steps;
    // Twelve steps of 0.05 s give the flash up to 0.6 s. The tile changes at the step where
    // shanAction() returns true, and petSkillTile() stops the remaining steps.
    for (int i = 0; i < kFlashSteps; ++i) {
        steps.push_back(CallFuncN::create(
            [this](Node* n) { SkillAnimation(static_cast<PetSkillAnimation*>(n)); }));
        steps.push_back(DelayTime::create(kFlashStep));
    }
    flash->runAction(Sequence::create(steps));
}

void BattleSkills::SkillAnimation(PetSkillAnimation* flash) {
    if (flash && flash->shanAction()) petSkillTile(flash, flash->tile.get());
}

void BattleSkills::petSkillTile(PetSkillAnimation* flash, GameTile* tile) {
    if (flash) {
        flash->stopAllActions();
        flash->removeFromParent(true);
    }
    if (!tile) return;
    const int type = flash && flash->effect ? flash->effect : skillType_;
    if (type == kSkillFreeze) {
        if (tile->value == TileKind::Empty) return;
        // A second freeze must not save the ice itself as the tile's props.
        if (!tile->isIced()) tile->addDaojuCCB(OverlayKind::Ice);
    } else {
        // Whatever the cell holds now decides: a clearing or a fall may have changed it.
        if (!TileKind::isColour(tile->value)) return;
        int kind = TileKind::value(TileKind::Stone);
        if (type == kSkillRecolour) {
            // Rolled again while it matches the present colour, so a recolouring makes a visible
            // change.
            do kind = GameServices::roll(TileKind::ColourCount);
            while (kind == tile->value);
        } else if (type != kSkillStone) {
            return;
        }
        tile->setKind(kind);
    }

    if (tile->hintMark) {
        // The hint showed a group this tile may no longer belong to: a new one soon.
        battle_.removeHint();
        battle_.idleSeconds = 5;
        // The pending hint goes first, leaving a single one, due half a second from now.
        battle_.unschedule("TishiTile");
        battle_.scheduleOnce([this](float) { battle_.TishiTile(); }, 0.5f, "TishiTile");
    }
    // Applies when a link is being drawn and this tile is part of it; a link without the tile is
    // left alone.
    if (battle_.gameBox && battle_.selectedTile && battle_.gameBox->isHaveTile(tile)) {
        // The finger's link no longer holds one colour (or holds ice): it is dropped whole.
        for (Sprite* s : battle_.lineSprites) s->removeFromParent(true);
        for (Sprite* s : battle_.dotSprites) s->removeFromParent(true);
        battle_.lineSprites.clear();
        battle_.dotSprites.clear();
        battle_.scorePopup().endCarrots(false, {});
        battle_.hideScorePopup();
        for (Sprite* marker : {battle_.startMarker, battle_.fingerMarker}) {
            if (!marker) continue;
            marker->setVisible(false);
            marker->setPosition(Vec2());
        }
        // Each linked tile gets its normal look back and loses its busy and queued marks before
        // the list is cleared. Afterwards nothing would lead back to these tiles, and they would
        // stay marked as taken.
        for (auto& t : battle_.gameBox->readyToRemoveTiles) {
            if (t->sprite) GameBox::afterTwoShineTrun(t->sprite.get());
            t->busy = false;
            t->queued = false;
        }
        battle_.gameBox->readyToRemoveTiles.clear();
        battle_.selectedTile = nullptr;
        battle_.teachCorrectCells = 0;
        battle_.gameBox->setLock(false);
    }
    // A tile a clearing still holds stays taken until the clearing lets it go.
    if (!battle_.gameBox || !battle_.gameBox->isHaveTile(tile)) tile->busy = false;
}

// ---- Super attack -----------------------------------------------------------------------------

bool BattleSkills::superAttackAllowed() const {
    // No super attack may be running, neither side may be charging, the battle must not be halted,
    // and both a front fighter and a monster must be there.
    return !battle_.fight().superAttackOn() && !battle_.fight().petCharging() &&
           !battle_.fight().monsterCharging() && !UserContent::usercontent()->battleHalted &&
           battle_.frontFighter() && battle_.currentMonster();
}

void BattleSkills::addSuperAttack() {
    battle_.stopMeleeTimers();
    battle_.unschedule(
        kMeleeRestartKey);  // the last super attack's restart would cut into this one
    // Set before the timers below are made: enemyPetUnderFire() returns at once without it, and it
    // holds back superAttack() and chongci() meanwhile.
    battle_.fight().setSuperAttack(true);

    const Size win = battle_.winSize.width > 0 ? battle_.winSize : Size(320, 480);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 180), win.width, win.height);
    shade->setAnchorPoint(Vec2(0, 0));
    // The sprint's chain of attacks keeps the board in sight.
    shade->setPosition(0, battle_.sprintRunning ? win.height : 320);
    // One step above the background, so the background is darkened and higher layers are not. At y
    // 320 the shade leaves the lower 320 units free; at the window's height it lies wholly above
    // the screen. The tag is how removeSuperAttack() finds it.
    battle_.addChild(shade, (battle_.pBackground ? battle_.pBackground->getLocalZOrder() : 0) + 1,
                     kSuperShadeTag);

    GamePet* pet = battle_.frontFighter();
    Sprite* body = pet ? pet->body.get() : nullptr;
    const int bodyZ = body ? body->getLocalZOrder() : 12;
    if (auto* banner =
            LayoutEffect::load<SuperAttackAction>("TXbishaji.ccbi", "SuperAttackAction")) {
        banner->setPosition(70, 390);
        banner->setOpacity(180);
        battle_.addChild(banner, bodyZ + 10, kSuperBannerTag);
    }
    UserContent::usercontent()->ShowKaVideo(kSuperAttackSound);
    if (body) {
        // The echo copies the frame the fighter shows at this moment and stays on it, mirrored,
        // doubled in size and half transparent, one step in front of the body.
        Sprite* echo = body->getSpriteFrame()
                           ? Sprite::createWithSpriteFrame(body->getSpriteFrame())
                           : Sprite::create();
        echo->setPosition(body->getPosition());
        echo->setAnchorPoint(Vec2(0.5f, 0.3f));
        echo->setFlippedX(true);
        echo->setScale(2);
        echo->setOpacity(150);
        battle_.addChild(echo, bodyZ + 1, kSuperEchoTag);
    }
    // With the first tick after one interval, ticks fall at 0.4 and 0.8 s; a third would come at
    // 1.2 s, but the attack ends at 1.08 s and cancels it.
    battle_.schedule([this](float) { enemyPetUnderFire(); }, kSuperTickKey, kSuperTick);
    battle_.scheduleOnce([this](float) { removeSuperAttack(); }, kSuperLength, kSuperEndKey);
}

void BattleSkills::enemyPetUnderFire() {
    if (!battle_.fight().superAttackOn()) return;
    // A monster that came in during the attack starts its own timer; the attack keeps both
    // sides' timers still until it is over.
    battle_.stopMeleeTimers();
    GamePet* m = battle_.currentMonster();
    if (!m) return;
    Sprite* body = m->body.get();
    // Clears the previous tick's shaking so that two sequences do not turn the same body at once.
    body->stopAllActions();
    body->unscheduleAllSelectors();
    auto shake = [] {
        return Sequence::create(RotateTo::create(0.05f, 20), RotateTo::create(0.05f, 10),
                                RotateTo::create(0.05f, 20), RotateTo::create(0.05f, 10));
    };
    // Each tick calls CountEHp() twice, after 0.2 s and after 0.4 s, since one shake is four turns
    // of 0.05 s.
    body->runAction(Sequence::create(shake(), CallFunc::create([this] { battle_.CountEHp(); }),
                                     shake(), CallFunc::create([this] { battle_.CountEHp(); })));
}

void BattleSkills::removeSuperAttack() {
    battle_.unschedule(kSuperEndKey);
    battle_.unschedule(kSuperTickKey);
    for (int tag : {kSuperShadeTag, kSuperBannerTag, kSuperEchoTag}) battle_.removeChildByTag(tag);
    if (GamePet* m = battle_.currentMonster()) {
        Sprite* body = m->body.get();
        // The shake may be cut off at 10 or 20 degrees, so rotation, scale and place are set back
        // by hand before PetAction() takes over.
        body->stopAllActions();
        body->setRotation(0);
        body->setScale(1);
        body->setPosition(battle_.fight().anchors().monsterStand);
        battle_.PetAction(body);
    }
    // Scheduled before chongci() on purpose: if the sprint starts another attack, addSuperAttack()
    // cancels this restart. The other way round, the melee timers would start up in the middle of
    // that attack.
    battle_.scheduleOnce([this](float) { battle_.startMeleeTimers(); }, kMeleeRestart,
                         kMeleeRestartKey);
    // Must be cleared before chongci(), which returns at once while the flag is set, so the sprint
    // would stop after one attack.
    battle_.fight().setSuperAttack(false);
    chongci();
}

// ---- Sprint -------------------------------------------------------------------------------------

int BattleSkills::sprintBonus(int monsterIndex) {
    static constexpr int kBonus[] = {30000, 60000, 90000, 130000, 170000, 210000, 260000, 310000};
    // The table starts at index 3: index 5 reads the third entry, 90000, and index 10 the last,
    // 310000. Indices 11 and 12 keep that top value, and the rest earn nothing.
    if (monsterIndex >= 3 && monsterIndex <= 10) return kBonus[monsterIndex - 3];
    if (monsterIndex == 11 || monsterIndex == 12) return 310000;
    return 0;
}

void BattleSkills::chongci() {
    // When this returns because the battle is paused, the sprint is not ended but nothing here
    // resumes it; it goes on once chongci() is called again.
    if (!battle_.sprintRunning || UserContent::usercontent()->battlePaused ||
        battle_.fight().superAttackOn())
        return;
    // A line shorter than the sprint's reach ends it when it runs out.
    if (battle_.fight().monsterIndex() < battle_.fight().sprintLimit() &&
        battle_.currentMonster()) {
        // The chain runs through removeSuperAttack(), which calls back here after each attack
        // until the sprint's limit is reached or no monster is left.
        addSuperAttack();
        return;
    }
    battle_.endDash();
    const int bonus = sprintBonus(battle_.fight().monsterIndex());
    if (bonus <= 0) return;
    battle_.creditScore(bonus);
}

// ---- Ready aura
// -----------------------------------------------------------------------------------

void BattleSkills::placeReadyAura() {
    // A second call leaves the aura as it is, including its on or off state.
    if (readyAura_) return;
    Sprite* aura = Sprite::createWithSpriteFrameName("donghua8.png");
    if (!aura) aura = Sprite::create();
    aura->setPosition(battle_.fight().anchors().petStand);
    aura->setAnchorPoint(Vec2(0.5f, 0.2f));
    aura->setScale(1.35f);
    battle_.addChild(aura, kAuraZ);
    readyAura_ = aura;
    switchReadyAura(true);
}

void BattleSkills::switchReadyAura(bool on) {
    // Recorded even when no aura has been placed yet; placing one later switches it on regardless.
    readyAuraOn_ = on;
    if (!readyAura_) return;
    // Switching on twice would otherwise stack two pulses on the same node.
    readyAura_->stopAllActions();
    readyAura_->setVisible(on);
    if (!on) return;
    // A stopped pulse can leave the scale anywhere between 1.35 and 1.45, so each new one starts
    // from the low end.
    readyAura_->setScale(1.35f);
    readyAura_->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, 1.45f), ScaleTo::create(1.0f, 1.35f))));
}

// ---- Entrance effects
// -----------------------------------------------------------------------------

namespace {

// The puff where a fighter steps in; it goes by itself after 1.2 s.
Node* entranceAt(GameLayer* layer, int z, const Vec2& point) {
    auto* effect = LayoutEffect::load<GamePetCCEffect>("DHchuxian0.ccbi", "GamePetCCEffect");
    if (!effect) return nullptr;
    effect->kind = 0;
    effect->setPosition(point.x, point.y + 15);
    effect->setScale(0.7f);
    layer->addChild(effect, z);
    // The timer runs on the effect itself, so it ends with the effect if that is removed early,
    // and the raw pointer in the callback is not used afterwards.
    effect->runAction(Sequence::create(DelayTime::create(kEntranceSeconds),
                                       CallFunc::create([effect] { effect->removeThis(); })));
    return effect;
}

}  // namespace

void BattleSkills::initPetCCEffect(int z, const Vec2& point) {
    // While the last puff is still showing, another request is ignored, even for a different
    // point.
    if (inPlace(monsterEntrance_)) return;
    monsterEntrance_ = entranceAt(&battle_, z, point);
}

void BattleSkills::removePetCCEffect() { dropEffect(monsterEntrance_); }

void BattleSkills::pointAction() {
    GamePet* m = battle_.currentMonster();
    if (!m || inPlace(openingEntranceMonster_)) return;
    Sprite* body = m->body.get();
    // The opening puffs for monster and pet have a slot each, so both can play at once and be
    // removed separately. Each takes its body's z-order and position.
    openingEntranceMonster_ = entranceAt(&battle_, body->getLocalZOrder(), body->getPosition());
}

void BattleSkills::pointAction1() {
    GamePet* pet = battle_.frontFighter();
    if (!pet || inPlace(openingEntrancePet_)) return;
    Sprite* body = pet->body.get();
    openingEntrancePet_ = entranceAt(&battle_, body->getLocalZOrder(), body->getPosition());
}

void BattleSkills::removePointAction() { dropEffect(openingEntranceMonster_); }

void BattleSkills::removePointAction1() { dropEffect(openingEntrancePet_); }

// ---- Fusion animation
// -----------------------------------------------------------------------------

void BattleSkills::showHetiAction() {
    UserContent::usercontent()->ShowKaVideo(kFusionSound);
    if (HetiActionLayer* heti = HetiActionLayer::getHetiAction()) {
        heti->initPetInfo(battle_.petTeam[0], battle_.petTeam[1], battle_.petTeam[2]);
        battle_.addChild(heti, kFusionZ);
        hetiAction_ = heti;
    }
    // Scheduled even if no fusion layer could be had, because removeHetiAction() is also what
    // calls initGameData().
    battle_.scheduleOnce([this](float) { removeHetiAction(); }, kFusionSeconds, kFusionKey);
}

void BattleSkills::removeHetiAction() {
    // Lets the animation be ended early: without this the timer would fire later and call
    // initGameData() a second time.
    battle_.unschedule(kFusionKey);
    dropEffect(hetiAction_);
    battle_.initGameData();
}
