/*
 * Shows a battle's result and counts the final score up to its total. initView fills the numbers,
 * reports the battle to the daily task, builds the monster strip and hooks up the stamina clock.
 * Later countFinalScore supplies the monster bonus and update moves the shown score each frame
 * until it meets finalTarget. The two bonuses live in GameState::current, not in the panel, so
 * they outlast it.
 */
#include "battle/GameJieSuan.h"

#include "app/GameState.h"
#include "battle/GameOverJSScrollView.h"
#include "battle/SettlementRules.h"
#include "data/StaminaTick.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "online/LinkNewwork.h"
#include "tasks/DailyTasks.h"

using namespace engine;

namespace {

// A number in the settlement's small digits in the place of a layout anchor.
LabelAtlas* numberAt(Node* anchor, int n) {
    return ui::digitsInPlaceOf(anchor, "Numberjiesuan.png", 11, 13, std::to_string(n));
}
}  // namespace

// References into the shared game state: writing either one through the panel changes
// GameState::current itself.
int& GameJieSuan::lVP = GameState::current.settlementLevelBonus;
int& GameJieSuan::EMaxNumber = GameState::current.settlementMonsterBonus;

GameJieSuan::GameJieSuan() { UserContent::usercontent()->settlementShown = true; }

// The stamina callback captures this panel, so it has to be dropped before the panel is gone.
GameJieSuan::~GameJieSuan() {
    UserContent* uc = UserContent::usercontent();
    uc->settlementShown = false;
    uc->staminaChanged = nullptr;
}

void GameJieSuan::showTaskContent() {
    UserContent* uc = UserContent::usercontent();
    // An id beyond the last kind (a damaged save) is read as the last from here on.
    if (uc->TaskID > DailyTasks::kSuperMode) uc->TaskID = DailyTasks::kSuperMode;
    if (auto* line = dynamic_cast<LabelTTF*>(pTaskContent.get()))
        line->setString(
            DailyTasks::settlementLine(uc->TaskID, uc->TaskNumber, uc->TaskIDMaxNumber));
}

int GameJieSuan::getLvExp(int score) {
    return SettlementRules::levelBonus(score, UserContent::usercontent()->LV);
}

// onEnemyCache and onTaskButton must be set before this call, because the visibility of their
// buttons is decided here from whether they are set.
void GameJieSuan::initView(int score, int experience, int carrots) {
    UserContent* uc = UserContent::usercontent();
    // The handbook, the task help and the stamina "+" show only with a panel behind them.
    if (pEnemyCache) pEnemyCache->setVisible(bool(onEnemyCache));
    if (pTaskButton) pTaskButton->setVisible(bool(onTaskButton));
    if (pTilijiahao) pTilijiahao->setVisible(false);
    battleScore = score;
    lVP = getLvExp(score);
    // Cleared because the shared field may still hold an earlier battle's bonus; until
    // countFinalScore runs, finalTarget works with 0.
    EMaxNumber = 0;
    bestLabel = ui::digitsInPlaceOf(pMaxNumber.get(), "Numberzuigaojilu.png", 13, 16,
                                    std::to_string(uc->GameBigNumber));
    numberAt(pGameNumber.get(), score);
    numberAt(pLvNumber.get(), lVP);
    numberAt(pExp.get(), experience);
    numberAt(pLuobo.get(), carrots);
    // The count starts from the bare battle score, and the bonuses are what it climbs through
    // later.
    finalShown = score;
    finalLabel =
        ui::digitsInPlaceOf(pNowNumber.get(), "Numberfenshu.png", 21, 26, std::to_string(score));
    if (pLight) pLight->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    if (pOKButton)
        pOKButton->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f, 1.0f))));

    // Today's task counts what this battle brought; the line shows where it stands.
    DailyTasks::battleSettled(score, carrots);
    showTaskContent();

    if (pPrtSBack && pPrtSBack->getParent()) {
        strip = GameOverJSScrollView::create();
        if (strip && strip->build(pPrtSBack->getContentSize(), uc->tujian)) {
            strip->setPosition(pPrtSBack->getPosition());
            pPrtSBack->getParent()->addChild(strip, pPrtSBack->getLocalZOrder() + 1);
        } else {
            // A strip that could not be built is forgotten, which turns showStripRewards into a
            // no-op.
            strip = nullptr;
        }
    }

    // Stamina earned while the battle ran is credited before it is shown.
    uc->setTime();
    // The labels are attached before setTiliImage, which draws into them.
    stamina.attach(pTiliNumber.get(), pTimeNumber.get());
    uc->staminaChanged = [this] { setTiliImage(); };
    setTiliImage();

    if (LinkNewwork* link = LinkNewwork::link(); link && link->adSwitch)
        uc->diaoyongJavaFuncAD("showWPPopAd");
    scheduleUpdate();
}

void GameJieSuan::setTiliImage() {
    stamina.showAndFollow(this, [this] { getTimeNumber(0); });
}

void GameJieSuan::getTimeNumber(float) {
    const StaminaTick::Step r = stamina.countSecond(this);
    // The labels are redrawn in full when a point was earned or the countdown is no longer
    // running; other seconds are left to countSecond.
    if (r.earned || !r.running) stamina.show(*UserContent::usercontent());
}

// Worked out afresh on each call from the score and both bonuses, so the count and storeBest agree
// on the same total.
int GameJieSuan::finalTarget() const {
    return SettlementRules::finalScore(battleScore, lVP, EMaxNumber);
}

// Only sets the goal and starts the count; the label moves in update.
void GameJieSuan::countFinalScore(int monsterBonus) {
    EMaxNumber = monsterBonus;
    counting = true;
}

void GameJieSuan::showStripRewards(const std::vector<int>& clearBonuses, int defeated) {
    if (strip) strip->showRewards(clearBonuses, defeated);
}

void GameJieSuan::update(float) {
    if (!counting) return;
    finalShown = SettlementRules::countTowardsTenth(finalShown, finalTarget());
    ui::setNumber(finalLabel, finalShown);
    if (finalShown == finalTarget()) counting = false;
}

bool GameJieSuan::onTouchBegan(Touch* touch) {
    // The result may be null, and so may an unbound button; the checks below test it first so that
    // two nulls do not count as a match.
    Node* button = pressFirst({pOKButton.get(), pEnemyCache.get(), pTaskButton.get()}, touch);
    // The handbook and the task help open on the press itself.
    if (button && button == pEnemyCache.get() && onEnemyCache) onEnemyCache();
    if (button && button == pTaskButton.get() && onTaskButton) onTaskButton();
    return true;
}

void GameJieSuan::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    // Only OK acts on release, as the other two buttons have already acted on the press.
    if (!button || button != pOKButton.get()) return;
    // Taken out of the member before the call, so a second release finds nothing to run and the
    // host may close the panel from inside.
    std::function<void()> ok = std::move(onOK);
    onOK = nullptr;
    if (ok) ok();
}

// Call it after countFinalScore, or the monster bonus is left out of the record. It uses the full
// total, so the count need not have finished. An equal score writes nothing: with a best of 5000,
// 5000 is ignored and 5001 is stored.
void GameJieSuan::storeBest() {
    UserContent* uc = UserContent::usercontent();
    const int total = finalTarget();
    if (uc->GameBigNumber < total) {
        uc->GameBigNumber = total;
        uc->store(&UserContent::GameBigNumber);
    }
}
