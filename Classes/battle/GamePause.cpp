#include "battle/GamePause.h"

#include "data/UserContent.h"

using namespace engine;

bool GamePause::onTouchBegan(Touch* touch) {
    pressFirst({POKButton.get(), pGoMenu.get()}, touch);
    return true;
}

void GamePause::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    // Either button ends the pause panel's part; a second press must not act again.
    std::function<void()> action =
        button == POKButton.get() ? std::move(onContinue) : std::move(onLeave);
    onContinue = nullptr;
    onLeave = nullptr;
    if (action) action();
}
