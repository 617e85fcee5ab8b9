#include "online/LinkDataUI.h"

#include "online/LinkNewwork.h"

LinkDataUI::~LinkDataUI() {
    // The client points at the overlay on screen; it must not outlive the scene that held it.
    if (LinkNewwork::link()->waitOverlay == this) LinkNewwork::link()->waitOverlay = nullptr;
}
