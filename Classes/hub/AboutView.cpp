/*
 * Shows the player's best score in picture digits at the place the layout keeps for a number, and
 * closes the panel when its exit button is pressed and released.
 */
#include "hub/AboutView.h"

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

void AboutView::initView() {
    if (!pNumber) return;
    // Just a placeholder, hidden even when the digit label cannot be made.
    pNumber->setVisible(false);
    const std::string best = UserContent::intToStr(UserContent::usercontent()->GameBigNumber);
    bestScore = LabelAtlas::create(best, "Numberlv.png", 12, 14, '0');
    if (!bestScore) return;
    Vec2 at = pNumber->getPosition();
    // The label becomes a child of the panel, so a position given in another parent's space is
    // converted by way of world coordinates.
    if (Node* parent = pNumber->getParent(); parent && parent != this)
        at = convertToNodeSpace(parent->convertToWorldSpace(at));
    bestScore->setAnchorPoint(pNumber->getAnchorPoint());
    bestScore->setPosition(at);
    addChild(bestScore, pNumber->getLocalZOrder());
}

bool AboutView::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch);
    return true;
}

void AboutView::onTouchEnded(Touch* touch) {
    if (released(pExitView.get(), touch)) requestClose();
}
