// What the board hands to the fight: bullets, the prop tiles' effects, the refill's timing and
// the energy bar's colour bomb; then the fight itself: the two line-ups, the melee timers and
// charges, and the falls on both sides.
#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "battle/CombatRules.h"
#include "battle/GameBullet.h"
#include "battle/GameLayer.h"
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

// The request is stored with its point and delay, but launchBullet gets only the point.
void GameLayer::addZiDan(const Vec2& point, float delay) {
    bulletRequests.push_back({point, delay});
    // The bullet leaves at once: the clearing's delay only paces the tiles' own animation.
    launchBullet(point);
}

// The potion is counted even when the tile has no sprite. The sprite only supplies the point the
// heal buff starts from.
void GameLayer::addPetHp(Node* sprite, float delay) {
    ++potionsUsed;
    if (sprite) sendBuff(kBuffHeal, sprite->getPosition(), delay);
}

// Works like addPetHp: the shield is counted first, and the buff is sent only if there is a sprite
// to take a position from.
void GameLayer::addPetFY(Node* sprite, float delay) {
    ++shieldsUsed;
    if (sprite) sendBuff(kBuffShield, sprite->getPosition(), delay);
}

// Asks for a board repair 0.2 seconds from now under the key "repair", the same key refillStarts
// unschedules.
void GameLayer::setBoxBoob() {
    scheduleOnce(
        [this](float) {
            // Tested when the timer fires and not when it is set, because the board may be gone by
            // then.
            if (gameBox) gameBox->repair();
        },
        0.2f, "repair");
}

// Flies a bomb picture from the energy bar to the cell; the tile itself changes only in colorN,
// when the picture arrives.
void GameLayer::setColorTile(int x, int y) {
    UserContent* uc = UserContent::usercontent();
    // The flight takes half a second while Teaching is below 2 or during a replay, so it can be
    // followed. Otherwise it takes 0.01 seconds, which is practically at once.
    const float flight = uc->Teaching < 2 || uc->teachReplay ? 0.5f : 0.01f;
    Sprite* bomb = Sprite::createWithSpriteFrameName("fangkuai7.png");
    // Without the picture there is nothing to fly, so the tile is changed directly and the bomb
    // earned from the bar is not lost.
    if (!bomb) {
        colorN(x, y);
        return;
    }
    bomb->setPosition(energyOrigin);
    addChild(bomb, 20);
    bomb->runAction(Sequence::create(
        Spawn::create(RotateBy::create(flight, 180),
                      MoveTo::create(flight, GameTile::cellCentre(x, y))),
        CallFunc::create([this, x, y] { colorN(x, y); }), RemoveSelf::create(true)));
}

// Turns the tile at the cell into a colour bomb. The cell is looked up on arrival, so it is
// whatever tile stands there after the flight.
void GameLayer::colorN(int x, int y) {
    GameTile* t = GameBox::objectAtXandY(x, y);
    // A cell outside the board yields the shared border tile, which must not be changed; a tile
    // without a sprite has nothing to redraw.
    if (t == GameBox::OutBorderTile.get() || !t->sprite) return;
    t->setKind(TileKind::ColourBomb);
    t->sprite->setDisplayFrameWithName("fangkuai7.png");
    // A tile that already carries an overlay keeps it, so two never lie on top of each other.
    if (!t->overlay) t->addDaojuCCB(OverlayKind::ColourBomb);
    teachColourBombLanded();  // the tutorial's colour bomb lesson may go on
}

// Maps 0 and 1 to the second and third team places, since place 0 is the pet that starts the
// fight. An empty place, or an i outside that range, gives -1.
int GameLayer::extraPet(int i) const {
    if (i < 0 || i > 1) return -1;
    const int id = petTeam[1 + i];
    return id > 0 ? id : -1;
}

// ---- Pet combat: the line-ups, melee, falls ------------------------------------------------

namespace {

constexpr int kFighterZ = 12;
// The sway carries its own tag so it can be stopped alone while a body's other actions go on.
constexpr int kSwayTag = 7101;
// These strings are the keys for schedule and unschedule. The two timers count the beats between
// blows, and the two charges move a body step by step.
constexpr const char* kMonsterTimer = "AttackEToPet";
constexpr const char* kPetTimer = "AttackMToPet";
constexpr const char* kMonsterCharge = "RunEpetAttack";
constexpr const char* kPetCharge = "RunMypetAttack";
constexpr const char* kBuffTimer = "setBuffTime";

// The sheets the fighters are drawn from; the start scene loads them, a battle started
// some other way (a test, the development start) may not have.
void ensureSheets() {
    // Each pair is a frame and the sheet that holds it. The frame serves as a probe: if the cache
    // knows it, the sheet counts as loaded and is not read again.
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

// Rocks a body five degrees to either side of upright, 355 being the same heading as -5. The old
// sway is stopped first, so repeated calls do not stack.
void sway(Node* body) {
    body->stopActionByTag(kSwayTag);
    Action* a = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 5), RotateTo::create(0.5f, 355)));
    a->setTag(kSwayTag);
    body->runAction(a);
}

}  // namespace

// The length of a charge. Both sides use it for the distance left and for the size of a step.
float GameLayer::standDistance() const {
    return combatAnchors.monsterStand.x - combatAnchors.petStand.x;
}

// Gives a head's place in this layer's coordinates, converted through world space because the head
// hangs under another node. A head that is missing or has no parent falls back to its stored
// point; a slot outside 0 to 2 gives a default Vec2.
Vec2 GameLayer::headPoint(int slot) const {
    if (slot < 0 || slot > 2) return {};
    const Node* head = combatAnchors.heads[static_cast<size_t>(slot)].get();
    if (!head || !head->getParent()) return combatAnchors.headPoints[static_cast<size_t>(slot)];
    return convertToNodeSpace(head->getParent()->convertToWorldSpace(head->getPosition()));
}

// Prefers the child tagged 100, then the first child. A head without children gives null, which
// callers must test.
Node* GameLayer::faceOf(Node* head) {
    if (Node* tagged = head->getChildByTag(100)) return tagged;
    return head->getChildrenCount() > 0 ? head->getChildren().front() : nullptr;
}

// The scale is taken as absolute because pets are mirrored with a scaleX of -1. A negative width
// would put charge ends and flashes on the wrong side.
Size GameLayer::bodySize(const Node* body) {
    const Size s = body->getContentSize();
    return Size(s.width * std::fabs(body->getScaleX()), s.height * std::fabs(body->getScaleY()));
}

// Moves the line on by one, for a fallen monster and a captured one alike. After it,
// currentMonster is the next monster, or null at the end of the line, so anything about the old
// one must be read before.
void GameLayer::passMonster() {
    UserContent* uc = UserContent::usercontent();
    monsterIndex += 1;
    // Captured monsters count here as well, since buzhuoPetAction also passes through this method.
    monstersDefeated += 1;
    // The handbook holds every monster some battle has reached: one standing past that count
    // is new.
    if (monsterIndex > uc->tujian && monsterIndex < static_cast<int>(uc->enemyList.size())) {
        if (uc->enemyList[static_cast<size_t>(monsterIndex)])
            uc->enemyList[static_cast<size_t>(monsterIndex)]->isShow = true;
        // For example, with tujian at 3 and the index going from 3 to 4, entry 4 is marked as
        // shown and tujian becomes 4. With the index going from 1 to 2 nothing changes.
        uc->add(&UserContent::tujian, 1);
        monstersRevealed += 1;
    }
}

// Builds the pets' line from petTeam. Old bodies leave the layer before the list is cleared,
// because the layer would otherwise go on showing them.
void GameLayer::addMyPet() {
    ensureSheets();
    UserContent* uc = UserContent::usercontent();
    for (auto& p : petFighters)
        if (p->body) p->body->removeFromParent(true);
    petFighters.clear();
    frontPet = 0;
    for (int s = 0; s < 3; ++s) {
        const int id = petTeam[static_cast<size_t>(s)];
        // The first -1 ends the team; places after it are not looked at.
        if (id == -1) break;
        // The owned row of the id (a capture may have added one after a row not yet owned);
        // the tutorial's lent pets are rows the player does not own.
        const Enemy* record = PetTeam::ownedPet(id);
        for (const auto& e : uc->petList)
            if (!record && e && e->id == id) record = e.get();
        // An id without any row is skipped and the next pet moves up, so positions in petFighters
        // count fighters and not team places. That is why the head below is chosen by the size of
        // the list.
        if (!record) continue;
        GamePet* pet = GamePet::createPet(*record, uc->fusionOn, uc->fusionLevel);
        Sprite* body = pet->body.get();
        body->setAnchorPoint(combatAnchors.standAnchor);
        body->setVisible(false);
        // The first pet drops in from above its head; the others wait at theirs until they join.
        const Vec2 head = headPoint(static_cast<int>(petFighters.size()));
        body->setPosition(petFighters.empty() ? head + Vec2(0, 120) : head);
        addChild(body, kFighterZ);
        pet->refreshBar();
        // From here the list holds the fighter; frontFighter only lends out the plain pointer.
        petFighters.emplace_back(pet);
    }
}

// Builds the monsters' line from enemyList, all hidden and without bars. The first waits 120 above
// its stand for bringFightersIn, and the others wait far to the right until ShowNextEPrt places
// them.
void GameLayer::addEPet() {
    ensureSheets();
    UserContent* uc = UserContent::usercontent();
    for (auto& m : monsterFighters)
        if (m->body) m->body->removeFromParent(true);
    monsterFighters.clear();
    monsterIndex = 0;
    // Fixed before the fight, so monsters revealed during it do not raise the limit. A tujian of 4
    // gives 4, one of 25 gives 10.
    sprintLimit = std::min(uc->tujian, 10);
    for (const auto& e : uc->enemyList) {
        if (!e) continue;
        GamePet* m = GamePet::createMonster(*e);
        Sprite* body = m->body.get();
        body->setAnchorPoint(combatAnchors.standAnchor);
        body->setVisible(false);
        m->showBars(false);
        body->setPosition(monsterFighters.empty() ? combatAnchors.monsterStand + Vec2(0, 120)
                                                  : Vec2(640, combatAnchors.monsterStand.y));
        addChild(body, kFighterZ);
        monsterFighters.emplace_back(m);
    }
}

// Adds the fight's fields to a report that may already hold others. A value that is not an object
// is replaced by an empty one, because named fields need an object.
void GameLayer::writeCombatReport(Json::Value& out) const {
    if (!out.isObject()) out = Json::Value(Json::objectValue);
    out["monsterIndex"] = monsterIndex;
    out["monsterCount"] = static_cast<int>(monsterFighters.size());
    out["frontPet"] = frontPet;
    out["pet2Joined"] = pet2Joined;
    out["pet3Joined"] = pet3Joined;
    out["bulletsInFlight"] = static_cast<int>(bulletsInFlight.size());
    Json::Value pets(Json::arrayValue);
    for (const auto& p : petFighters) {
        Json::Value v(Json::objectValue);
        v["id"] = p->id;
        v["hp"] = p->hp;
        v["maxHp"] = p->maxHp;
        pets.append(v);
    }
    out["pets"] = pets;
    // The "monster" field is left out once the line is used up, so readers must allow for its
    // absence.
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
    // The section registered before this one, if any; it is empty when the fight registers first.
    ReportSection base;
    Json::Value operator()() const {
        // The earlier section runs first, so a field of the same name written by the fight
        // replaces its value.
        Json::Value out = base ? base() : Json::Value(Json::objectValue);
        // The layer is looked up at each report instead of being stored. With no layer present,
        // only the earlier section's fields come back.
        if (GameLayer* l = GameLayer::GameLayerInstance) l->writeCombatReport(out);
        return out;
    }
};
}  // namespace

// Registers the report section, then lets the front pet and the first monster drop to their stands
// in 0.3 seconds. Each begins to sway once it has landed.
void GameLayer::bringFightersIn() {
    if (!combatReported) {
        combatReported = true;
        // An existing "battle" section is wrapped, not replaced. The target test recognises a
        // section that is already wrapped, so the wrapper never ends up around itself.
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
            Sequence::create(EaseBounceOut::create(MoveTo::create(0.3f, combatAnchors.petStand)),
                             CallFuncN::create([this](Node* n) { PetAction(n); })));
    }
    if (GamePet* m = currentMonster()) {
        Sprite* body = m->body.get();
        body->setVisible(true);
        m->showBars(true);
        m->refreshBar();
        body->runAction(Sequence::create(
            EaseBounceOut::create(MoveTo::create(0.3f, combatAnchors.monsterStand)),
            CallFuncN::create([this](Node* n) { PetAction(n); })));
    }
}

// Starts the first beat of both sides, one second away. Each handler unschedules its own timer and
// arms it again when needed, so a beat in effect fires once per arming.
void GameLayer::startMeleeTimers() {
    schedule([this](float) { AttackEToPet(); }, kMonsterTimer, 1.0f);
    restartPetMeleeTimer();
}

// Separate from the monster's timer because a capture restarts only the pet's beat.
void GameLayer::restartPetMeleeTimer() {
    schedule([this](float) { AttackMToPet(); }, kPetTimer, 1.0f);
}

// Used when the monster leaves by capture. Without it the charge steps would go on and move the
// next monster, since RunEpetAttack always takes the current one.
void GameLayer::cancelMonsterCharge() {
    if (!monsterCharging) return;
    unschedule(kMonsterCharge);
    monsterCharging = false;
}

// Stops only the beats; a charge already under way runs under its own key and goes on.
void GameLayer::stopMeleeTimers() {
    unschedule(kMonsterTimer);
    unschedule(kPetTimer);
}

// Stops every fight timer, then takes the bodies and bullets off the layer. The fighters stay in
// their lists until addMyPet or addEPet clears them.
void GameLayer::removeAllFighters() {
    stopMeleeTimers();
    unschedule(kMonsterCharge);
    unschedule(kPetCharge);
    unschedule(kBuffTimer);
    for (auto* line : {&petFighters, &monsterFighters})
        for (auto& f : *line)
            if (f->body) f->body->removeFromParent(true);
    for (auto& b : bulletsInFlight) b->removeFromParent(true);
    bulletsInFlight.clear();
    petCharging = monsterCharging = false;
}

// Null when the index points at no fighter, for instance with an empty team, so each caller has to
// test it.
GamePet* GameLayer::frontFighter() const {
    if (frontPet < 0 || frontPet >= static_cast<int>(petFighters.size())) return nullptr;
    return petFighters[static_cast<size_t>(frontPet)].get();
}

// Null once monsterIndex reaches the end of the list. The fight recognises a finished line by
// this.
GamePet* GameLayer::currentMonster() const {
    if (monsterIndex < 0 || monsterIndex >= static_cast<int>(monsterFighters.size()))
        return nullptr;
    return monsterFighters[static_cast<size_t>(monsterIndex)].get();
}

// Gives 0 when no monster is left, the same as for a fallen one.
int GameLayer::currentMonsterHp() const {
    const GamePet* m = currentMonster();
    return m ? m->hp : 0;
}

int GameLayer::getEpetId() const {
    const GamePet* m = currentMonster();
    return m ? m->id : 0;
}

// ---- Melee ---------------------------------------------------------------------------------

void GameLayer::AttackEToPet() {
    // One beat of the monster: it counts, waits, charges or casts a skill. Besides the timer,
    // ReturnPoint and ShowNextEPrt call it directly.
    UserContent* uc = UserContent::usercontent();
    if (uc->battleHalted || uc->battlePaused) {
        // No new beat is armed while the battle is halted or paused, so the monster stays idle
        // until someone schedules or calls this again.
        unschedule(kMonsterTimer);
        return;
    }
    // Drops any beat still pending, so a direct call does not leave two chains counting at once.
    unschedule(kMonsterTimer);
    GamePet* m = currentMonster();
    if (!m) return;  // the line is used up: nobody is left to charge
    auto rearm = [this] { schedule([this](float) { AttackEToPet(); }, kMonsterTimer, 1.0f); };
    // Despite its name, countdown counts up from -1 to attackInterval. With an interval of 3, four
    // beats take it from -1 to 3 and the fifth acts.
    if (m->countdown != m->attackInterval) {
        // A count of -1 marks the first beat after a blow. The monster is back by then, so its
        // charge flag is cleared and the pet may charge again.
        if (m->countdown == -1) monsterCharging = false;
        m->countdown += 1;
        rearm();
        return;
    }
    // Rolled on every beat at full count. A monster held up by the pet's charge rolls again a
    // second later and may then cast its skill instead.
    const int r = GameServices::roll(100);
    if (!CombatRules::castsSkill(r, Enemy::getEPetS(m->id))) {
        if (petCharging) {
            rearm();  // waits at its full count until the pet is back
            return;
        }
        // Makes AttackMToPet wait. Both sides share chargeLeft, so the two flags have to keep the
        // charges apart.
        monsterCharging = true;
        m->countdown = -1;
        chargeLeft = standDistance();
        Sprite* body = m->body.get();
        body->stopAllActions();
        // Brings the attacker in front of its target; ReturnPoint takes the step back after the
        // jump home, so the order does not creep upward.
        body->setLocalZOrder(body->getLocalZOrder() + 1);
        body->runAction(RotateTo::create(CombatRules::kChargeStep, 315));
        // No beat is armed during a charge. The next one comes from ReturnPoint once the monster
        // has landed.
        schedule([this](float) { RunEpetAttack(); }, kMonsterCharge, CombatRules::kChargeStep);
        return;
    }
    // The skill is an optional hook whose second argument is true just for ids 36 to 38. A cast
    // needs no charge, so it does not wait for the pet.
    if (castMonsterSkill) castMonsterSkill(m, m->id >= 36 && m->id <= 38);
    // The count starts over after a cast too, even if no hook is set.
    m->countdown = -1;
    rearm();
}

// The pet's beat, built like the monster's but without a skill roll: at full count it either waits
// for the monster's charge to end or charges itself.
void GameLayer::AttackMToPet() {
    UserContent* uc = UserContent::usercontent();
    if (uc->battleHalted || uc->battlePaused) {
        unschedule(kPetTimer);
        return;
    }
    unschedule(kPetTimer);
    GamePet* pet = frontFighter();
    // Ends the chain without arming a new beat, so a later fighter needs restartPetMeleeTimer or a
    // direct call.
    if (!pet || !currentMonster()) return;  // nobody left to fight
    auto rearm = [this] { schedule([this](float) { AttackMToPet(); }, kPetTimer, 1.0f); };
    if (pet->countdown != pet->attackInterval) {
        // The first beat after a blow: the pet is home again, so its flag is cleared and the
        // effect switched off for the charge comes back.
        if (pet->countdown == -1) {
            petCharging = false;
            if (setMyPetEffect) setMyPetEffect(true);
        }
        pet->countdown += 1;
        rearm();
        return;
    }
    if (monsterCharging) {
        // The count stays full, so the pet charges on the first beat that finds the monster back.
        rearm();
        return;
    }
    if (setMyPetEffect) setMyPetEffect(false);
    petCharging = true;
    pet->countdown = -1;
    chargeLeft = standDistance();
    Sprite* body = pet->body.get();
    // Only the sway has to go, as it would fight with the lean into the charge; other actions on
    // the body go on.
    body->stopActionByTag(kSwayTag);
    body->runAction(RotateTo::create(CombatRules::kChargeStep, 45));
    body->setLocalZOrder(body->getLocalZOrder() + 1);
    schedule([this](float) { RunMypetAttack(); }, kPetCharge, CombatRules::kChargeStep);
}

// One step of the monster's charge, moving left. When the distance is used up it hands over to
// ReturnPoint for the blow.
void GameLayer::RunEpetAttack() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    // Either fighter can be gone between two steps. The timer and the flag are cleared together,
    // because a flag left set would keep the pet waiting.
    if (!m || !pet) {
        unschedule(kMonsterCharge);
        monsterCharging = false;
        return;
    }
    // A step is a fixed share of the distance between the stands, so a charge takes the same
    // number of steps however far apart they are.
    const float step = standDistance() * CombatRules::kChargeShare;
    Sprite* body = m->body.get();
    body->setPositionX(body->getPositionX() - step);
    chargeLeft -= step;
    if (chargeLeft > 0) return;
    unschedule(kMonsterCharge);
    // The end is set from the pet's own position, one pet width to its right, so the blow lands
    // beside it wherever the steps stopped.
    body->setPosition(pet->body->getPositionX() + bodySize(pet->body.get()).width,
                      body->getPositionY());
    ReturnPoint();
}

// The pet's charge, the mirror of RunEpetAttack: it moves right, ends one monster width to the
// left of the monster and hands over to ReturnMyPoint.
void GameLayer::RunMypetAttack() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) {
        unschedule(kPetCharge);
        petCharging = false;
        return;
    }
    const float step = standDistance() * CombatRules::kChargeShare;
    Sprite* body = pet->body.get();
    body->setPositionX(body->getPositionX() + step);
    chargeLeft -= step;
    if (chargeLeft > 0) return;
    // Stopped before the blow, or the next tick would strike again.
    unschedule(kPetCharge);
    body->setPosition(m->body->getPositionX() - bodySize(m->body.get()).width,
                      body->getPositionY());
    ReturnMyPoint();
}

// The monster's blow and its way home. The damage comes 0.15 seconds in, as the monster starts its
// jump back.
void GameLayer::ReturnPoint() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    Sprite* petBody = pet->body.get();
    if (!pet->shield) {
        petBody->stopActionByTag(kSwayTag);
        // CountMyHp runs inside this sequence, between the tilt back and the return upright. If
        // the pet falls there, petFalls stops the rest of it.
        petBody->runAction(Sequence::create(DelayTime::create(0.05f), RotateTo::create(0.1f, 330),
                                            CallFunc::create([this] { CountMyHp(); }),
                                            DelayTime::create(0.2f), RotateTo::create(0.1f, 0),
                                            CallFuncN::create([this](Node* n) { PetAction(n); })));
    } else {
        // The shield takes one whole blow and is spent: CountMyHp is not called, so no hit points
        // are lost.
        pet->shield = false;
        pet->setShieldMark(false);
    }

    const Size ps = bodySize(petBody);
    if (Sprite* flash = Sprite::createWithSpriteFrameName("donghua9.png")) {
        flash->setPosition(petBody->getPositionX() + ps.width / 4,
                           petBody->getPositionY() + ps.height / 2);
        flash->setFlippedX(true);
        addChild(flash, 13);
        Animation* anim = AnimationCache::getInstance()->animationByName("aida");
        // Without the cached animation, a wait of 0.15 seconds takes its place, so the flash is
        // still shown and removed.
        flash->runAction(Sequence::create(
            anim ? static_cast<FiniteTimeAction*>(Animate::create(anim)) : DelayTime::create(0.15f),
            RemoveSelf::create(true)));
    }

    Sprite* body = m->body.get();
    // Adds up to 0.45 seconds: 0.15 for the blow, 0.2 for the jump and 0.1 on the ground.
    body->runAction(Sequence::create(DelayTime::create(0.15f),
                                     JumpTo::create(0.2f, combatAnchors.monsterStand, 50, 1),
                                     DelayTime::create(0.1f), CallFuncN::create([this](Node* n) {
                                         n->setLocalZOrder(n->getLocalZOrder() - 1);
                                         setPetEPoint(n);
                                         PetAction(n);
                                         // Called directly and not through the timer. It finds the
                                         // count at -1, clears monsterCharging and arms the next
                                         // beat.
                                         AttackEToPet();
                                     })));
}

// The pet's blow and its way home. There is no shield test here; whether the blow hurts is decided
// in CountEHp.
void GameLayer::ReturnMyPoint() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    UserContent::usercontent()->ShowKaVideo(10);
    Sprite* body = m->body.get();
    body->stopAllActions();
    // Stopping the actions can cut short the entrance in ShowNextEPrt, which grows the body from
    // 0.5 to 1. Without this line it would stay small.
    if (body->getScale() < 1) body->setScale(1);
    body->runAction(Sequence::create(DelayTime::create(0.05f), RotateTo::create(0.1f, 30),
                                     CallFunc::create([this] { CountEHp(); }),
                                     DelayTime::create(0.2f), RotateTo::create(0.1f, 0),
                                     CallFuncN::create([this](Node* n) {
                                         // The stopped entrance may also have left the body in
                                         // mid-jump, so it is put back on its stand.
                                         setPetEPoint(n);
                                         PetAction(n);
                                     })));

    const Size ms = bodySize(body);
    if (Sprite* flash = Sprite::createWithSpriteFrameName("donghua9.png")) {
        flash->setPosition(body->getPositionX() - ms.width / 4,
                           body->getPositionY() + ms.height / 2);
        addChild(flash, 13);
        Animation* anim = AnimationCache::getInstance()->animationByName("aida");
        flash->runAction(Sequence::create(
            anim ? static_cast<FiniteTimeAction*>(Animate::create(anim)) : DelayTime::create(0.15f),
            RemoveSelf::create(true)));
    }

    Sprite* petBody = pet->body.get();
    // The next beat follows after 0.85 seconds: 0.15, then 0.2 for the jump, then 0.5. The chain
    // runs on the pet's body, so it ends if petFalls stops that body's actions; takeOver then
    // clears petCharging instead.
    petBody->runAction(Sequence::create(
        DelayTime::create(0.15f), JumpTo::create(0.2f, combatAnchors.petStand, 50, 1),
        CallFuncN::create([this](Node* n) {
            n->setLocalZOrder(n->getLocalZOrder() - 1);
            PetAction(n);
        }),
        DelayTime::create(0.5f), CallFunc::create([this] { AttackMToPet(); })));
}

// Works out the pet's blow on the current monster and either lowers its hit points or fells it.
void GameLayer::CountEHp() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet || !CombatRules::meleeHurts(monsterIndex)) return;
    CombatRules::MeleeOnMonster hit;
    hit.attack = pet->attack;
    hit.attackBuff = pet->attackBuff;
    hit.superAttack = superAttackOn;
    hit.sprintRunning = sprintActive && sprintActive();
    hit.monsterIndex = monsterIndex;
    // Uses the limit fixed in addEPet, not the present tujian, which may have grown during the
    // battle.
    hit.sprintLimit = sprintLimit;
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
    // Set before the fall is handled; the next PetAction on either side clears it.
    meleeKill = true;
    // Moves the line on, so m is no longer the current monster afterwards and the next one has to
    // be fetched anew.
    monsterFalls(KillKind::Melee);
    // What the hit had left over lands on the monster that comes next.
    if (GamePet* next = currentMonster(); next && h.excess > 0) {
        next->hp -= h.excess;
        next->refreshBar();
        setPetADHpImageAction(
            next->body->getPosition() + Vec2(0, bodySize(next->body.get()).height), h.excess);
    }
}

// Works out the monster's blow on the front pet. ReturnPoint calls it only when no shield took the
// blow.
void GameLayer::CountMyHp() {
    GamePet* m = currentMonster();
    GamePet* pet = frontFighter();
    if (!m || !pet) return;
    m->countdown = -1;
    // Tells the rules that a potion is already due to drop, so that they can take it into account.
    const bool potionPending = gameBox && gameBox->dropHpPotion;
    const CombatRules::PetHit r = CombatRules::meleeOnPet(pet->hp, pet->maxHp, m->attack, false,
                                                          potionPending, frontPet, lowHpPromptPet);
    if (r.hit.falls) {
        // The fall sets the hit points to zero itself, and the front pet may have changed on
        // return, so nothing more is done here.
        petFalls(pet);
        return;
    }
    pet->hp = r.hit.hpAfter;
    pet->refreshBar();
    setPetADHpImageAction(pet->body->getPosition() + Vec2(0, bodySize(pet->body.get()).height),
                          m->attack);
    // The potion tile comes with the refill after the next clearing.
    if (r.releasePotion && gameBox) gameBox->hpPotionAtCheck = gameBox->checkCount + 1;
    if (r.lowHpPrompt) {
        // Remembers which pet the prompt was shown for and is handed to meleeOnPet on the next
        // blow. reviveFrontPet resets it to -1.
        lowHpPromptPet = frontPet;
        initPethpPrompt();
    }
}

// ---- Falls ---------------------------------------------------------------------------------

void GameLayer::monsterFalls(KillKind kind) {
    // Handles a monster's fall from any cause. Rewards are given first, while the body still
    // stands and monsterIndex still means this monster; then the body is thrown off and the line
    // moves on.
    GamePet* m = currentMonster();
    if (!m) return;
    UserContent* uc = UserContent::usercontent();
    const bool teach = isTeachBattle();

    DailyTasks::monsterDefeated(monsterIndex);
    // The front pet's talent pays for melee kills, and for bullet kills outside the tutorial
    // battle. A stone pays neither this nor the flying carrots below.
    if (kind == KillKind::Melee || (kind == KillKind::Bullet && !teach))
        if (GamePet* pet = frontFighter()) setPetContent(pet->special);
    Sprite* body = m->body.get();
    const Size bs = bodySize(body);
    if (kind != KillKind::Stone)
        getPetLoboReward(CombatRules::carrotSprites(m->lv),
                         body->getPosition() + Vec2(0, bs.height));
    // Must come before the anchor changes, because the score label is placed from the body's
    // position and height.
    getPetDeadReward(m);

    // The felling.
    m->hp = 0;
    m->setHP(0);
    m->showBars(false);
    body->setLocalZOrder(13);
    // The centre becomes the pivot, so the body spins about its middle and not about its stand
    // point.
    body->setAnchorPoint(Vec2(0.5f, 0.5f));
    // This also drops a jump home that would have ended in AttackEToPet, so the next monster's
    // beat has to come from ShowNextEPrt.
    body->stopAllActions();
    if (monsterCharging) {
        // A bullet caught it in mid-charge: the charge ends with it.
        unschedule(kMonsterCharge);
        monsterCharging = false;
    }
    // Falls back to 320 by 480 while the window size is not known.
    const float w = winSize.width > 0 ? winSize.width : 320;
    const float h = winSize.height > 0 ? winSize.height : 480;
    // Where the body lands is looks only: drawn from the cosmetic stream, so the game's own
    // draws (boards, skills, offers) do not shift with it.
    const float fx = CombatRules::fellingX(w, GameServices::cosmeticRandom());
    // After a second the body is hidden and parked beyond the right edge. It stays a child of the
    // layer until the fighters are removed.
    body->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(1.0f, 2), RotateBy::create(1.0f, 360),
                      EaseSineIn::create(JumpTo::create(1.0f, Vec2(fx, -bs.height), 350, 1))),
        Hide::create(), Place::create(Vec2(2 * w, h))));

    passMonster();
    if (kind == KillKind::Melee) uc->ShowKaVideo(32);

    if (!currentMonster()) {
        // The whole line has fallen: nothing is left to fight, so the battle is won.
        lineFallen = true;
        stopMeleeTimers();
        // A charge under way has no target left, so its steps and its flag are cleared along with
        // the timers.
        unschedule(kPetCharge);
        petCharging = false;
        if (lineDefeated) lineDefeated();
        return;
    }
    ShowNextEPrt();
}

// Pays the carrots a pet's talent is worth for a kill. They go through the creditCarrots hook if
// one is set, otherwise straight to the battle's total.
void GameLayer::setPetContent(int talent) {
    const int carrots = CombatRules::talentCarrots(talent);
    if (carrots <= 0) return;
    if (creditCarrots)
        creditCarrots(carrots);
    else
        UserContent::usercontent()->battleCarrots += carrots;
}

// The parting gift of a falling pet: up to f.count tiles on the board are turned into its special
// kind.
void GameLayer::setPetContent1(int talent) {
    const CombatRules::Farewell f = CombatRules::farewell(talent);
    if (f.count <= 0 || GameBox::content.empty()) return;
    int made = 0;
    // The number of draws is capped, so a board with few suitable tiles ends the search with fewer
    // specials instead of looping on.
    for (int draw = 0; draw < CombatRules::kFarewellDraws && made < f.count; ++draw) {
        const int x = GameServices::roll(6), y = GameServices::roll(6);
        GameTile* t = GameBox::objectAtXandY(x, y);
        // Skips cells off the board, tiles that are busy and tiles that carry a prop.
        if (t == GameBox::OutBorderTile.get() || t->busy || t->propsType != TileProps::None)
            continue;
        // Only plain colours from lowestColour up qualify, so a tile that has become a special is
        // not drawn twice.
        if (t->value < f.lowestColour || !TileKind::isColour(t->value)) continue;
        t->setKind(f.kind);
        if (!t->overlay)
            t->addDaojuCCB(f.kind == TileKind::ColourBomb ? OverlayKind::ColourBomb
                                                          : OverlayKind::LineBomb);
        ++made;
    }
}

// Credits the kill score first and shows it after, so a missing label picture costs only the show.
void GameLayer::getPetDeadReward(GamePet* monster) {
    if (!monster) return;
    if (creditScore)
        creditScore(monster->killScore);
    else
        UserContent::usercontent()->battleScore =
            BattleRules::addScore(UserContent::usercontent()->battleScore, monster->killScore);
    LabelAtlas* label =
        LabelAtlas::create(std::to_string(monster->killScore), "Numberjiesuan.png", 11, 13, '0');
    if (!label) return;
    Node* body = monster->body.get();
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setScale(2);
    label->setPosition(body->getPosition() + Vec2(0, bodySize(body).height / 3));
    addChild(label, 16);
    label->runAction(
        Sequence::create(Spawn::create(EaseBackOut::create(ScaleTo::create(0.3f, 2)),
                                       MoveBy::create(0.3f, Vec2(0, 30))),
                         DelayTime::create(0.5f),
                         Spawn::create(FadeOut::create(0.2f), MoveBy::create(0.2f, Vec2(0, 10))),
                         RemoveSelf::create(true)));
}

// Sends the carrots off together but lets each fly 0.2 seconds longer than the one before. Three
// carrots arrive after 0.3, 0.5 and 0.7 seconds and bring 30 in all.
void GameLayer::getPetLoboReward(int count, const Vec2& point) {
    for (int i = 0; i < count; ++i) {
        Sprite* carrot = Sprite::createWithSpriteFrameName("lanluobo.png");
        // An empty sprite stands in for a missing picture, because the credit hangs on the
        // sprite's action and would be lost without it.
        if (!carrot) carrot = Sprite::create();
        carrot->setPosition(point);
        addChild(carrot, 11);
        carrot->runAction(
            Sequence::create(MoveTo::create(0.3f + 0.2f * static_cast<float>(i), carrotTarget),
                             CallFunc::create([this] {
                                 // Credited on arrival, so the total grows as the carrots land.
                                 if (creditCarrots)
                                     creditCarrots(10);
                                 else
                                     UserContent::usercontent()->battleCarrots += 10;
                             }),
                             RemoveSelf::create(true)));
    }
}

// Takes the front pet out of the fight: its parting gift, the end of its buffs, the throw off to
// the left and the greyed head. Then the next pet takes over or the battle is lost.
void GameLayer::petFalls(GamePet* pet) {
    if (!pet) return;
    UserContent* uc = UserContent::usercontent();
    setPetContent1(pet->special);
    pet->hp = 0;
    pet->setHP(0);
    if (setMyPetEffect) setMyPetEffect(false);
    // The attack buff belongs to this pet, so its timer, mark, seconds and flag all end here and
    // do not pass to the next one.
    unschedule(kBuffTimer);
    pet->setAttackMark(false);
    pet->buffSeconds = 0;
    pet->attackBuff = false;
    uc->ShowKaVideo(32);
    const float w = winSize.width > 0 ? winSize.width : 320;
    const float h = winSize.height > 0 ? winSize.height : 480;
    Sprite* body = pet->body.get();
    // Also drops the rest of a blow's sequence, which would otherwise turn the fallen pet upright
    // and set it swaying.
    body->stopAllActions();
    body->runAction(
        Sequence::create(Spawn::create(RotateTo::create(0.5f, 720),
                                       JumpTo::create(0.5f, Vec2(-w / 2, h / 2), 100, 1)),
                         FadeOut::create(0)));

    // The clamp keeps the index inside the three heads.
    if (Node* head = combatAnchors.heads[static_cast<size_t>(std::clamp(frontPet, 0, 2))].get()) {
        head->stopAllActions();
        head->setRotation(0);
        head->setScale(0.6f);
        head->runAction(TintTo::create(0.2f, 100, 100, 100));
        if (Node* face = faceOf(head)) face->setColor(Color3B(100, 100, 100));
    }

    // Having a second or third pet in the team is not enough; it must have joined in the battle.
    // The third pet has no successor, so its fall loses the battle.
    const bool next = (frontPet == 0 && pet2Joined) || (frontPet == 1 && pet3Joined);
    if (next && frontPet + 1 < static_cast<int>(petFighters.size()))
        takeOver();
    else
        loseBattle();
}

// Swings a head ten degrees to each side to mark the pet that fights. Earlier actions are stopped
// first, so calling it again does not stack swings.
void GameLayer::swingHead(int slot) {
    if (slot < 0 || slot > 2) return;
    Node* head = combatAnchors.heads[static_cast<size_t>(slot)].get();
    if (!head) return;
    head->stopAllActions();
    head->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 350), DelayTime::create(0.2f),
                         RotateTo::create(0.5f, 10), DelayTime::create(0.2f))));
}

void GameLayer::takeOver() {
    frontPet += 1;
    // The fallen pet may have been in its blow; a flag left set would keep the monster from
    // charging.
    petCharging = false;
    if (Node* head = combatAnchors.heads[static_cast<size_t>(std::clamp(frontPet, 0, 2))].get()) {
        head->setScale(0.7f);
        head->setOpacity(255);
        if (Node* face = faceOf(head)) face->setOpacity(255);
        swingHead(frontPet);
    }
    GamePet* pet = frontFighter();
    if (!pet) return;
    Sprite* body = pet->body.get();
    // The body has waited hidden at its head since addMyPet, so it drops to the stand from there.
    body->setVisible(true);
    body->setScaleX(-1);
    body->runAction(
        Sequence::create(EaseBounceOut::create(MoveTo::create(0.3f, combatAnchors.petStand)),
                         CallFuncN::create([this](Node* n) { PetAction(n); })));
}

// Halts the battle at once but may report the defeat later. battleHalted also makes both beats
// stop by themselves.
void GameLayer::loseBattle() {
    UserContent::usercontent()->battleHalted = true;
    stopMeleeTimers();
    // A tapped special still has bullets on their way: the defeat waits for the last one.
    // With none in flight (an element tile fires none) there is nothing to wait for.
    if (specialTapped && !bulletsInFlight.empty()) return;
    specialTapped = false;
    // Several calls can reach this point, but the defeat is reported once until reviveFrontPet
    // clears the flag.
    if (defeatHandled) return;
    defeatHandled = true;
    if (teamDefeated) teamDefeated();
}

// Undoes what petFalls did to the pet and its head and gives it full hit points. battleHalted and
// the stopped timers are left as they are, so the caller has to set the fight going again.
void GameLayer::reviveFrontPet() {
    GamePet* pet = frontFighter();
    if (!pet) return;
    pet->hp = pet->maxHp;
    Sprite* body = pet->body.get();
    // The throw must be stopped before position, rotation and opacity are set, or it would go on
    // changing them.
    body->stopAllActions();
    body->setOpacity(255);
    body->setVisible(true);
    body->setRotation(0);
    body->setAnchorPoint(combatAnchors.standAnchor);
    body->setPosition(combatAnchors.petStand);
    body->setScaleX(-1);
    pet->refreshBar();
    // Lets the low hit point prompt appear again for the same pet.
    lowHpPromptPet = -1;
    defeatHandled = false;
    petCharging = false;
    if (Node* head = combatAnchors.heads[static_cast<size_t>(std::clamp(frontPet, 0, 2))].get()) {
        head->setColor(Color3B::white());
        if (Node* face = faceOf(head)) face->setColor(Color3B::white());
        swingHead(frontPet);
    }
    PetAction(body);
}

void GameLayer::initPethpPrompt() {
    if (showLowHpPrompt) showLowHpPrompt(combatAnchors.lowHpPoint);
}

// ---- Shows ---------------------------------------------------------------------------------

void GameLayer::setPetADHpImageAction(const Vec2& point, int amount) {
    // A blow that takes nothing shows no number.
    if (amount == 0) return;
    LabelTTF* label = LabelTTF::create(std::to_string(amount), "Arial-BoldMT", 14);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(point);
    addChild(label, 13);
    label->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(0, 25)), RemoveSelf::create(true)));
}

// Puts the monster back on its stand, but leaves it where it is while any bullet is in flight.
void GameLayer::setPetEPoint(Node* body) {
    if (body && bulletsInFlight.empty()) body->setPosition(combatAnchors.monsterStand);
}

// The common end of entrances, blows and jumps on both sides: the body goes back to swaying and
// the melee kill mark is cleared.
void GameLayer::PetAction(Node* body) {
    if (!body) return;
    sway(body);
    meleeKill = false;
    if (!isTeachBattle() && drawMyPetEffect) drawMyPetEffect();
}
