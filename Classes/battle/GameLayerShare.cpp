// The battle's share panel.
#include "battle/GameLayer.h"
#include "share/ShareViewUI.h"

// Opens the share panel for one mode and pet, and closes it on request.
void GameLayer::initShare(int mode, int petId) {
    pShareViewUI.open([mode, petId](ShareViewUI* p) { p->initView(mode, petId, scoreAll); });
}

void GameLayer::removeActionShareUI() { pShareViewUI.close(); }
