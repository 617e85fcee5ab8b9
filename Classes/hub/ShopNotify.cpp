/*
 * Answers the notice's two buttons: both close it, and one then opens the diamond shop.
 */
#include "hub/ShopNotify.h"

using namespace engine;

bool ShopNotify::onTouchBegan(Touch* touch) {
    pressFirst({pExitView.get(), pToShopZuanshi.get()}, touch);
    return true;
}

void ShopNotify::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    // Copied before closing, so the call no longer depends on this panel.
    std::function<void()> toShop = b == pToShopZuanshi.get() ? toDiamondShop : nullptr;
    requestClose();
    if (toShop) toShop();
}
