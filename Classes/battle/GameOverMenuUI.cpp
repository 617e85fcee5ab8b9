/*
 * Shows the profile's balances, level and experience, and books experience gains into it. initView
 * creates the labels and starts the frame updates, so it comes before the other methods. addExp
 * changes the profile at once and lets the bar follow, while update moves the two balance labels
 * towards whatever the profile holds at that moment.
 */
#include "battle/GameOverMenuUI.h"

#include "battle/SettlementRules.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "ui/Widgets.h"

using namespace engine;

void GameOverMenuUI::initView() {
    UserContent* uc = UserContent::usercontent();
    diamondLabel = ui::digitsInPlaceOf(pZuanshiNumber.get(), "Numbermoney.png", 12, 15,
                                       std::to_string(uc->Diamond));
    carrotLabel = ui::digitsInPlaceOf(pLuoboNumber.get(), "Numbermoney.png", 12, 15,
                                      std::to_string(uc->GameGold));
    levelLabel =
        ui::digitsInPlaceOf(pLvNumber.get(), "Numberlv.png", 12, 14, std::to_string(uc->LV));
    percentLabel = ui::digitsInPlaceOf(pEXPNumber.get(), "Numberxiaozi.png", 8, 9, "0");
    showBar(uc->LV, uc->EXP, 0);
    scheduleUpdate();
}

// The percentage is cut, not rounded: a fraction of 0.456 shows 45. It changes at once, even when
// the bar takes `seconds` to get there.
void GameOverMenuUI::showBar(int level, int exp, float seconds) {
    const float f = SettlementRules::barFraction(level, exp);
    ui::setNumber(percentLabel, static_cast<int>(f * 100));
    if (!pUserLv) return;
    // An earlier animation still running would go on pulling the bar to its old width.
    pUserLv->stopAllActions();
    if (seconds <= 0)
        pUserLv->setScaleX(f);
    else
        pUserLv->runAction(ScaleTo::create(seconds, f, pUserLv->getScaleY()));
}

int GameOverMenuUI::addExp(int gain) {
    UserContent* uc = UserContent::usercontent();
    const SettlementRules::ExpResult r = SettlementRules::addExp(uc->LV, uc->EXP, gain);
    // Must be worked out before the profile is overwritten below. If the level needs 100, 80 plus
    // a gain of 20 is exactly full; a gain of 25 takes the ordinary branch.
    const bool exactlyFull =
        r.levelsGained == 1 && uc->EXP + gain == SettlementRules::expNeeded(uc->LV);
    uc->LV = r.level;
    uc->EXP = r.exp;
    uc->setMyDate("EXP", uc->EXP);
    uc->setMyDate("LV", uc->LV);
    if (exactlyFull && pUserLv) {
        // The bar fills up first; the new level then starts it again from a tenth.
        const float sy = pUserLv->getScaleY();
        pUserLv->stopAllActions();
        pUserLv->runAction(
            Sequence::create(ScaleTo::create(0.5f, 1.0f, sy), CallFunc::create([this, sy] {
                                 // The level is read when the bar has filled, not captured, so the
                                 // label shows the profile's level at that time.
                                 ui::setNumber(levelLabel, UserContent::usercontent()->LV);
                                 pUserLv->setScaleX(0.1f);
                                 pUserLv->setScaleY(sy);
                                 ui::setNumber(percentLabel, 1);
                             })));
    } else {
        ui::setNumber(levelLabel, uc->LV);
        showBar(uc->LV, uc->EXP, 0.5f);
    }
    return r.levelsGained;
}

void GameOverMenuUI::update(float) {
    const UserContent* uc = UserContent::usercontent();
    for (auto [label, target] :
         {std::pair{diamondLabel, uc->Diamond}, std::pair{carrotLabel, uc->GameGold}}) {
        if (!label) continue;
        const int shown = ui::shownNumber(label);
        // Each frame takes one step from the number shown, so a balance that changes midway simply
        // becomes the new target.
        if (shown != target)
            ui::setNumber(label, SettlementRules::countTowardsThird(shown, target));
    }
}
