#include "board/daojuView.h"

using namespace engine;

std::string daojuView::fileForType(int type) {
    if (type < 0 || type > 4) return {};
    return "UIdaoju0" + std::to_string(type + 1) + ".ccbi";
}

void daojuView::removeaction() {
    if (vanishing) return;
    vanishing = true;
    LayoutAnimationManager* m = getAnimationManager();
    if (!m || !m->runAnimationsForSequenceNamed("xiaoshi")) callback();
}

void daojuView::callback() {
    // Only the vanishing ends the overlay; "putong" runs for as long as the tile lives.
    if (!vanishing) return;
    setVisible(false);
    scheduleOnce([this](float) { removeThis(); }, 0.2f, "removeThis");
}
