/*
 * Closes the message box through the hub, or does nothing without one.
 */
#include "hub/TishiNotify.h"

#include "hub/PropsMenu.h"

void TishiNotify::close() {
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->removeActionTishiNotifyUI();
}
