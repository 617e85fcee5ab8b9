/*
 * Draws the profile's diamonds, carrot coins, level and experience as digit labels, and turns
 * touches on two buttons into shop callbacks. The owner sets those callbacks before initView,
 * which decides from them whether each button shows. initView also creates the labels that the
 * other methods write to. The two currencies can jump to their value through setNumbers or count
 * towards it through animate, and both ways share the timer keys "diamonds" and "carrots".
 */
#include "hub/PropsMenuUI.h"

#include <cstdlib>

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "hub/HubRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PropsMenuUI::initView() {
    diamonds = ui::digitsInPlaceOf(pZuanshiNumber.get(), "Numbermoney.png", 12, 15, "0");
    carrots = ui::digitsInPlaceOf(pLuoboNumber.get(), "Numbermoney.png", 12, 15, "0");
    level = ui::digitsInPlaceOf(pLvNumber.get(), "Numberlv.png", 12, 14, "1");
    expPercent = ui::digitsInPlaceOf(pExpNumber.get(), "Numberxiaozi.png", 8, 9, "1");
    // Keeps the layout's own scale as the full length. setLevel multiplies it by the experience
    // fraction, so repeated calls do not shrink the bar further.
    if (pExpBar) expBarScale_ = pExpBar->getScaleX();
    // A "+" without its shop is not shown.
    if (pZuanshiButton) pZuanshiButton->setVisible(bool(toDiamondShop));
    if (pLuoboButton) pLuoboButton->setVisible(bool(toCarrotShop));
    setNumbers();
    setLevel();
}

void PropsMenuUI::setNumbers() {
    const UserContent* uc = UserContent::usercontent();
    // Ends any count still running, as the labels are about to show their final values.
    unschedule("diamonds");
    unschedule("carrots");
    ui::setNumber(diamonds, uc->Diamond);
    ui::setNumber(carrots, uc->GameGold);
}

void PropsMenuUI::setLevel() {
    const UserContent* uc = UserContent::usercontent();
    ui::setNumber(level, uc->LV);
    ui::setNumber(expPercent, HubRules::experiencePercent(uc->EXP, uc->LV));
    if (pExpBar)
        pExpBar->setScaleX(expBarScale_ *
                           static_cast<float>(HubRules::experienceFraction(uc->EXP, uc->LV)));
}

// The step outlives this call, so it copies the label, pointer and key. It reads `*value` anew
// each frame and so follows a profile change made during the count. From 10 to 20 the label shows
// 13, 15, 16, 17, 18, 20.
void PropsMenuUI::animate(LabelAtlas* label, const int* value, bool up, const std::string& key) {
    if (!label) return;
    auto step = [label, value, up, this, key](float) {
        const int shown = ui::shownNumber(label);
        const int target = *value;
        if ((up && shown < target) || (!up && shown > target)) {
            const int diff = std::abs(target - shown);
            // Below a difference of 3 the integer third would be 0 and the count would never end,
            // so it goes straight to the target.
            const int next = diff < 3 ? target : shown + (up ? diff / 3 : -(diff / 3));
            ui::setNumber(label, next);
            if (next != target) return;
        } else {
            // Reached when the label is already at the target or on the wrong side of it for `up`.
            ui::setNumber(label, target);
        }
        unschedule(key);
    };
    // The first step runs at once. If it already reaches the target, it also cancels an older
    // count under the same key and no timer is started.
    step(0);
    if (ui::shownNumber(label) != *value) schedule(step, key, 0);
}

void PropsMenuUI::animateDiamonds(bool up) {
    animate(diamonds, &UserContent::usercontent()->Diamond, up, "diamonds");
}

void PropsMenuUI::animateCarrots(bool up) {
    animate(carrots, &UserContent::usercontent()->GameGold, up, "carrots");
}

bool PropsMenuUI::onTouchBegan(Touch* touch) {
    const Vec2 p = touch->getLocation();
    auto hitButton = [&p](const RefPtr<Node>& button, const RefPtr<Node>& back) {
        // A hidden button takes no touch, not even on its backing. A visible one can be hit on
        // either node.
        return (button && button->isVisible()) &&
               (ui::touches(button.get(), p) || ui::touches(back.get(), p));
    };
    if (hitButton(pZuanshiButton, pZuanshiBack)) {
        ui::squash(pZuanshiButton.get(), ui::kShopButton, toDiamondShop);
        return true;
    }
    if (hitButton(pLuoboButton, pLuoboBack)) {
        ui::squash(pLuoboButton.get(), ui::kShopButton, toCarrotShop);
        return true;
    }
    return false;
}
