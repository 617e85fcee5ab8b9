#include "hub/TishiNotify.h"

#include "engine/Sprite.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool TishiNotify::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack);
}

bool TishiNotify::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch);
    return true;
}

void TishiNotify::onTouchEnded(Touch* touch) {
    if (released(pExitView.get(), touch))
        if (PropsMenu* hub = PropsMenu::propsInstance) hub->removeActionTishiNotifyUI();
}
