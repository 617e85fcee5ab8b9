#include "hub/TilibuzhuNotify.h"

#include <cstdio>

#include "data/UserContent.h"
#include "engine/Log.h"
#include "hub/HubWidgets.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"

using namespace engine;

bool TilibuzhuNotify::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pBuyButton", node, pBuyButton) ||
           bindLayoutMember(name, "pAskButton", node, pAskButton) ||
           bindLayoutMember(name, "pPet", node, pPet) ||
           bindLayoutMember(name, "pSay", node, pSay) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack);
}

std::string TilibuzhuNotify::askText(int uid, const std::string& inviteSuffix) {
    char text[256];
    std::snprintf(text, sizeof text, "#快来《Zorb》赠送我体力，帮我打小怪兽吧！我的Zorb号是%d%s",
                  uid, inviteSuffix.c_str());
    return text;
}

void TilibuzhuNotify::gotoBuyLife() {
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return;
    hub->removeActionTilibuzhuNotifyUI();
    if (PropsMenu::laterPanels.staminaShop)
        PropsMenu::laterPanels.staminaShop(*hub);
    else
        log("stamina panel: the stamina shop is not in this build");
}

void TilibuzhuNotify::gotoAskForLife() {
    UserContent* uc = UserContent::usercontent();
    const LinkNewwork* net = LinkNewwork::link();
    // The host takes the screen for the share; coming back must not count as a new visit.
    uc->isSharing = true;
    uc->diaoyongJavaFuncWX("FriendMsg", askText(net->uid, net->inviteCode));
}

bool TilibuzhuNotify::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    for (Node* b : {pExitView.get(), pBuyButton.get(), pAskButton.get(), pPet.get(), pSay.get()}) {
        if (!hubui::touches(b, touch->getLocation())) continue;
        hubui::squash(b, hubui::kPress);
        pressed_ = b;
        break;
    }
    return true;
}

void TilibuzhuNotify::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !hubui::touches(b, touch->getLocation())) return;
    if (b == pExitView.get()) {
        if (PropsMenu::propsInstance) PropsMenu::propsInstance->removeActionTilibuzhuNotifyUI();
    } else if (b == pBuyButton.get()) {
        gotoBuyLife();
    } else if (b == pAskButton.get()) {
        gotoAskForLife();
    }
}
