/*
 * Forwards the app's network calls to the one `LinkNewwork` client and keeps no state of its own.
 */
#include "app/Network.h"

#include "online/LinkNewwork.h"

namespace network {

void sendInit() { LinkNewwork::link()->isSys(); }

bool waitShown() { return LinkNewwork::link()->waitOverlay != nullptr; }

void showWait(engine::Node* layer) { LinkNewwork::link()->initLoad(layer); }

void dismissWait() {
    // Checked first because `removeActionLoadUI` asks the server for its time even with no overlay
    // up.
    if (waitShown()) LinkNewwork::link()->removeActionLoadUI();
}

bool adsOn() { return LinkNewwork::link()->adSwitch; }

void syncScore(int score, int friendUid, int friendExp) {
    LinkNewwork::link()->setContent(score, -1, -1, -1, -1, -1, friendUid, friendExp);
}

bool online() { return LinkNewwork::link()->switchOn; }

}  // namespace network
