#include "hub/HelpView.h"

#include "engine/Sprite.h"
#include "hub/PropsMenu.h"

using namespace engine;

bool HelpView::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack);
}

bool HelpView::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch);
    return true;
}

void HelpView::onTouchEnded(Touch* touch) {
    if (released(pExitView.get(), touch))
        if (PropsMenu* hub = PropsMenu::propsInstance) hub->removeActionHelpViewUI();
}
