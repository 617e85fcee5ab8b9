#include "battle/GamePause.h"

#include "data/UserContent.h"

using namespace engine;

bool GamePause::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "POKButton", node, POKButton) ||
           bindLayoutMember(name, "pGoMenu", node, pGoMenu) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack);
}

bool GamePause::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    if (isClosing()) return true;
    for (Node* button : {POKButton.get(), pGoMenu.get()}) {
        if (!hit(button, touch)) continue;
        UserContent::usercontent()->setSpriteImage(button);
        pressed_ = button;
        break;
    }
    return true;
}

void GamePause::onTouchEnded(Touch* touch) {
    Node* button = pressed_;
    pressed_ = nullptr;
    if (!button || isClosing() || !hit(button, touch)) return;
    // Either button ends the pause panel's part; a second press must not act again.
    std::function<void()> action = button == POKButton.get() ? std::move(onContinue) : std::move(onLeave);
    onContinue = nullptr;
    onLeave = nullptr;
    if (action) action();
}
