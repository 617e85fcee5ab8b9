// The fight's set-up: the two line-ups, their entrance, the melee timers and the combat
// report. The melee is in BattleFightMelee.cpp, the falls in BattleFightFalls.cpp, the bullets
// and buffs in BattleFightBullets.cpp.
#include "battle/BattleFight.h"

#include <algorithm>
#include <cmath>

#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GamePet.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Report.h"
#include "engine/SpriteFrameCache.h"
#include "roster/PetTeam.h"

using namespace engine;

namespace {

// Builds both line-ups as hidden bodies on the battle's layer, drops the leading fighter of each
// side onto its stand point, and starts and stops the repeating melee ticks. The two lines are
// vectors, and frontPet_ and monsterIndex_ pick who fights, so code that needs a fighter asks
// frontFighter or currentMonster and must handle null. anchorTo has to run before addMyPet and
// addEPet when a display exists, because they place bodies from the anchors. Both must run before
// bringFightersIn, which animates what they built. Timers live on the layer under fixed names, and
// stopping one means unscheduling that name.
constexpr int kFighterZ = 12;

// The sheets the fighters are drawn from; the start scene loads them, a battle started
// some other way (a test, the development start) may not have.
void ensureSheets() {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // One frame stands for its whole sheet: the sheet is loaded only when that frame is not in the
    // cache, so repeated calls cost little more than lookups.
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

}  // namespace

void BattleFight::anchorTo(const GameLayerMenuUI& hud) {
    // A node's position is relative to its parent, so it goes through the parent to world space
    // and then into the battle layer's space. Without a parent, the position itself is taken as a
    // world position.
    auto here = [this](const Node* n) {
        return battle_.convertToNodeSpace(
            n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition())
                           : n->getPosition());
    };
    if (hud.pMyPet) anchors_.petStand = here(hud.pMyPet.get());
    if (hud.pEPet) {
        anchors_.monsterStand = here(hud.pEPet.get());
        // The monster picture's anchor point is used for the bodies of both sides, pets included.
        anchors_.standAnchor = hud.pEPet->getAnchorPoint();
    }
    if (hud.pMypetHpbuzu) anchors_.lowHpPoint = here(hud.pMypetHpbuzu.get());
    // These are stored even when null; headPoint then answers from headPoints instead.
    for (int i = 0; i < 3; ++i) anchors_.heads[static_cast<size_t>(i)] = hud.teamHead(i);
}

void BattleFight::pause() {
    // Charge timers are left alone here; only the melee ticks and the buff countdown stop.
    stopMeleeTimers();
    battle_.unschedule(kBuffTimer);
}

void BattleFight::resume() {
    startMeleeTimers();
    // The seconds left are kept on the pet, so a buff paused with 6 left goes on from 6. Without
    // an active buff there is nothing to count and the timer stays off.
    if (GamePet* pet = frontFighter(); pet && pet->attackBuff)
        battle_.schedule([this](float) { setBuffTime(); }, kBuffTimer, 1.0f);
}

void BattleFight::lineTakenByCapture() {
    lineFallen_ = true;
    stopMeleeTimers();
}

void BattleFight::placeAt(const Moment& m) {
    // Values are written as given, without range checks or side effects: no timer starts and no
    // body moves. An index outside the line makes currentMonster return null.
    if (m.monsterIndex) monsterIndex_ = *m.monsterIndex;
    if (m.monstersDefeated) monstersDefeated_ = *m.monstersDefeated;
    if (m.monstersRevealed) monstersRevealed_ = *m.monstersRevealed;
    if (m.sprintLimit) sprintLimit_ = *m.sprintLimit;
    if (m.petCharging) petCharging_ = *m.petCharging;
    if (m.monsterCharging) monsterCharging_ = *m.monsterCharging;
}

// With the default anchors this is 240 - 80 = 160.
float BattleFight::standDistance() const { return anchors_.monsterStand.x - anchors_.petStand.x; }

Vec2 BattleFight::headPoint(int slot) const {
    if (slot < 0 || slot > 2) return {};
    const Node* head = anchors_.heads[static_cast<size_t>(slot)].get();
    // An icon that is missing or not attached to a parent has no usable place on screen, so the
    // stored point for the slot is used.
    if (!head || !head->getParent()) return anchors_.headPoints[static_cast<size_t>(slot)];
    return battle_.convertToNodeSpace(head->getParent()->convertToWorldSpace(head->getPosition()));
}

// The head must not be null; the result is null when it has no children.
Node* BattleFight::faceOf(Node* head) {
    if (Node* tagged = head->getChildByTag(100)) return tagged;
    return head->getChildrenCount() > 0 ? head->getChildren().front() : nullptr;
}

Size BattleFight::bodySize(const Node* body) {
    const Size s = body->getContentSize();
    // A mirrored body has a negative scale, hence the absolute values: 80 x 100 at scales -0.5 and
    // 0.5 gives 40 x 50.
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
    // The old bodies are children of the layer, so they must be taken off it before the vector
    // lets go of the pets.
    for (auto& p : pets_)
        if (p->body) p->body->removeFromParent(true);
    pets_.clear();
    frontPet_ = 0;
    for (int s = 0; s < 3; ++s) {
        const int id = battle_.petTeam[static_cast<size_t>(s)];
        // The first -1 ends the team, so {4, -1, 7} fields only pet 4.
        if (id == -1) break;
        // The owned row of the id (a capture may have added one after a row not yet owned);
        // the tutorial's lent pets are rows the player does not own.
        const Enemy* record = PetTeam::ownedPet(id);
        for (const auto& e : uc->petList)
            if (!record && e && e->id == id) record = e.get();
        // An id without a record is skipped without leaving a gap: the next pet takes the next
        // free index in pets_ and the head point of that index.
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
    // The limit follows the handbook count up to 10: a count of 4 gives 4, a count of 25 gives 10.
    sprintLimit_ = std::min(uc->tujian, 10);
    for (const auto& e : uc->enemyList) {
        if (!e) continue;
        GamePet* m = GamePet::createMonster(*e);
        Sprite* body = m->body.get();
        body->setAnchorPoint(anchors_.standAnchor);
        body->setVisible(false);
        m->showBars(false);
        // The first monster starts 120 above its stand point for the drop; the rest wait at x 640,
        // level with it.
        body->setPosition(monsters_.empty() ? anchors_.monsterStand + Vec2(0, 120)
                                            : Vec2(640, anchors_.monsterStand.y));
        battle_.addChild(body, kFighterZ);
        monsters_.emplace_back(m);
    }
}

void BattleFight::writeCombatReport(Json::Value& out) const {
    // Keys already in an object are kept, which lets these fields join an existing section;
    // anything else is replaced by an empty object.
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
    // The section registered earlier, or empty if there was none. It runs first, so a fight field
    // with the same key overwrites its value.
    ReportSection base;
    Json::Value operator()() const {
        Json::Value out = base ? base() : Json::Value(Json::objectValue);
        // The layer is looked up at report time, not captured, so the section can stay registered
        // between battles and then reports only the base.
        if (GameLayer* l = GameLayer::GameLayerInstance) l->writeCombatReport(out);
        return out;
    }
};
}  // namespace

void BattleFight::bringFightersIn() {
    // The flag limits this to once per fight. The target check covers later fights: a section
    // already wrapped is left as it is, so wrappers do not pile up around each other.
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
        // The body was placed above the stand point while hidden; it bounces down in 0.3 seconds,
        // and PetAction takes over only once it has landed.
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
    // The flag is cleared along with the timer because removezidan reads it to decide whether a
    // hit may shake the monster.
    if (!monsterCharging_) return;
    battle_.unschedule(kMonsterCharge);
    monsterCharging_ = false;
}

void BattleFight::stopMeleeTimers() {
    battle_.unschedule(kMonsterTimer);
    battle_.unschedule(kPetTimer);
}

void BattleFight::removeAllFighters() {
    // All five timer names are cleared, since their callbacks hold this fight and would go on
    // calling it.
    stopMeleeTimers();
    battle_.unschedule(kMonsterCharge);
    battle_.unschedule(kPetCharge);
    battle_.unschedule(kBuffTimer);
    // Only the bodies leave the layer; the fighters stay in their vectors, so frontFighter and
    // currentMonster can still return them.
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
    // passMonster can step the index one past the end, and that null is how a used-up line shows.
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
