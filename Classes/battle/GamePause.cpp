/*
 * Opens the pause panel in its host's slot with the two button callbacks attached, and turns a
 * released button into a single call of the matching one, which decides what happens next.
 */
#include "battle/GamePause.h"

#include "data/UserContent.h"

using namespace engine;

void GamePause::openIn(panels::PanelSlot<GamePause>& slot, int kind, std::function<void()> resumed,
                       std::function<void()> leave) {
    slot.open([&slot, kind, &resumed, &leave](GamePause* p) {
        p->initView(kind);
        p->onContinue = [&slot, resumed = std::move(resumed)] {
            UserContent::usercontent()->battlePaused = false;
            if (resumed) resumed();
            slot.close();
        };
        p->onLeave = std::move(leave);
    });
}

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
    // Both are emptied before the call because a moved-from function has no specified content.
    // Running a local also keeps the callable alive if the call closes the panel.
    onContinue = nullptr;
    onLeave = nullptr;
    if (action) action();
}
