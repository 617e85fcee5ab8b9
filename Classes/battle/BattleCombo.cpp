// The combo sign, the combo strip and super mode.
#include "battle/BattleCombo.h"

#include <string>

#include "app/GameServices.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/MoLayer.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "tasks/DailyTasks.h"

using namespace engine;

namespace {

// Tags let a restart stop just its own action on a node and leave others running.
constexpr int kBlinkTag = 0x51ab;
constexpr int kComboShowTag = 0x51ac;

// Goes through world space because a node's position is relative to its own parent, which need not
// be the battle's layer. A missing or parentless node gives a default Vec2.
Vec2 inLayer(const GameLayer& layer, const Node* node) {
    if (!node || !node->getParent()) return {};
    return layer.convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

template <class F>
void forEachCell(GameBoxLayerUI* board, F&& f) {
    if (!board) return;
    for (auto& column : board->pTile)
        for (auto& cell : column)
            if (cell) f(cell.get());
}

}  // namespace

// isSuperMode() answers from these copies while the timers ask superClock_, so a start or end of
// the clock must be followed by this call.
void BattleCombo::mirrorSuperFlags() {
    fromChain_ = superClock_.fromChain;
    fromElement_ = superClock_.fromElement;
}

// Changes only the flags that are given. Clock, overlay and strip stay as they are, and the next
// mirrorSuperFlags() overwrites what was set.
void BattleCombo::placeAt(const Moment& m) {
    if (m.fromChain) fromChain_ = *m.fromChain;
    if (m.fromElement) fromElement_ = *m.fromElement;
}

// Hands over to setSupVis(), which holds the teardown of overlay, music, cells and strip.
void BattleCombo::endSuperModeNow() {
    if (!superClock_.running()) return;
    superClock_.finishNow();
    setSupVis();
}

// Removes only the timers. The tick counts, the strip and superElapsed_ keep their values for
// resume() to go on from.
void BattleCombo::pause() {
    battle_.unschedule(kStripTimeoutKey);
    battle_.unschedule(kComboTimeoutKey);
    battle_.unschedule(kSuperClockKey);
    if (overlay_) overlay_->pauseOverlay();
}

void BattleCombo::resume() {
    // The two timeouts start again with a whole second, so the part already waited is lost; only
    // the super clock keeps its fraction, in superElapsed_.
    battle_.scheduleOnce([this](float) { setGameMaxButterNumber(); }, 1.0f, kComboTimeoutKey);
    // A full strip waits for super mode to end; its countdown only runs while rows are lit
    // below the top.
    if (strip_.chainStep > 0 && !superClock_.running())
        battle_.scheduleOnce([this](float) { setGameButterNumber(); }, 1.0f, kStripTimeoutKey);
    if (overlay_) overlay_->resumeOverlay();
    if (superClock_.running()) armSuperClock();
}

// ---- Combo label ------------------------------------------------------------------------------

void BattleCombo::addLianjiNumber() {
    // The picture doubles as the mark that the sign exists, so a second call adds nothing.
    if (comboImage_) return;
    comboImage_ = Sprite::create("UITYlianji.png");
    if (!comboImage_) return;
    // The display says where the sign stands (between the fighters, so it hides neither);
    // without that point it goes beside the pet's middle.
    const Size s = comboImage_->getContentSize();
    Vec2 at(125, 396);
    if (battle_.pGameMenuUI && battle_.pGameMenuUI->pLianji)
        at = inLayer(battle_, battle_.pGameMenuUI->pLianji.get());
    else if (battle_.pGameMenuUI && battle_.pGameMenuUI->pMyPet)
        at = inLayer(battle_, battle_.pGameMenuUI->pMyPet.get()) + Vec2(30, 40 - s.height / 3);
    comboImage_->setAnchorPoint({0.5f, 0.5f});
    // The resting places are remembered because setLianjiNumber() moves both nodes away and
    // animates them back.
    comboImageAt_ = at;
    comboImage_->setPosition(comboImageAt_);
    comboImage_->setVisible(false);
    battle_.addChild(comboImage_, 13);
    comboLabel_ = LabelAtlas::create("0", "Numberjiesuan.png", 11, 13, '0');
    if (comboLabel_) {
        // The count sits in the sign's window, right of its linked stars.
        comboLabel_->setAnchorPoint({0.5f, 0.5f});
        comboLabel_->setScale(1.2f);
        comboLabelAt_ = Vec2(comboImageAt_.x + s.width * 0.25f, comboImageAt_.y);
        comboLabel_->setPosition(comboLabelAt_);
        comboLabel_->setVisible(false);
        battle_.addChild(comboLabel_, 13);
    }
}

void BattleCombo::setLianjiNumber(int n) {
    if (n < 1) return;  // the initial fill takes the count from -1 to 0 and shows nothing
    // Only 10, 20, 30 and so on draw a roll and can start a super attack.
    if (n >= 10 && n % 10 == 0) {
        const int roll = GameServices::roll(10);
        if (BattleRules::superAttackDue(n, roll)) battle_.superAttack();
    }
    if (comboLabel_) comboLabel_->setString(std::to_string(n));
    const std::pair<Node*, Vec2> shown[] = {{comboImage_, comboImageAt_},
                                            {comboLabel_, comboLabelAt_}};
    for (auto [node, at] : shown) {
        if (!node) continue;
        // A new count can arrive within the 0.3 seconds of the last show. Stopping that action and
        // starting again 50 below the remembered place, not the current one, keeps the sign from
        // drifting.
        node->stopActionByTag(kComboShowTag);
        node->setVisible(true);
        node->setOpacity(0);
        node->setPosition(at.x, at.y - 50);
        Action* a =
            Spawn::create(FadeIn::create(0.3f), EaseBounceOut::create(MoveTo::create(0.3f, at)));
        a->setTag(kComboShowTag);
        node->runAction(a);
    }
    setGameMaxButterUI();
}

// Takes the first tick at once; the next one follows a second later.
void BattleCombo::setGameMaxButterUI() {
    comboQuiet_.ticks = 0;
    setGameMaxButterNumber();
}

// Reschedules itself while tick() returns true. It is also called directly by a new clearing, and
// the unschedule then drops the pending call so that two countdowns do not overlap.
void BattleCombo::setGameMaxButterNumber() {
    battle_.unschedule(kComboTimeoutKey);
    if (comboQuiet_.tick()) {
        battle_.scheduleOnce([this](float) { setGameMaxButterNumber(); }, 1.0f, kComboTimeoutKey);
        return;
    }
    setLianjiNumberVisible();
}

void BattleCombo::setLianjiNumberVisible() {
    for (Node* n : {static_cast<Node*>(comboImage_), static_cast<Node*>(comboLabel_)})
        if (n) {
            n->stopActionByTag(kComboShowTag);
            n->setVisible(false);
        }
    // The count is kept in UserContent, so hiding the sign must clear it there for the combo to
    // end.
    UserContent::usercontent()->comboCount = 0;
    if (comboLabel_) comboLabel_->setString("0");
}

// ---- Combo strip ------------------------------------------------------------------------------

void BattleCombo::setBoxUI() {
    battle_.syncEnergyDisplay();
    // A lit row restarts the strip's quiet time. Any other step means the strip is full: its
    // timeout is dropped and super mode starts, unless it is already running.
    if (strip_.advance() == BattleRules::ComboStrip::Step::Lit) {
        setBoxLayerUISprite();
        chainQuiet_.ticks = 0;
        setGameButterNumber();
        return;
    }
    battle_.unschedule(kStripTimeoutKey);
    if (superClock_.running()) return;
    DailyTasks::count(DailyTasks::kSuperMode);
    setBoxLayerUISpriteOp(1);
    // The clock and flags are set here because addMoLayerUI(0) brings only overlay and music; the
    // timer is armed below for the same reason.
    superClock_.startFromChain();
    mirrorSuperFlags();
    addMoLayerUI(0);
    superElapsed_ = 0;
    armSuperClock();
}

void BattleCombo::setBoxLayerUISprite() {
    // Rows count from 1 and pTile from 0, so row 1 lights index 0. The range check keeps the index
    // within 0 to 5.
    const int row = strip_.chainStep;
    if (!battle_.pBoxLayer || row < 1 || row > 6) return;
    for (auto& column : battle_.pBoxLayer->pTile)
        if (Sprite* cell = column[static_cast<std::size_t>(row - 1)].get())
            cell->setDisplayFrameWithName("ZDkuai1.png");
}

void BattleCombo::setBoxLayerUISpriteOp(int op) {
    forEachCell(battle_.pBoxLayer, [op](Sprite* cell) {
        // Stopping the old blink first keeps a repeated op 1 from stacking two, and the full
        // opacity clears whatever shade the fade had reached.
        cell->stopActionByTag(kBlinkTag);
        cell->setOpacity(255);
        if (op != 1) return;
        Action* blink = RepeatForever::create(
            Sequence::create(FadeTo::create(0.5f, 155), FadeTo::create(0.5f, 255)));
        blink->setTag(kBlinkTag);
        cell->runAction(blink);
    });
}

void BattleCombo::RemoveBoxLayerUISprite() {
    forEachCell(battle_.pBoxLayer,
                [](Sprite* cell) { cell->setDisplayFrameWithName("ZDkuai0.png"); });
}

void BattleCombo::setGameButterNumber() {
    battle_.unschedule(kStripTimeoutKey);
    if (chainQuiet_.tick()) {
        battle_.scheduleOnce([this](float) { setGameButterNumber(); }, 1.0f, kStripTimeoutKey);
        return;
    }
    // The strip's state and its pictures are reset together, or the lit rows would no longer match
    // chainStep.
    strip_.reset();
    RemoveBoxLayerUISprite();
}

// ---- Super mode -------------------------------------------------------------------------------

void BattleCombo::addMoLayerUI(int kind) {
    if (kind == 1) {
        // An element tile that takes over a running super mode does not start another one.
        if (!superClock_.running()) DailyTasks::count(DailyTasks::kSuperMode);
        // An element tile takes over from the chain: the kind 0 overlay goes, so that the code
        // below can put up one of kind 1. Super mode already begun by an element keeps its
        // overlay.
        if (superClock_.fromChain) {
            battle_.unschedule(kSuperClockKey);
            removeMoLayerUI();
        }
        superClock_.startFromElement();
        mirrorSuperFlags();
        superElapsed_ = 0;
        armSuperClock();
    }
    if (overlay_) return;
    overlay_ = MoLayer::create(kind);
    if (!overlay_) return;
    // Above the background, below the board: the board's own z order is 1.
    battle_.addChild(overlay_, 0);
    UserContent::usercontent()->initBackVideo(2);
}

void BattleCombo::armSuperClock() {
    // Super mode counts whole seconds of play; the frames of a second are summed here so a
    // pause keeps the part of the second already played and the resume goes on from it.
    battle_.schedule(
        [this](float dt) {
            superElapsed_ += dt;
            // The small tolerance lets a sum just short of 1 through rounding count as a full
            // second.
            if (superElapsed_ + 1e-6 < 1.0) return;
            // Subtracting carries the excess over: 1.25 leaves 0.25. It must come before
            // setSupVis(), which zeroes the sum when super mode ends; afterwards it would leave
            // -1.
            superElapsed_ -= 1.0;
            setSupVis();
        },
        kSuperClockKey, 0);
}

void BattleCombo::removeMoLayerUI() {
    if (!overlay_) return;
    overlay_->removeFromParent(true);
    // addMoLayerUI() and beginDashOverlay() test this pointer to decide whether to create an
    // overlay.
    overlay_ = nullptr;
}

void BattleCombo::setSupVis() {
    UserContent* uc = UserContent::usercontent();
    switch (superClock_.tick(uc->battlePaused)) {
        case BattleRules::SuperClock::Tick::Paused:
            battle_.unschedule(kSuperClockKey);  // the resume arms it again
            return;
        case BattleRules::SuperClock::Tick::Running:
            return;
        case BattleRules::SuperClock::Tick::Ended:
            break;
    }
    battle_.unschedule(kSuperClockKey);
    superElapsed_ = 0;
    mirrorSuperFlags();
    removeMoLayerUI();
    uc->initBackVideo(1);
    // During a sprint the lit pictures stay, and endDash() unlights them later.
    if (!battle_.sprintRunning) RemoveBoxLayerUISprite();
    setBoxLayerUISpriteOp(0);
    strip_.reset();
}

// Reuses an overlay that is already up. Unlike addMoLayerUI(), it leaves the music alone, and it
// starts no clock.
void BattleCombo::beginDashOverlay() {
    setBoxLayerUISpriteOp(1);
    if (!overlay_) {
        overlay_ = MoLayer::create(0);
        if (overlay_) battle_.addChild(overlay_, 0);
    }
}

void BattleCombo::endDash() {
    // Cleared before the early return: if super mode outlasts the dash, setSupVis() then finds no
    // sprint and unlights the cells itself.
    battle_.sprintRunning = false;
    if (superClock_.running()) return;
    removeMoLayerUI();
    setBoxLayerUISpriteOp(0);
    RemoveBoxLayerUISprite();
}
