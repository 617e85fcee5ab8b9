/*
 * Offers two ways out of a stamina shortage: the shop, which closes the panel first, and an
 * invitation handed to the host, which leaves it open. A touch remembers the node it began on, and
 * the release acts only if it ends on that same node.
 */
#include "hub/TilibuzhuNotify.h"

#include <cstdio>

#include "data/UserContent.h"
#include "engine/Log.h"
#include "online/LinkNewwork.h"
#include "ui/Widgets.h"

using namespace engine;

std::string TilibuzhuNotify::askText(int uid, const std::string& inviteSuffix) {
    char text[256];
    // Holds at most 255 bytes; the suffix comes last, so an overlong one is what gets cut.
    std::snprintf(text, sizeof text, "#快来《Zorb》赠送我体力，帮我打小怪兽吧！我的Zorb号是%d%s",
                  uid, inviteSuffix.c_str());
    return text;
}

void TilibuzhuNotify::initView() {
    if (pBuyButton) pBuyButton->setVisible(bool(toStaminaShop));
}

void TilibuzhuNotify::gotoBuyLife() {
    std::function<void()> toShop = toStaminaShop;
    requestClose();
    if (toShop) toShop();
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
    // The first node hit wins. `pPet` and `pSay` only react to the press; no branch handles their
    // release.
    for (Node* b : {pExitView.get(), pBuyButton.get(), pAskButton.get(), pPet.get(), pSay.get()}) {
        if (!ui::touches(b, touch->getLocation())) continue;
        ui::squash(b, ui::kPress);
        pressed_ = b;
        break;
    }
    return true;
}

void TilibuzhuNotify::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !ui::touches(b, touch->getLocation())) return;
    if (b == pExitView.get()) {
        requestClose();
    } else if (b == pBuyButton.get()) {
        gotoBuyLife();
    } else if (b == pAskButton.get()) {
        gotoAskForLife();
    }
}
