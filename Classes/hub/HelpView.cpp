/*
 * Closes the box through the hub, if there is one.
 */
#include "hub/HelpView.h"

#include "hub/PropsMenu.h"

void HelpView::close() {
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->removeActionHelpViewUI();
}
