/*
 * Leads from the props shop's notice to the lucky wheel, undoing the shop's choices on the way, or
 * just closes.
 */
#include "hub/UIPropsShopNotify.h"

#include "data/UserContent.h"
#include "engine/Log.h"
#include "ui/Widgets.h"

using namespace engine;

void UIPropsShopNotify::initView() {
    if (pPrtOpenButton) pPrtOpenButton->setVisible(bool(toLuckyWheel));
}

void UIPropsShopNotify::goToLuckyWheel() {
    std::function<void()> toWheel = toLuckyWheel;
    // Must come before the fill: until then `battleProps` still tells what was chosen, afterwards
    // every entry is false.
    if (giveBackChoices) giveBackChoices();
    UserContent::usercontent()->battleProps.fill(false);
    requestClose();
    if (toWheel) toWheel();
}

bool UIPropsShopNotify::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    for (Node* b : {pPrtOpenButton.get(), pExitPrtOpen.get()}) {
        if (!ui::touches(b, touch->getLocation())) continue;
        ui::squash(b, ui::kPress);
        pressed_ = b;
        break;
    }
    return true;
}

void UIPropsShopNotify::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !ui::touches(b, touch->getLocation())) return;
    // `pressed_` is set from two buttons only, so the other case is the close button.
    if (b == pPrtOpenButton.get())
        goToLuckyWheel();
    else
        requestClose();
}
