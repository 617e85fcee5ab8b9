/*
 * Binds the backdrop and close button by name, and calls the subclass's close when a touch is
 * released on the button.
 */
#include "hub/CloseBoxPanel.h"

using namespace engine;

bool CloseBoxPanel::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack);
}

bool CloseBoxPanel::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch);
    return true;
}

void CloseBoxPanel::onTouchEnded(Touch* touch) {
    if (released(pExitView.get(), touch)) close();
}
