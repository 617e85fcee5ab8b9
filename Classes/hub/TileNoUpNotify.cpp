/*
 * Draws the refusal as an upgrade title or, for `kind` 1, a plain banner, and turns a completed
 * tap into closing or a move to the carrot shop.
 */
#include "hub/TileNoUpNotify.h"

#include "engine/Sprite.h"

using namespace engine;

void TileNoUpNotify::initView(int kind) {
    if (pToShopLuobo) pToShopLuobo->setVisible(bool(toCarrotShop));
    if (kind != 1 || !pTitle) return;
    pTitle->setDisplayFrameWithName("UITYtishi.png");
    // The upgrade title's own lettering does not belong on the plain notice banner.
    for (Node* lettering : pTitle->getChildren()) lettering->setVisible(false);
}

bool TileNoUpNotify::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch) || press(pToShopLuobo.get(), touch);
    return true;
}

void TileNoUpNotify::onTouchEnded(Touch* touch) {
    if (released(pToShopLuobo.get(), touch)) {
        // Copied first, so the call does not depend on this panel's member once closing has begun.
        std::function<void()> toShop = toCarrotShop;
        requestClose();
        if (toShop) toShop();
    } else if (released(pExitView.get(), touch)) {
        requestClose();
    }
}
