#include "tasks/TaskComplete.h"

#include "engine/Log.h"

using namespace engine;

bool TaskComplete::onTouchBegan(Touch* touch) {
    pressFirst({pTaskButton.get(), pExitView.get()}, touch);
    return true;
}

void TaskComplete::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pExitView.get()) {
        requestClose();
        return;
    }
    // The host removes the panel with the scene; the call must not outlive it.
    std::function<void()> go = toTaskGame;
    if (go)
        go();
    else
        log("TaskComplete: no way into the task game");
}
