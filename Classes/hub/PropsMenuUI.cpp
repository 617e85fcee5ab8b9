#include "hub/PropsMenuUI.h"

#include <cstdlib>

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "hub/HubRules.h"
#include "hub/HubWidgets.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool PropsMenuUI::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pZuanshiNumber", node, pZuanshiNumber) ||
           bindLayoutMember(name, "pLuoboNumber", node, pLuoboNumber) ||
           bindLayoutMember(name, "pLvNumber", node, pLvNumber) ||
           bindLayoutMember(name, "pExpNumber", node, pExpNumber) ||
           bindLayoutMember(name, "pExpBar", node, pExpBar) ||
           bindLayoutMember(name, "pZuanshiButton", node, pZuanshiButton) ||
           bindLayoutMember(name, "pZuanshiBack", node, pZuanshiBack) ||
           bindLayoutMember(name, "pLuoboButton", node, pLuoboButton) ||
           bindLayoutMember(name, "pLuoboBack", node, pLuoboBack);
}

void PropsMenuUI::initView() {
    diamonds = hubui::digitsInPlaceOf(pZuanshiNumber.get(), "Numbermoney.png", 12, 15, "0");
    carrots = hubui::digitsInPlaceOf(pLuoboNumber.get(), "Numbermoney.png", 12, 15, "0");
    level = hubui::digitsInPlaceOf(pLvNumber.get(), "Numberlv.png", 12, 14, "1");
    expPercent = hubui::digitsInPlaceOf(pExpNumber.get(), "Numberxiaozi.png", 8, 9, "1");
    if (pExpBar) expBarScale_ = pExpBar->getScaleX();
    setNumbers();
    setLevel();
}

void PropsMenuUI::setNumbers() {
    const UserContent* uc = UserContent::usercontent();
    unschedule("diamonds");
    unschedule("carrots");
    hubui::setNumber(diamonds, uc->Diamond);
    hubui::setNumber(carrots, uc->GameGold);
}

void PropsMenuUI::setLevel() {
    const UserContent* uc = UserContent::usercontent();
    hubui::setNumber(level, uc->LV);
    hubui::setNumber(expPercent, HubRules::experiencePercent(uc->EXP, uc->LV));
    if (pExpBar)
        pExpBar->setScaleX(expBarScale_ *
                           static_cast<float>(HubRules::experienceFraction(uc->EXP, uc->LV)));
}

void PropsMenuUI::animate(LabelAtlas* label, const int* value, bool up, const std::string& key) {
    if (!label) return;
    auto step = [label, value, up, this, key](float) {
        const int shown = hubui::shownNumber(label);
        const int target = *value;
        if ((up && shown < target) || (!up && shown > target)) {
            const int diff = std::abs(target - shown);
            const int next = diff < 3 ? target : shown + (up ? diff / 3 : -(diff / 3));
            hubui::setNumber(label, next);
            if (next != target) return;
        } else {
            hubui::setNumber(label, target);
        }
        unschedule(key);
    };
    step(0);
    if (hubui::shownNumber(label) != *value) schedule(step, key, 0);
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
        return (button && button->isVisible()) &&
               (hubui::touches(button.get(), p) || hubui::touches(back.get(), p));
    };
    if (hitButton(pZuanshiButton, pZuanshiBack)) {
        hubui::squash(pZuanshiButton.get(), hubui::kShopButton, [] {
            PropsMenu* hub = PropsMenu::propsInstance;
            if (hub && PropsMenu::laterPanels.diamondShop) PropsMenu::laterPanels.diamondShop(*hub);
        });
        return true;
    }
    if (hitButton(pLuoboButton, pLuoboBack)) {
        hubui::squash(pLuoboButton.get(), hubui::kShopButton, [] {
            PropsMenu* hub = PropsMenu::propsInstance;
            if (hub && PropsMenu::laterPanels.carrotShop) PropsMenu::laterPanels.carrotShop(*hub);
        });
        return true;
    }
    return false;
}
