/*
 * Carries out a paid summon and plays it as a chain of layout animations. `initView` prepares the
 * labels and calls `summon`, which picks a pet, saves payment and pet together, updates the record
 * and starts `play`. The animation manager's callback then leads through `sequenceEnded` to
 * `revealed`, where the result labels appear and the buttons come back. `outcome` carries the kind
 * of result from `summon` to the labels, and `animating` blocks the buttons in between. Summon
 * again re-enters at `summon` and reuses the labels.
 */
#include "roster/PrtZHUI.h"

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "roster/PetArt.h"
#include "roster/PetTeam.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {
// These names must match the sequences in the layout; `sequenceEnded` also compares the finished
// sequence with the first two.
constexpr const char* kCallUp = "zhaohuandonghua1";
constexpr const char* kTurnOver = "kapaichuxiandonghua";
constexpr const char* kLevelUp = "shengjila";
constexpr int kLevelUpSound = 36;
// Marks the endless turn of `pLight`, so that `initView` can tell it is already running.
constexpr int kLightTag = 0x11c;
}  // namespace

void PrtZHUI::onNodeLoaded(Node* node, LayoutReader* reader) {
    // Only the panel's own node brings the animation manager that is kept here.
    if (node != this || !reader) return;
    animation_ = reader->getAnimationManager();
    if (animation_) animation_->setAnimationCompletedCallback([this] { sequenceEnded(); });
}

// `kind` and the labels must be set before `summon`, which takes the price from the one and writes
// its numbers into the others.
void PrtZHUI::initView(int k) {
    kind = k;
    lvLabel = ui::digitsInPlaceOf(pUserLv.get(), "Numberjiesuan.png", 11, 13, "1");
    attackLabel = ui::digitsInPlaceOf(pPrtAttack.get(), "Numberjiesuan.png", 11, 13, "0");
    hpLabel = ui::digitsInPlaceOf(pPrtH.get(), "Numberjiesuan.png", 11, 13, "0");
    attackUpLabel = ui::digitsInPlaceOf(pPrtALvA.get(), "Numberjiesuan.png", 11, 13, "0");
    hpUpLabel = ui::digitsInPlaceOf(pPrtHLvH.get(), "Numberjiesuan.png", 11, 13, "0");
    if (pLight && !pLight->getActionByTag(kLightTag)) {
        Action* turn = RepeatForever::create(RotateBy::create(2.0f, 360));
        turn->setTag(kLightTag);
        pLight->runAction(turn);
    }
    summon();
}

bool PrtZHUI::summon() {
    UserContent* uc = UserContent::usercontent();
    auto& pets = uc->petList;
    // Clearing the last outcome and its labels first means that a failed summon shows no earlier
    // result.
    outcome = Outcome::None;
    showLabels(false);

    int pick = -1;
    // The tutorial step needs no random source. In any other case a missing one leaves `pick` at
    // -1, and the summon ends before anything is paid.
    if (RosterRules::tutorialPick(uc->teachMode, uc->teachStep)) {
        pick = pets.empty() ? -1 : 0;
    } else if (Random* random = services().random) {
        pick = RosterRules::drawSummon(PetTeam::listed(), kind, *random).index;
    }
    if (pick < 0 || static_cast<size_t>(pick) >= pets.size() || !pets[static_cast<size_t>(pick)]) {
        log("summon: no pet to give");
        return false;
    }
    Enemy& pet = *pets[static_cast<size_t>(pick)];
    const int price = RosterRules::summonPrice(kind);
    const char* currency = RosterRules::summonCurrency(kind);
    const int have = *uc->myDateField(currency);
    if (have < price) return false;

    // The price and the pet are one store: a summon is either paid and given, or neither.
    const bool levelUp = pet.isShow && uc->Teaching >= 7;
    // The row holds the level as it will be, while the pet itself is not touched yet, so a refused
    // save leaves memory as it was. With 200 diamonds and an owned pet at level 3, the store gets
    // 120 and level 4. While `Teaching` is below 7 an owned pet keeps its level.
    UserContent::PetRowStore row{pick, levelUp ? pet.lv + 1 : pet.lv, true};
    if (!uc->storeTogether({{currency, have - price}}, &row)) {
        log("summon: the save refused; nothing paid, nothing given");
        return false;
    }
    // From here on the save has been accepted, and the record in memory follows it.
    index = pick;
    uc->summonIndex = pick;
    if (levelUp) {
        pet.lv += 1;
        pet.setHPNumber();
        pet.setAttackNumber();
        outcome = Outcome::LevelUp;
    } else {
        // `isShow` has to be read before the next line sets it, or a new pet would count as
        // `Shown`.
        outcome = pet.isShow ? Outcome::Shown : Outcome::NewPet;
        pet.isShow = true;
    }

    PetArt::showFrame(pPrtMedal.get(), RosterRules::medalFrame(pet.rarity));
    PetArt::showFitted(pPetPoint.get(), pet.id, 100);
    if (pPetName) pPetName->setString(pet.name);
    ui::setNumber(lvLabel, pet.lv);
    ui::setNumber(attackLabel, pet.attack);
    ui::setNumber(hpLabel, pet.hp);
    ui::setNumber(attackUpLabel, pet.attackPerLevel);
    ui::setNumber(hpUpLabel, pet.hpPerLevel);
    // Called after the record is updated, so that a redraw sees the new values.
    if (onPetChanged) onPetChanged(pick);
    play();
    return true;
}

// If the first sequence cannot start, the card is revealed at once; otherwise `animating` would
// stay set and the buttons blocked.
void PrtZHUI::play() {
    animating = true;
    if (!animation_ || !animation_->runAnimationsForSequenceNamed(kCallUp)) revealed();
}

void PrtZHUI::sequenceEnded() {
    // The level-up sequence also ends here, but `animating` is false by then, so it does not
    // reveal the card a second time.
    if (!animation_ || !animating) return;
    const std::string& ended = animation_->getLastCompletedSequenceName();
    if (ended == kCallUp) {
        if (!animation_->runAnimationsForSequenceNamed(kTurnOver)) revealed();
    } else if (ended == kTurnOver) {
        revealed();
    }
}

void PrtZHUI::revealed() {
    // Cleared before the level-up sequence starts, so the buttons already work while that one
    // plays.
    animating = false;
    showLabels(true);
    if (outcome == Outcome::LevelUp) {
        if (animation_) animation_->runAnimationsForSequenceNamed(kLevelUp);
        UserContent::usercontent()->ShowKaVideo(kLevelUpSound);
    }
    // Runs after each reveal, whatever the outcome; the host decides whether a tutorial step is
    // due.
    if (onTutorialStep) onTutorialStep();
}

// With `done` false the result labels are hidden and the buttons dimmed. With it true the buttons
// are bright and `outcome` picks the labels; `Shown` gets none.
void PrtZHUI::showLabels(bool done) {
    const bool fresh = done && outcome == Outcome::NewPet;
    const bool up = done && outcome == Outcome::LevelUp;
    if (pxinchongwu) pxinchongwu->setVisible(fresh);
    if (pchongwushengji) pchongwushengji->setVisible(up);
    if (pShengjila) pShengjila->setVisible(up);
    for (Node* n : {pPrtAjiahao.get(), pPrtHjiahao.get(), static_cast<Node*>(attackUpLabel),
                    static_cast<Node*>(hpUpLabel)})
        if (n) n->setVisible(up);
    for (Node* b : {static_cast<Node*>(pOKButton.get()), static_cast<Node*>(pButtonjixue.get())})
        if (b) b->setOpacity(done ? 255 : 120);
}

bool PrtZHUI::onTouchBegan(Touch* touch) {
    if (!animating) pressFirst({pOKButton.get(), pButtonjixue.get()}, touch);
    return true;
}

void PrtZHUI::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b || animating) return;
    if (b == pButtonjixue.get()) {
        requestClose();
        return;
    }
    // Summon again: the price is checked anew.
    const UserContent* uc = UserContent::usercontent();
    // The same choice of balance as `RosterRules::summonCurrency` makes; the two must agree.
    const int have = kind == RosterRules::kDiamonds ? uc->Diamond : uc->GameGold;
    if (have >= RosterRules::summonPrice(kind)) {
        summon();
    } else if (kind == RosterRules::kDiamonds) {
        if (onNeedDiamonds) onNeedDiamonds();
    } else if (onNeedCarrots) {
        onNeedCarrots();
    }
}
