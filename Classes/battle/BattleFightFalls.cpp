// The falls on both sides and what each brings: the monster's rewards and the next one's
// entrance, the pet's farewell tiles, the next pet taking over, the defeat and the revive.
#include <algorithm>

#include "app/GameServices.h"
#include "battle/BattleFight.h"
#include "battle/CombatRules.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "tasks/DailyTasks.h"

using namespace engine;

namespace {

// Under the heads-up display (z 11), so a felled body's flight passes behind the score and
// buttons.
constexpr int kFelledZ = 10;

}  // namespace

// ---- Falls ---------------------------------------------------------------------------------

void BattleFight::monsterFalls(KillKind kind) {
    // The order of steps matters: the daily task and the rewards read the fallen monster's index,
    // level and position, so they come before the body flies off and before passMonster() makes
    // the next monster current.
    GamePet* m = currentMonster();
    if (!m) return;
    UserContent* uc = UserContent::usercontent();
    const bool teach = battle_.isTeachBattle();

    DailyTasks::monsterDefeated(monsterIndex_);
    // A melee kill pays the front pet's talent in every battle, a bullet kill only outside the
    // teaching battle. A stone kill pays neither this nor the flying carrots below, but the kill
    // score is paid whatever the kind.
    if (kind == KillKind::Melee || (kind == KillKind::Bullet && !teach))
        if (GamePet* pet = frontFighter()) setPetContent(pet->special);
    Sprite* body = m->body.get();
    const Size bs = bodySize(body);
    if (kind != KillKind::Stone)
        getPetLoboReward(CombatRules::carrotSprites(m->lv),
                         body->getPosition() + Vec2(0, bs.height));
    getPetDeadReward(m);

    // The felling.
    m->hp = 0;
    m->setHP(0);
    m->showBars(false);
    body->setLocalZOrder(kFelledZ);
    body->setAnchorPoint(Vec2(0.5f, 0.5f));
    // CountEHp() gets here from inside this body's own recoil sequence. Stopping it drops the
    // later steps, which would put the fallen monster back on its stand and set it swaying.
    body->stopAllActions();
    if (monsterCharging_) {
        // A bullet caught it in mid-charge: the charge ends with it.
        battle_.unschedule(kMonsterCharge);
        monsterCharging_ = false;
    }
    const float w = battle_.winSize.width > 0 ? battle_.winSize.width : 320;
    const float h = battle_.winSize.height > 0 ? battle_.winSize.height : 480;
    // Where the body lands is looks only: drawn from the cosmetic stream, so the game's own
    // draws (boards, skills, offers) do not shift with it.
    const float fx = CombatRules::fellingX(w, GameServices::cosmeticRandom());
    // For one second the body grows, spins and jumps to a point below the screen; then it is
    // hidden and parked two screen widths to the right.
    body->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(1.0f, 2), RotateBy::create(1.0f, 360),
                      EaseSineIn::create(JumpTo::create(1.0f, Vec2(fx, -bs.height), 350, 1))),
        Hide::create(), Place::create(Vec2(2 * w, h))));

    passMonster();
    if (kind == KillKind::Melee) uc->ShowKaVideo(32);

    if (!currentMonster()) {
        // The whole line has fallen: nothing is left to fight, so the battle is won.
        lineFallen_ = true;
        stopMeleeTimers();
        // A bullet can fell the last monster while the pet is still running across, so the pet's
        // charge is ended along with the timers.
        battle_.unschedule(kPetCharge);
        petCharging_ = false;
        battle_.onLineDefeated();
        return;
    }
    battle_.ShowNextEPrt();
}

void BattleFight::setPetContent(int talent) {
    const int carrots = CombatRules::talentCarrots(talent);
    if (carrots <= 0) return;
    battle_.creditCarrots(carrots);
}

// Turns up to f.count random board tiles into the talent's special kind. The number of draws is
// capped, so a board with few suitable tiles gets fewer specials instead of looping on. A rejected
// tile still uses up its draw.
void BattleFight::setPetContent1(int talent) {
    const CombatRules::Farewell f = CombatRules::farewell(talent);
    if (f.count <= 0 || GameBox::content.empty()) return;
    int made = 0;
    for (int draw = 0; draw < CombatRules::kFarewellDraws && made < f.count; ++draw) {
        const int x = GameServices::roll(6), y = GameServices::roll(6);
        GameTile* t = GameBox::objectAtXandY(x, y);
        if (t == GameBox::OutBorderTile.get() || t->busy || t->propsType != TileProps::None)
            continue;
        if (t->value < f.lowestColour || !TileKind::isColour(t->value)) continue;
        t->setKind(f.kind);
        // An overlay already on the tile is kept, so a second one is not stacked on it.
        if (!t->overlay)
            t->addDaojuCCB(f.kind == TileKind::ColourBomb ? OverlayKind::ColourBomb
                                                          : OverlayKind::LineBomb);
        ++made;
    }
}

// The score is credited before the label is made, so a missing label costs only the show. The
// label rises for 0.3 s, holds for 0.5 s, fades for 0.2 s and removes itself.
void BattleFight::getPetDeadReward(GamePet* monster) {
    if (!monster) return;
    battle_.creditScore(monster->killScore);
    LabelAtlas* label =
        LabelAtlas::create(std::to_string(monster->killScore), "Numberjiesuan.png", 11, 13, '0');
    if (!label) return;
    Node* body = monster->body.get();
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setScale(2);
    label->setPosition(body->getPosition() + Vec2(0, bodySize(body).height / 3));
    battle_.addChild(label, 16);
    label->runAction(
        Sequence::create(Spawn::create(EaseBackOut::create(ScaleTo::create(0.3f, 2)),
                                       MoveBy::create(0.3f, Vec2(0, 30))),
                         DelayTime::create(0.5f),
                         Spawn::create(FadeOut::create(0.2f), MoveBy::create(0.2f, Vec2(0, 10))),
                         RemoveSelf::create(true)));
}

// Each carrot pays its 10 on arrival, not at the kill, and flies 0.2 s longer than the one before
// it. A count of 3 pays 30 in all, in steps at 0.3, 0.5 and 0.7 s.
void BattleFight::getPetLoboReward(int count, const Vec2& point) {
    for (int i = 0; i < count; ++i) {
        Sprite* carrot = Sprite::createWithSpriteFrameName("lanluobo.png");
        // An empty sprite takes over when the frame is missing, so the flight still ends in its
        // payment.
        if (!carrot) carrot = Sprite::create();
        carrot->setPosition(point);
        battle_.addChild(carrot, 11);
        carrot->runAction(Sequence::create(
            MoveTo::create(0.3f + 0.2f * static_cast<float>(i), battle_.carrotTarget),
            CallFunc::create([this] { battle_.creditCarrots(10); }), RemoveSelf::create(true)));
    }
}

void BattleFight::petFalls(GamePet* pet) {
    if (!pet) return;
    UserContent* uc = UserContent::usercontent();
    setPetContent1(pet->special);
    pet->hp = 0;
    pet->setHP(0);
    battle_.setMyPetEffect(false);
    // The buff belongs to the pet that fell, so its timer, mark, seconds and flag all go together
    // before another pet can step up.
    battle_.unschedule(kBuffTimer);
    pet->setAttackMark(false);
    pet->buffSeconds = 0;
    pet->attackBuff = false;
    uc->ShowKaVideo(32);
    const float w = battle_.winSize.width > 0 ? battle_.winSize.width : 320;
    const float h = battle_.winSize.height > 0 ? battle_.winSize.height : 480;
    Sprite* body = pet->body.get();
    // CountMyHp() may be running inside this body's recoil sequence; stopping it drops the steps
    // that would turn the body upright and sway it again.
    body->stopAllActions();
    // The zero-length fade leaves the body transparent, and the jump leaves it off the left edge.
    // reviveFrontPet() therefore has to restore opacity, rotation and position.
    body->runAction(
        Sequence::create(Spawn::create(RotateTo::create(0.5f, 720),
                                       JumpTo::create(0.5f, Vec2(-w / 2, h / 2), 100, 1)),
                         FadeOut::create(0)));

    if (Node* head = anchors_.heads[static_cast<size_t>(std::clamp(frontPet_, 0, 2))].get()) {
        head->stopAllActions();
        head->setRotation(0);
        head->setScale(0.6f);
        head->runAction(TintTo::create(0.2f, 100, 100, 100));
        if (Node* face = faceOf(head)) face->setColor(Color3B(100, 100, 100));
    }

    // Slot 0 is followed by the second pet and slot 1 by the third, each only if it joined; slot 2
    // has no follower. With frontPet_ 1 and pet3Joined_ set, three pets pass the size test (2 < 3)
    // and two do not, which means defeat.
    const bool next = (frontPet_ == 0 && pet2Joined_) || (frontPet_ == 1 && pet3Joined_);
    if (next && frontPet_ + 1 < static_cast<int>(pets_.size()))
        takeOver();
    else
        loseBattle();
}

void BattleFight::swingHead(int slot) {
    if (slot < 0 || slot > 2) return;
    Node* head = anchors_.heads[static_cast<size_t>(slot)].get();
    if (!head) return;
    head->stopAllActions();
    head->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 350), DelayTime::create(0.2f),
                         RotateTo::create(0.5f, 10), DelayTime::create(0.2f))));
}

// petFalls() has already checked that a next pet exists. kPetTimer is left alone: a count already
// running goes on with the new pet, because AttackMToPet() asks for frontFighter() on each call.
void BattleFight::takeOver() {
    frontPet_ += 1;
    petCharging_ = false;
    if (Node* head = anchors_.heads[static_cast<size_t>(std::clamp(frontPet_, 0, 2))].get()) {
        head->setScale(0.7f);
        head->setOpacity(255);
        if (Node* face = faceOf(head)) face->setOpacity(255);
        swingHead(frontPet_);
    }
    GamePet* pet = frontFighter();
    if (!pet) return;
    Sprite* body = pet->body.get();
    body->setVisible(true);
    body->setScaleX(-1);
    body->runAction(Sequence::create(EaseBounceOut::create(MoveTo::create(0.3f, anchors_.petStand)),
                                     CallFuncN::create([this](Node* n) { PetAction(n); })));
}

// May run more than once for one defeat. The early return for bullets in flight leaves
// specialTapped and defeatHandled_ as they are, so a later call can finish the job, and
// defeatHandled_ then lets onTeamDefeated() through once until a revive clears it.
void BattleFight::loseBattle() {
    UserContent::usercontent()->battleHalted = true;
    stopMeleeTimers();
    // A tapped special still has bullets on their way: the defeat waits for the last one.
    // With none in flight (an element tile fires none) there is nothing to wait for.
    if (battle_.specialTapped && !bullets_.empty()) return;
    battle_.specialTapped = false;
    if (defeatHandled_) return;
    defeatHandled_ = true;
    battle_.onTeamDefeated();
}

// Undoes what petFalls() did to the body and the head's colour. It does not touch battleHalted or
// start the melee timers.
void BattleFight::reviveFrontPet() {
    GamePet* pet = frontFighter();
    if (!pet) return;
    pet->hp = pet->maxHp;
    Sprite* body = pet->body.get();
    body->stopAllActions();
    body->setOpacity(255);
    body->setVisible(true);
    body->setRotation(0);
    body->setAnchorPoint(anchors_.standAnchor);
    body->setPosition(anchors_.petStand);
    body->setScaleX(-1);
    pet->refreshBar();
    // Forgetting which pet was prompted lets the low-health prompt appear again for this one.
    lowHpPromptPet_ = -1;
    defeatHandled_ = false;
    petCharging_ = false;
    if (Node* head = anchors_.heads[static_cast<size_t>(std::clamp(frontPet_, 0, 2))].get()) {
        head->setColor(Color3B::white());
        if (Node* face = faceOf(head)) face->setColor(Color3B::white());
        swingHead(frontPet_);
    }
    PetAction(body);
}

void BattleFight::initPethpPrompt() { battle_.showLowHpPrompt(anchors_.lowHpPoint); }
