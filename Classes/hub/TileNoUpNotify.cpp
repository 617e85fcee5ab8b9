#include "hub/TileNoUpNotify.h"

#include "engine/Sprite.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool TileNoUpNotify::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pToShopLuobo", node, pToShopLuobo) ||
           bindLayoutMember(name, "pTitle", node, pTitle) ||
           bindLayoutMember(name, "pPrtGHBack", node, pPrtGHBack);
}

void TileNoUpNotify::initView(int kind) {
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
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return;
    // The carrot shop is not in the hub yet; until it is, the way there only closes the notice.
    if (released(pExitView.get(), touch) || released(pToShopLuobo.get(), touch))
        hub->removeActionTileUpNoUI();
}
