// The fight: the two line-ups, the melee timers and charges, the falls on both sides and what
// each fall brings.
#include "battle/BattleFight.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "battle/CombatRules.h"
#include "battle/GameBullet.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/SpriteFrameCache.h"
#include "roster/PetTeam.h"
#include "tasks/DailyTasks.h"

using namespace engine;

void BattleFight::addZiDan(const Vec2& point, float delay) {
    bulletRequests_.push_back({point, delay});
    // The bullet leaves at once: the clearing's delay only paces the tiles' own animation.
    launchBullet(point);
}

void BattleFight::addPetHp(Node* sprite, float delay) {
    ++potionsUsed_;
    if (sprite) sendBuff(kBuffHeal, sprite->getPosition(), delay);
}

void BattleFight::addPetFY(Node* sprite, float delay) {
    ++shieldsUsed_;
    if (sprite) sendBuff(kBuffShield, sprite->getPosition(), delay);
}

// ---- Pet combat: the line-ups, melee, falls ------------------------------------------------

namespace {

constexpr int kFighterZ = 12;
constexpr int kFelledZ = 10;
constexpr int kSwayTag = 7101;
constexpr const char* kMonsterTimer = "AttackEToPet";
constexpr const char* kPetTimer = "AttackMToPet";
constexpr const char* kMonsterCharge = "RunEpetAttack";
constexpr const char* kPetCharge = "RunMypetAttack";
constexpr const char* kBuffTimer = "setBuffTime";

// The sheets the fighters are drawn from; the start scene loads them, a battle started
// some other way (a test, the development start) may not have.
void ensureSheets() {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const std::pair<const char*, const char*> sheets[] = {
        {"PetIDNumber11.png", "PetIDNumber0.plist"},
        {"PetIDNumber21.png", "PetIDNumber1.plist"},
        {"PetHeadImage1.png", "PetHeadImage.plist"},
        {"shuiguo1.png", "zidan.plist"},
        {"daoju4.png", "ccbResources/UIDJshop.plist"},
        {"lanluobo.png", "ccbResources/UItongyong.plist"},
        {"blood0.png", "zhandou.plist"},
        {"SuperPet1.png", "SuperPet.plist"},
        {"SuperPet21.png", "SuperPet1.plist"},
    };
    for (const auto& [frame, sheet] : sheets)
        if (!cache->hasSpriteFrame(frame)) cache->addSpriteFramesWithFile(sheet);
}

void sway(Node* body) {
    body->stopActionByTag(kSwayTag);
    Action* a = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 5), RotateTo::create(0.5f, 355)));
    a->setTag(kSwayTag);
    body->runAction(a);
}

}  // namespace

void BattleFight::anchorTo(const GameLayerMenuUI& hud) {
    auto here = [this](const Node* n) {
        return battle_.convertToNodeSpace(
            n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition())
                           : n->getPosition());
    };
    if (hud.pMyPet) anchors_.petStand = here(hud.pMyPet.get());
    if (hud.pEPet) {
        anchors_.monsterStand = here(hud.pEPet.get());
        anchors_.standAnchor = hud.pEPet->getAnchorPoint();
    }
    if (hud.pMypetHpbuzu) anchors_.lowHpPoint = here(hud.pMypetHpbuzu.get());
    for (int i = 0; i < 3; ++i) anchors_.heads[static_cast<size_t>(i)] = hud.teamHead(i);
}

void BattleFight::pause() {
    stopMeleeTimers();
    battle_.unschedule(kBuffTimer);
}

void BattleFight::resume() {
    startMeleeTimers();
    if (GamePet* pet = frontFighter(); pet && pet->attackBuff)
        battle_.schedule([this](float) { setBuffTime(); }, kBuffTimer, 1.0f);
}

void BattleFight::lineTakenByCapture() {
    lineFallen_ = true;
    stopMeleeTimers();
}

void BattleFight::placeAt(const Moment& m) {
    if (m.monsterIndex) monsterIndex_ = *m.monsterIndex;
    if (m.monstersDefeated) monstersDefeated_ = *m.monstersDefeated;
    if (m.monstersRevealed) monstersRevealed_ = *m.monstersRevealed;
    if (m.sprintLimit) sprintLimit_ = *m.sprintLimit;
    if (m.petCharging) petCharging_ = *m.petCharging;
    if (m.monsterCharging) monsterCharging_ = *m.monsterCharging;
}

float BattleFight::standDistance() const { return anchors_.monsterStand.x - anchors_.petStand.x; }

Vec2 BattleFight::headPoint(int slot) const {
    if (slot < 0 || slot > 2) return {};
    const Node* head = anchors_.heads[static_cast<size_t>(slot)].get();
    if (!head || !head->getParent()) return anchors_.headPoints[static_cast<size_t>(slot)];
    return battle_.convertToNodeSpace(head->getParent()->convertToWorldSpace(head->getPosition()));
}

Node* BattleFight::faceOf(Node* head) {
    if (Node* tagged = head->getChildByTag(100)) return tagged;
    return head->getChildrenCount() > 0 ? head->getChildren().front() : nullptr;
}

Size BattleFight::bodySize(const Node* body) {
    const Size s = body->getContentSize();
    return Size(s.width * std::fabs(body->getScaleX()), s.height * std::fabs(body->getScaleY()));
}

void BattleFight::passMonster() {
    UserContent* uc = UserContent::usercontent();
    monsterIndex_ += 1;
    monstersDefeated_ += 1;
    // The handbook holds every monster some battle has reached: one standing past that count
    // is new.
    if (monsterIndex_ > uc->tujian && monsterIndex_ < static_cast<int>(uc->enemyList.size())) {
        if (uc->enemyList[static_cast<size_t>(monsterIndex_)])
            uc->enemyList[static_cast<size_t>(monsterIndex_)]->isShow = true;
        uc->add(&UserContent::tujian, 1);
        monstersRevealed_ += 1;
    }
}

void BattleFight::addMyPet() {
    ensureSheets();
    UserContent* uc = UserContent::usercontent();
    for (auto& p : pets_)
        if (p->body) p->body->removeFromParent(true);
    pets_.clear();
    frontPet_ = 0;
    for (int s = 0; s < 3; ++s) {
        const int id = battle_.petTeam[static_cast<size_t>(s)];
        if (id == -1) break;
        // The owned row of the id (a capture may have added one after a row not yet owned);
        // the tutorial's lent pets are rows the player does not own.
        const Enemy* record = PetTeam::ownedPet(id);
        for (const auto& e : uc->petList)
            if (!record && e && e->id == id) record = e.get();
        if (!record) continue;
        GamePet* pet = GamePet::createPet(*record, battle_.fusedBattle, uc->fusionLevel);
        Sprite* body = pet->body.get();
        body->setAnchorPoint(anchors_.standAnchor);
        body->setVisible(false);
        // The first pet drops in from above its head; the others wait at theirs until they join.
        const Vec2 head = headPoint(static_cast<int>(pets_.size()));
        body->setPosition(pets_.empty() ? head + Vec2(0, 120) : head);
        battle_.addChild(body, kFighterZ);
        pet->refreshBar();
        pets_.emplace_back(pet);
    }
}

void BattleFight::addEPet() {
    ensureSheets();
    UserContent* uc = UserContent::usercontent();
    for (auto& m : monsters_)
        if (m->body) m->body->removeFromParent(true);
    monsters_.clear();
    monsterIndex_ = 0;
    sprintLimit_ = std::min(uc->tujian, 10);
    for (const auto& e : uc->enemyList) {
        if (!e) continue;
        GamePet* m = GamePet::createMonster(*e);
        Sprite* body = m->body.get();
        body->setAnchorPoint(anchors_.standAnchor);
        body->setVisible(false);
        m->showBars(false);
        body->setPosition(monsters_.empty() ? anchors_.monsterStand + Vec2(0, 120)
                                            : Vec2(640, anchors_.monsterStand.y));
        battle_.addChild(body, kFighterZ);
        monsters_.emplace_back(m);
    }
}

void BattleFight::writeCombatReport(Json::Value& out) const {
    if (!out.isObject()) out = Json::Value(Json::objectValue);
    out["monsterIndex"] = monsterIndex_;
    out["monsterCount"] = static_cast<int>(monsters_.size());
    out["frontPet"] = frontPet_;
    out["pet2Joined"] = pet2Joined_;
    out["pet3Joined"] = pet3Joined_;
    out["bulletsInFlight"] = static_cast<int>(bullets_.size());
    Json::Value pets(Json::arrayValue);
    for (const auto& p : pets_) {
        Json::Value v(Json::objectValue);
        v["id"] = p->id;
        v["hp"] = p->hp;
        v["maxHp"] = p->maxHp;
        pets.append(v);
    }
    out["pets"] = pets;
    if (const GamePet* m = currentMonster()) {
        Json::Value v(Json::objectValue);
        v["id"] = m->id;
        v["hp"] = m->hp;
        v["maxHp"] = m->maxHp;
        out["monster"] = v;
    }
}

namespace {
// The fight's fields joined to whatever "battle" section the flow has registered.
struct CombatReportSection {
    ReportSection base;
    Json::Value operator()() const {
        Json::Value out = base ? base() : Json::Value(Json::objectValue);
        if (GameLayer* l = GameLayer::GameLayerInstance) l->writeCombatReport(out);
        return out;
    }
};
}  // namespace

void BattleFight::bringFightersIn() {
    if (!combatReported_) {
        combatReported_ = true;
        const auto& sections = reportSections();
        auto it = sections.find("battle");
        if (it == sections.end())
            registerReportSection("battle", CombatReportSection{});
        else if (!it->second.target<CombatReportSection>())
            registerReportSection("battle", CombatReportSection{it->second});
    }
    if (GamePet* pet = frontFighter()) {
        Sprite* body = pet->body.get();
        body->setVisible(true);
        body->runAction(
            Sequence::create(EaseBounceOut::create(MoveTo::create(0.3f, anchors_.petStand)),
                             CallFuncN::create([this](Node* n) { PetAction(n); })));
    }
    if (GamePet* m = currentMonster()) {
        Sprite* body = m->body.get();
        body->setVisible(true);
        m->showBars(true);
        m->refreshBar();
        body->runAction(
            Sequence::create(EaseBounceOut::create(MoveTo::create(0.3f, anchors_.monsterStand)),
                             CallFuncN::create([this](Node* n) { PetAction(n); })));
    }
}

void BattleFight::startMeleeTimers() {
    battle_.schedule([this](float) { AttackEToPet(); }, kMonsterTimer, 1.0f);
    restartPetMeleeTimer();
}

void BattleFight::restartPetMeleeTimer() {
    battle_.schedule([this](float) { AttackMToPet(); }, kPetTimer, 1.0f);
}

void BattleFight::cancelMonsterCharge() {
    if (!monsterCharging_) return;
    battle_.unschedule(kMonsterCharge);
    monsterCharging_ = false;
}

void BattleFight::stopMeleeTimers() {
    battle_.unschedule(kMonsterTimer);
    battle_.unschedule(kPetTimer);
}

void BattleFight::removeAllFighters() {
    stopMeleeTimers();
    battle_.unschedule(kMonsterCharge);
    battle_.unschedule(kPetCharge);
    battle_.unschedule(kBuffTimer);
    for (auto* line : {&pets_, &monsters_})
        for (auto& f : *line)
            if (f->body) f->body->removeFromParent(true);
    for (auto& b : bullets_) b->removeFromParent(true);
    bullets_.clear();
    petCharging_ = monsterCharging_ = false;
}

GamePet* BattleFight::frontFighter() const {
    if (frontPet_ < 0 || frontPet_ >= static_cast<int>(pets_.size())) return nullptr;
    return pets_[static_cast<size_t>(frontPet_)].get();
}

GamePet* BattleFight::currentMonster() const {
    if (monsterIndex_ < 0 || monsterIndex_ >= static_cast<int>(monsters_.size())) return nullptr;
    return monsters_[static_cast<size_t>(monsterIndex_)].get();
}

int BattleFight::currentMonsterHp() const {
    const GamePet* m = currentMonster();
    return m ? m->hp : 0;
}

int BattleFight::getEpetId() const {
    const GamePet* m = currentMonster();
    return m ? m->id : 0;
}

// ---- Melee ---------------------------------------------------------------------------------

void BattleFight::AttackEToPet() {
    UserContent* uc = UserContent::usercontent();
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
        if (m->countdown == -1) monsterCharging_ = false;
        m->countdown += 1;
        rearm();
        return;
    }
    const int r = GameServices::roll(100);
    if (!CombatRules::castsSkill(r, Enemy::getEPetS(m->id))) {
        if (petCharging_) {
            rearm();  // waits at its full count until the pet is back
            return;
        }
        monsterCharging_ = true;
        m->countdown = -1;
        chargeLeft_ = standDistance();
        Sprite* body = m->body.get();
        body->stopAllActions();
        body->setLocalZOrder(body->getLocalZOrder() + 1);
        body->runAction(RotateTo::create(CombatRules::kChargeStep, 315));
        battle_.schedule([this](float) { RunEpetAttack(); }, kMonsterCharge,
                         CombatRules::kChargeStep);
        return;
    }
    battle_.castMonsterSkill(m, m->id >= 36 && m->id <= 38);
    m->countdown = -1;
    rearm();
}

void BattleFight::AttackMToPet() {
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
    body->stopActionByTag(kSwayTag);
    body->runAction(RotateTo::create(CombatRules::kChargeStep, 45));
    body->setLocalZOrder(body->getLocalZOrder() + 1);
    battle_.schedule([this](float) { RunMypetAttack(); }, kPetCharge, CombatRules::kChargeStep);
}

void BattleFight::RunEpetAttack() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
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
    body->setPosition(pet->body->getPositionX() + bodySize(pet->body.get()).width,
                      body->getPositionY());
    ReturnPoint();
}

void BattleFight::RunMypetAttack() {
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
        pet->shield = false;
        pet->setShieldMark(false);
    }

    const Size ps = bodySize(petBody);
    if (Sprite* flash = Sprite::createWithSpriteFrameName("donghua9.png")) {
        flash->setPosition(petBody->getPositionX() + ps.width / 4,
                           petBody->getPositionY() + ps.height / 2);
        flash->setFlippedX(true);
        battle_.addChild(flash, 13);
        Animation* anim = AnimationCache::getInstance()->animationByName("aida");
        flash->runAction(Sequence::create(
            anim ? static_cast<FiniteTimeAction*>(Animate::create(anim)) : DelayTime::create(0.15f),
            RemoveSelf::create(true)));
    }

    Sprite* body = m->body.get();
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
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    UserContent::usercontent()->ShowKaVideo(10);
    Sprite* body = m->body.get();
    body->stopAllActions();
    if (body->getScale() < 1) body->setScale(1);
    body->runAction(Sequence::create(DelayTime::create(0.05f), RotateTo::create(0.1f, 30),
                                     CallFunc::create([this] { CountEHp(); }),
                                     DelayTime::create(0.2f), RotateTo::create(0.1f, 0),
                                     CallFuncN::create([this](Node* n) {
                                         setPetEPoint(n);
                                         PetAction(n);
                                     })));

    const Size ms = bodySize(body);
    if (Sprite* flash = Sprite::createWithSpriteFrameName("donghua9.png")) {
        flash->setPosition(body->getPositionX() - ms.width / 4,
                           body->getPositionY() + ms.height / 2);
        battle_.addChild(flash, 13);
        Animation* anim = AnimationCache::getInstance()->animationByName("aida");
        flash->runAction(Sequence::create(
            anim ? static_cast<FiniteTimeAction*>(Animate::create(anim)) : DelayTime::create(0.15f),
            RemoveSelf::create(true)));
    }

    Sprite* petBody = pet->body.get();
    petBody->runAction(
        Sequence::create(DelayTime::create(0.15f), JumpTo::create(0.2f, anchors_.petStand, 50, 1),
                         CallFuncN::create([this](Node* n) {
                             n->setLocalZOrder(n->getLocalZOrder() - 1);
                             PetAction(n);
                         }),
                         DelayTime::create(0.5f), CallFunc::create([this] { AttackMToPet(); })));
}

void BattleFight::CountEHp() {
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
        lowHpPromptPet_ = frontPet_;
        initPethpPrompt();
    }
}

// ---- Falls ---------------------------------------------------------------------------------

void BattleFight::monsterFalls(KillKind kind) {
    GamePet* m = currentMonster();
    if (!m) return;
    UserContent* uc = UserContent::usercontent();
    const bool teach = battle_.isTeachBattle();

    DailyTasks::monsterDefeated(monsterIndex_);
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
    // Under the heads-up display (z 11), so the flight passes behind the score and buttons.
    body->setLocalZOrder(kFelledZ);
    body->setAnchorPoint(Vec2(0.5f, 0.5f));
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
        if (!t->overlay)
            t->addDaojuCCB(f.kind == TileKind::ColourBomb ? OverlayKind::ColourBomb
                                                          : OverlayKind::LineBomb);
        ++made;
    }
}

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

void BattleFight::getPetLoboReward(int count, const Vec2& point) {
    for (int i = 0; i < count; ++i) {
        Sprite* carrot = Sprite::createWithSpriteFrameName("lanluobo.png");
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
    battle_.unschedule(kBuffTimer);
    pet->setAttackMark(false);
    pet->buffSeconds = 0;
    pet->attackBuff = false;
    uc->ShowKaVideo(32);
    const float w = battle_.winSize.width > 0 ? battle_.winSize.width : 320;
    const float h = battle_.winSize.height > 0 ? battle_.winSize.height : 480;
    Sprite* body = pet->body.get();
    body->stopAllActions();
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
    if (body && bullets_.empty()) body->setPosition(anchors_.monsterStand);
}

void BattleFight::PetAction(Node* body) {
    if (!body) return;
    sway(body);
    meleeKill_ = false;
    if (!battle_.isTeachBattle()) battle_.drawMyPetEffect();
}
