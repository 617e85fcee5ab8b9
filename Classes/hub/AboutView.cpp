/*
 * Swaps the layout's number placeholder for a digit label showing the profile's GameBigNumber, and
 * closes the box through the hub. The members must be bound first, since initView gives up without
 * pNumber. A touch is noted against pExitView when it begins, and the hub is called only if
 * released accepts its end.
 */
#include "hub/AboutView.h"

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool AboutView::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack) ||
           bindLayoutMember(name, "UserName", node, UserName) ||
           bindLayoutMember(name, "pNumber", node, pNumber);
}

void AboutView::initView() {
    if (!pNumber) return;
    pNumber->setVisible(false);
    const std::string best = UserContent::intToStr(UserContent::usercontent()->GameBigNumber);
    bestScore = LabelAtlas::create(best, "Numberlv.png", 12, 14, '0');
    if (!bestScore) return;
    Vec2 at = pNumber->getPosition();
    // The label becomes a child of the panel, so a placeholder under another parent has its
    // position carried through world space.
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
    if (released(pExitView.get(), touch))
        if (PropsMenu* hub = PropsMenu::propsInstance) hub->removeActionAboutViewUI();
}
