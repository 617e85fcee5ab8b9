// The revive offer after the team's first defeat: sixty diamonds buy the fallen pet back and a
// new countdown; refusing, or letting the count run out, goes on to the end of the battle.
#include "battle/GameLayer.h"
#include "battle/GameOverTime.h"
#include "data/UserContent.h"

using namespace engine;

void GameLayer::initGameOverTime() {
    if (pGameOverTime) return;
    UserContent* uc = UserContent::usercontent();
    const int pet = frontFighter() ? frontFighter()->id : 0;
    GameOverTime* panel = pGameOverTime.open([&](GameOverTime* p) {
        p->onRefuse = [this] {
            removeActionGameOverUI();
            reviveDeclined();
        };
        p->onRevive = [this] {
            UserContent* u = UserContent::usercontent();
            if (u->Diamond < kRevivePrice) {
                // Nothing is taken; the count waits while the shop is open.
                if (pGameOverTime) pGameOverTime->holdCount();
                openDiamondShop();
                return;
            }
            u->add(&UserContent::Diamond, -kRevivePrice);
            if (pGameOverTime) {
                pGameOverTime->onRevive = nullptr;
                pGameOverTime->onRefuse = nullptr;
                pGameOverTime->holdCount();
            }
            removeActionGameOverUI();
            GameTime();
        };
        p->initView(pet, uc->battleScore, uc->GameBigNumber, kRevivePrice);
    });
    // An offer that cannot be shown is an offer not taken: the battle must still end.
    if (!panel) reviveDeclined();
}

void GameLayer::GameOverBack() { pGameOverTime.back(); }
void GameLayer::removeActionGameOverUI() { pGameOverTime.close(); }
void GameLayer::removeGameOverUI() { pGameOverTime.remove(); }

void GameLayer::reviveShopClosed() {
    if (pGameOverTime) pGameOverTime->resumeCount();
}
