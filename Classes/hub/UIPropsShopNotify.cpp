#include "hub/UIPropsShopNotify.h"

#include "data/UserContent.h"
#include "engine/Log.h"
#include "hub/HubWidgets.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool UIPropsShopNotify::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pPrtOpenButton", node, pPrtOpenButton) ||
           bindLayoutMember(name, "pExitPrtOpen", node, pExitPrtOpen) ||
           bindLayoutMember(name, "pSetBack", node, pSetBack);
}

void UIPropsShopNotify::goToLuckyWheel() {
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return;
    if (hub->pPropsMainMenuUI) hub->pPropsMainMenuUI->undoSelections();
    UserContent::usercontent()->battleProps.fill(false);
    if (PropsMenu::laterPanels.luckyWheel)
        PropsMenu::laterPanels.luckyWheel(*hub);
    else
        log("props notice: the lucky wheel is not in this build");
    hub->removeShopViewBack();
}

bool UIPropsShopNotify::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    for (Node* b : {pPrtOpenButton.get(), pExitPrtOpen.get()}) {
        if (!hubui::touches(b, touch->getLocation())) continue;
        hubui::squash(b, hubui::kPress);
        pressed_ = b;
        break;
    }
    return true;
}

void UIPropsShopNotify::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !hubui::touches(b, touch->getLocation())) return;
    if (b == pPrtOpenButton.get())
        goToLuckyWheel();
    else if (PropsMenu::propsInstance)
        PropsMenu::propsInstance->removeShopViewBack();
}
