/*
 * Presses the close button on touch down, claims the touch regardless, and asks to close on its
 * release.
 */
#include "ui/CloseBoxPanel.h"

using namespace engine;

bool CloseBoxPanel::onTouchBegan(Touch* touch) {
    press(pExitView.get(), touch);
    return true;
}

void CloseBoxPanel::onTouchEnded(Touch* touch) {
    if (released(pExitView.get(), touch)) requestClose();
}
