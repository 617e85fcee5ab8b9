// What fighters do besides melee and bullets: the monster's skills that spoil tiles (recolour,
// freeze, stone), the super attack and the sprint built from it, the front pet's ready aura,
// the entrance effects and the fusion animation before the battle.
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

// Stages the fighters' special moves as chains of scene actions and keyed timers. A monster skill
// runs from castMonsterSkill through setPetSkill, which picks a tile, to firePetSkill's beam,
// petSkillOver's flash and petSkillTile, which changes the cell; skillType carries the effect kind
// along. A super attack holds the melee timers, shakes the monster in enemyPetUnderFire and ends
// in removeSuperAttack, which sets the timers' restart and lets chongci chain the next attack of a
// sprint. Entrance puffs and the fusion animation are held in slots, and the end of the fusion
// leads into initGameData.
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

// A slot can still hold an effect that has already left the scene by itself, so the parent is
// tested as well as the pointer.
bool inPlace(const RefPtr<Node>& n) { return n && n->getParent(); }

// Detaches the effect if it is still in the scene, then lets go of the slot's reference; an empty
// slot is fine.
void dropEffect(RefPtr<Node>& slot) {
    if (!slot) return;
    if (slot->getParent()) slot->removeFromParent(true);
    slot = nullptr;
}

}  // namespace

void GameLayer::castMonsterSkill(GamePet* monster, bool twice) {
    if (!monster) return;
    if (!twice) {
        setPetSkill(monster, monster->special);
        return;
    }
    // A double cast still pending would otherwise go on counting in the same skillRepeat and
    // skillCaster.
    unschedule(kDoubleCastKey);
    skillCaster = monster;
    skillRepeat = 0;
    setPetSkillTwo();
}

void GameLayer::superAttack() {
    if (superAttackAllowed()) addSuperAttack();
}

// ---- Monster skills --------------------------------------------------------------------------

int GameLayer::skillEffectOf(int skillKind) {
    // Several skill kinds share one effect. A kind not listed gives 0, which setPetSkill takes as
    // nothing to cast.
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

GameTile* GameLayer::pickSkillTarget(int type) {
    // The range test relies on kSkillRecolour being the lowest effect number and kSkillStone the
    // highest.
    if (type < kSkillRecolour || type > kSkillStone || GameBox::content.empty()) return nullptr;
    // Draws cells at random instead of listing the fitting ones, and gives up after kSkillDraws
    // tries, so a board with no fitting tile yields null and the skill is skipped.
    for (int draw = 0; draw < kSkillDraws; ++draw) {
        const int x = GameServices::roll(6);
        // A stone in the bottom row would leave the board at once, so stones aim higher.
        const int y = type == kSkillStone ? 1 + GameServices::roll(5) : GameServices::roll(6);
        GameTile* t = GameBox::objectAtXandY(x, y);
        // Ice may go on any filled cell that is not iced yet, while recolouring and stone need a
        // plain colour tile without props.
        const bool fits = type == kSkillFreeze
                              ? t->value != TileKind::Empty && !t->isIced()
                              : TileKind::isColour(t->value) && t->propsType == TileProps::None;
        if (fits) return t;
    }
    return nullptr;
}

void GameLayer::setPetSkill(GamePet* caster, int skillKind) {
    const int type = skillEffectOf(skillKind);
    if (!caster || type == 0) return;
    if (GameTile* target = pickSkillTarget(type)) firePetSkill(type, caster->body.get(), target);
}

// Calls itself through the timer: the first call casts and sets skillRepeat to 1, the second casts
// a second later and sets it to 2, and the third finds 2 and clears the state.
void GameLayer::setPetSkillTwo() {
    unschedule(kDoubleCastKey);
    // The caster that fell in between casts no more.
    if (skillRepeat >= 2 || !skillCaster || skillCaster.get() != currentMonster()) {
        skillRepeat = 0;
        skillCaster = nullptr;
        return;
    }
    skillRepeat += 1;
    // The next round is booked before this cast, so the closing call comes even when the cast
    // finds no tile.
    scheduleOnce([this](float) { setPetSkillTwo(); }, 1.0f, kDoubleCastKey);
    setPetSkill(skillCaster.get(), skillCaster->special);
}

void GameLayer::firePetSkill(int type, Node* casterBody, GameTile* tile) {
    // The border tile stands for a place outside the board and must not be changed.
    if (!tile || tile == GameBox::OutBorderTile.get()) return;
    skillType = type;
    // Without a body to fire from, the beam starts at the monster's stand.
    Vec2 origin = fight_.anchors().monsterStand;
    if (casterBody) {
        // Whatever the body was doing is stopped so that two sets of turns don't fight over its
        // rotation; PetAction takes over once it is upright again.
        casterBody->stopAllActions();
        casterBody->runAction(Sequence::create(
            RotateTo::create(0.2f, 45), DelayTime::create(0.15f), RotateTo::create(0.1f, 315),
            DelayTime::create(0.1f), RotateTo::create(0.1f, 0),
            CallFuncN::create([this](Node* n) { PetAction(n); })));
        // The body may hang under another node, so its position goes through world space into this
        // layer. The beam then starts half a body width to the left and half a height above that
        // point.
        const Size bs = bodySize(casterBody);
        const Vec2 at = casterBody->getParent() == this
                            ? casterBody->getPosition()
                            : convertToNodeSpace(casterBody->getParent()
                                                     ? casterBody->getParent()->convertToWorldSpace(
                                                           casterBody->getPosition())
                                                     : casterBody->getPosition());
        origin = Vec2(at.x - bs.width / 2, at.y + bs.height / 2);
    }
    Vec2 target = tile->pixPosition();
    // The sprite's position is preferred because the tile may be on the move; without a sprite,
    // the cell's own place on the board is converted instead.
    if (tile->sprite) {
        Node* parent = tile->sprite->getParent();
        target = parent
                     ? convertToNodeSpace(parent->convertToWorldSpace(tile->sprite->getPosition()))
                     : tile->sprite->getPosition();
    } else if (gameBox && gameBox->boardNode) {
        target = convertToNodeSpace(gameBox->boardNode->convertToWorldSpace(tile->pixPosition()));
    }

    // The beam's turn comes from the angle between the line to the target and the vertical. From
    // (200, 300) to (100, 200) both sides are 100, d is about 141 and bend is 45, so a target down
    // to the left gives 225 and its mirror image on the right 135. The test on d keeps the
    // division from meeting zero.
    const double ax = std::trunc(std::fabs(target.x - origin.x));
    const double ay = std::trunc(std::fabs(target.y - origin.y));
    const double d = std::sqrt(ax * ax + ay * ay);
    double rotation = 0;
    if (d > 0 && target.y < origin.y) {
        const double bend = std::acos(ay / d) * 180.0 / kPi;
        if (target.x > origin.x)
            rotation = 180.0 - bend;
        else if (target.x < origin.x)
            rotation = bend + 180.0;
    }
    // Nearer targets get a shorter and quicker beam; these starting values serve distances of 300
    // and more. At 141 the beam grows in 0.1 s to length 1.0 and travels for 0.2 s.
    float grow = 0.2f, length = 2.0f, travel = 0.3f;
    if (d < 100)
        grow = 0.1f, length = 0.7f, travel = 0.1f;
    else if (d < 200)
        grow = 0.1f, length = 1.0f, travel = 0.2f;
    else if (d < 300)
        grow = 0.2f, length = 1.5f, travel = 0.3f;

    // An empty sprite stands in for a missing picture, because the beam's action chain is what
    // delivers the skill.
    Sprite* beam = Sprite::createWithSpriteFrameName("donghua2.png");
    if (!beam) beam = Sprite::create();
    beam->setPosition(origin);
    beam->setAnchorPoint(Vec2(0.5f, 1.0f));
    beam->setRotation(static_cast<float>(rotation));
    beam->setScale(0);
    addChild(beam, kBeamZ);
    // The callback holds a counted reference, so the tile object outlives a clearing that happens
    // while the beam is in flight.
    RefPtr<GameTile> aimed(tile);
    // The 0.35 s wait matches the body's first turn and pause (0.2 + 0.15), so the beam leaves as
    // the body swings back. With a travel of 0.2 s the skill lands 0.55 s after the cast.
    beam->runAction(Sequence::create(
        DelayTime::create(0.35f),
        Spawn::create(ScaleTo::create(grow, 1.0f, length), MoveTo::create(travel, target)),
        CallFuncN::create([this, aimed, type](Node* n) {
            // A skill cast later (the next monster's) must not change what this one does.
            skillType = type;
            petSkillOver(n, aimed.get());
        }),
        ScaleTo::create(travel, 1.0f, 0.0f), RemoveSelf::create(true)));
}

void GameLayer::petSkillOver(Node*, GameTile* tile) {
    // The cell may have been emptied while the beam was under way; the skill is then lost.
    if (!tile || tile->value == TileKind::Empty) return;
    UserContent::usercontent()->ShowKaVideo(kPetToTileSound);
    PetSkillAnimation* flash = PetSkillAnimation::createFor(tile);
    if (!flash) return;
    // The flash keeps its own copy of the effect, since another cast may change skillType before
    // the flash is over.
    flash->effect = skillType;
    Vec2 at = tile->pixPosition();
    if (tile->sprite && tile->sprite->getParent())
        at = convertToNodeSpace(
            tile->sprite->getParent()->convertToWorldSpace(tile->sprite->getPosition()));
    flash->setPosition(at);
    addChild(flash, kFlashZ);
    std::vector<FiniteTimeAction*> steps;
    // Up to twelve flash steps, 0.05 s apart, span 0.6 s. The step at which shanAction returns
    // true hands over to petSkillTile, which stops the remaining ones.
    for (int i = 0; i < kFlashSteps; ++i) {
        steps.push_back(CallFuncN::create(
            [this](Node* n) { SkillAnimation(static_cast<PetSkillAnimation*>(n)); }));
        steps.push_back(DelayTime::create(kFlashStep));
    }
    flash->runAction(Sequence::create(steps));
}

void GameLayer::SkillAnimation(PetSkillAnimation* flash) {
    if (flash && flash->shanAction()) petSkillTile(flash, flash->tile.get());
}

// Applies the skill to the cell and then repairs what depended on its old content: the hint, and
// the link under the player's finger.
void GameLayer::petSkillTile(PetSkillAnimation* flash, GameTile* tile) {
    if (flash) {
        flash->stopAllActions();
        flash->removeFromParent(true);
    }
    if (!tile) return;
    const int type = flash && flash->effect ? flash->effect : skillType;
    if (type == kSkillFreeze) {
        if (tile->value == TileKind::Empty) return;
        // A second freeze must not save the ice itself as the tile's props.
        if (!tile->isIced()) tile->addDaojuCCB(OverlayKind::Ice);
    } else {
        // Whatever the cell holds now decides: a clearing or a fall may have changed it.
        if (!TileKind::isColour(tile->value)) return;
        int kind = TileKind::value(TileKind::Stone);
        if (type == kSkillRecolour) {
            // Draws until the colour differs from the present one, so the skill visibly changes
            // the tile. This needs at least two colours to end.
            do kind = GameServices::roll(TileKind::ColourCount);
            while (kind == tile->value);
        } else if (type != kSkillStone) {
            return;
        }
        tile->setKind(kind);
    }

    if (tile->hintMark) {
        // The hint showed a group this tile may no longer belong to: a new one soon.
        removeHint();
        idleSeconds = 5;
        unschedule("TishiTile");
        scheduleOnce([this](float) { TishiTile(); }, 0.5f, "TishiTile");
    }
    // Applies while a link is being drawn and this tile is part of it.
    if (gameBox && selectedTile && gameBox->isHaveTile(tile)) {
        // The finger's link no longer holds one colour (or holds ice): it is dropped whole.
        for (Sprite* s : lineSprites) s->removeFromParent(true);
        for (Sprite* s : dotSprites) s->removeFromParent(true);
        lineSprites.clear();
        dotSprites.clear();
        popup_.endCarrots(false, {});
        hideScorePopup();
        for (Sprite* marker : {startMarker, fingerMarker}) {
            if (!marker) continue;
            marker->setVisible(false);
            marker->setPosition(Vec2());
        }
        // The marks must be taken off before the list is cleared, as the list is what leads to
        // these tiles; otherwise they would stay busy and queued.
        for (auto& t : gameBox->readyToRemoveTiles) {
            if (t->sprite) GameBox::afterTwoShineTrun(t->sprite.get());
            t->busy = false;
            t->queued = false;
        }
        gameBox->readyToRemoveTiles.clear();
        selectedTile = nullptr;
        teachCorrectCells = 0;
        // With the link gone, the board's lock is released too, so that play can go on.
        gameBox->setLock(false);
    }
    // A tile a clearing still holds stays taken until the clearing lets it go.
    if (!gameBox || !gameBox->isHaveTile(tile)) tile->busy = false;
}

// ---- Super attack -----------------------------------------------------------------------------

bool GameLayer::superAttackAllowed() const {
    // Both fighters must be present and neither may be in mid-charge, because the attack stops the
    // melee timers and moves the monster's body itself.
    return !fight_.superAttackOn() && !fight_.petCharging() && !fight_.monsterCharging() &&
           !UserContent::usercontent()->battleHalted && frontFighter() && currentMonster();
}

void GameLayer::addSuperAttack() {
    stopMeleeTimers();
    unschedule(kMeleeRestartKey);  // the last super attack's restart would cut into this one
    fight_.setSuperAttack(true);

    // A window size not yet set falls back to 320 x 480.
    const Size win = winSize.width > 0 ? winSize : Size(320, 480);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 180), win.width, win.height);
    shade->setAnchorPoint(Vec2(0, 0));
    // The sprint's chain of attacks keeps the board in sight.
    shade->setPosition(0, sprintRunning ? win.height : 320);
    // The shade lies just above the background and so behind the fighters. It, the banner and the
    // echo carry tags, by which removeSuperAttack finds them without stored pointers.
    addChild(shade, (pBackground ? pBackground->getLocalZOrder() : 0) + 1, kSuperShadeTag);

    GamePet* pet = frontFighter();
    Sprite* body = pet ? pet->body.get() : nullptr;
    const int bodyZ = body ? body->getLocalZOrder() : 12;
    if (auto* banner =
            LayoutEffect::load<SuperAttackAction>("TXbishaji.ccbi", "SuperAttackAction")) {
        banner->setPosition(70, 390);
        banner->setOpacity(180);
        addChild(banner, bodyZ + 10, kSuperBannerTag);
    }
    UserContent::usercontent()->ShowKaVideo(kSuperAttackSound);
    if (body) {
        // The echo is a mirrored, see-through copy of the pet's current frame at double size, one
        // step in front of the pet.
        Sprite* echo = body->getSpriteFrame()
                           ? Sprite::createWithSpriteFrame(body->getSpriteFrame())
                           : Sprite::create();
        echo->setPosition(body->getPosition());
        echo->setAnchorPoint(Vec2(0.5f, 0.3f));
        echo->setFlippedX(true);
        echo->setScale(2);
        echo->setOpacity(150);
        addChild(echo, bodyZ + 1, kSuperEchoTag);
    }
    // The repeating tick has no end of its own; removeSuperAttack, booked here for 1.08 s, is what
    // stops it.
    schedule([this](float) { enemyPetUnderFire(); }, kSuperTickKey, kSuperTick);
    scheduleOnce([this](float) { removeSuperAttack(); }, kSuperLength, kSuperEndKey);
}

void GameLayer::enemyPetUnderFire() {
    if (!fight_.superAttackOn()) return;
    // A monster that came in during the attack starts its own timer; the attack keeps both
    // sides' timers still until it is over.
    stopMeleeTimers();
    GamePet* m = currentMonster();
    if (!m) return;
    Sprite* body = m->body.get();
    // Clears the last tick's shake and the body's own timers, so each tick starts a fresh shake; a
    // CountEHp call that has not run by then is dropped.
    body->stopAllActions();
    body->unscheduleAllSelectors();
    auto shake = [] {
        return Sequence::create(RotateTo::create(0.05f, 20), RotateTo::create(0.05f, 10),
                                RotateTo::create(0.05f, 20), RotateTo::create(0.05f, 10));
    };
    // One shake is four turns of 0.05 s, so CountEHp is due 0.2 s and 0.4 s into the tick.
    body->runAction(Sequence::create(shake(), CallFunc::create([this] { CountEHp(); }), shake(),
                                     CallFunc::create([this] { CountEHp(); })));
}

void GameLayer::removeSuperAttack() {
    // Both timers go first, so a call ahead of time cannot be followed by a second ending or
    // another tick.
    unschedule(kSuperEndKey);
    unschedule(kSuperTickKey);
    for (int tag : {kSuperShadeTag, kSuperBannerTag, kSuperEchoTag}) removeChildByTag(tag);
    // The shake can be cut at any angle, so the monster is put back upright, at normal scale and
    // on its stand before PetAction takes over.
    if (GamePet* m = currentMonster()) {
        Sprite* body = m->body.get();
        body->stopAllActions();
        body->setRotation(0);
        body->setScale(1);
        body->setPosition(fight_.anchors().monsterStand);
        PetAction(body);
    }
    // The order of these last steps matters. The restart is booked before chongci, so that a
    // follow-up attack can cancel it in addSuperAttack, and the super attack flag is cleared first
    // because chongci returns while it is set.
    scheduleOnce([this](float) { startMeleeTimers(); }, kMeleeRestart, kMeleeRestartKey);
    fight_.setSuperAttack(false);
    chongci();
}

// ---- Sprint -------------------------------------------------------------------------------------

int GameLayer::sprintBonus(int monsterIndex) {
    // The table starts at monster index 3: index 5 reads entry 2 and gives 90000, index 10 the
    // last entry, 310000. Indexes 11 and 12 keep that top value, and others earn nothing.
    static constexpr int kBonus[] = {30000, 60000, 90000, 130000, 170000, 210000, 260000, 310000};
    if (monsterIndex >= 3 && monsterIndex <= 10) return kBonus[monsterIndex - 3];
    if (monsterIndex == 11 || monsterIndex == 12) return 310000;
    return 0;
}

// Run after every super attack, and without effect outside a sprint. While monsters remain below
// the sprint's limit it starts the next attack; otherwise it ends the sprint and credits the bonus
// for the index reached.
void GameLayer::chongci() {
    if (!sprintRunning || UserContent::usercontent()->battlePaused || fight_.superAttackOn())
        return;
    // A line shorter than the sprint's reach ends it when it runs out.
    if (fight_.monsterIndex() < fight_.sprintLimit() && currentMonster()) {
        addSuperAttack();
        return;
    }
    endDash();
    const int bonus = sprintBonus(fight_.monsterIndex());
    if (bonus <= 0) return;
    creditScore(bonus);
}

// ---- Ready aura
// -----------------------------------------------------------------------------------

void GameLayer::placeReadyAura() {
    // The aura is built once; later calls leave both it and its on or off state alone.
    if (readyAura) return;
    Sprite* aura = Sprite::createWithSpriteFrameName("donghua8.png");
    if (!aura) aura = Sprite::create();
    aura->setPosition(fight_.anchors().petStand);
    aura->setAnchorPoint(Vec2(0.5f, 0.2f));
    aura->setScale(1.35f);
    addChild(aura, kAuraZ);
    readyAura = aura;
    switchReadyAura(true);
}

void GameLayer::switchReadyAura(bool on) {
    // The state is stored even before the aura exists.
    readyAuraOn = on;
    if (!readyAura) return;
    readyAura->stopAllActions();
    readyAura->setVisible(on);
    if (!on) return;
    // Stopping may have caught the pulse midway, so it starts again from its small size; one swell
    // and shrink takes 2 s.
    readyAura->setScale(1.35f);
    readyAura->runAction(RepeatForever::create(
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
    effect->runAction(Sequence::create(DelayTime::create(kEntranceSeconds),
                                       CallFunc::create([effect] { effect->removeThis(); })));
    return effect;
}

}  // namespace

void GameLayer::initPetCCEffect(int z, const Vec2& point) {
    // One puff at a time: a call while the last is still showing is ignored.
    if (inPlace(monsterEntrance)) return;
    monsterEntrance = entranceAt(this, z, point);
}

void GameLayer::removePetCCEffect() { dropEffect(monsterEntrance); }

void GameLayer::pointAction() {
    GamePet* m = currentMonster();
    if (!m || inPlace(openingEntranceMonster)) return;
    Sprite* body = m->body.get();
    // The puff takes the body's own z-order and position, and has a slot apart from the pet's, so
    // the two opening effects can run and be removed independently.
    openingEntranceMonster = entranceAt(this, body->getLocalZOrder(), body->getPosition());
}

void GameLayer::pointAction1() {
    GamePet* pet = frontFighter();
    if (!pet || inPlace(openingEntrancePet)) return;
    Sprite* body = pet->body.get();
    openingEntrancePet = entranceAt(this, body->getLocalZOrder(), body->getPosition());
}

void GameLayer::removePointAction() { dropEffect(openingEntranceMonster); }

void GameLayer::removePointAction1() { dropEffect(openingEntrancePet); }

// ---- Fusion animation
// -----------------------------------------------------------------------------

void GameLayer::showHetiAction() {
    UserContent::usercontent()->ShowKaVideo(kFusionSound);
    if (auto* heti = LayoutEffect::load<HetiActionLayer>("TXhetidonghua.ccbi", "HetiActionLayer")) {
        addChild(heti, kFusionZ);
        hetiAction = heti;
    }
    // Booked even if the animation could not be loaded, so the battle still gets to initGameData
    // after 5.15 s.
    scheduleOnce([this](float) { removeHetiAction(); }, kFusionSeconds, kFusionKey);
}

void GameLayer::removeHetiAction() {
    // When the animation is ended early, the pending timer must go, or initGameData would run a
    // second time.
    unschedule(kFusionKey);
    dropEffect(hetiAction);
    initGameData();
}
