/*
 * Opens the revive panel over the battle and turns its answers into battle calls. A refusal closes
 * the panel and reports reviveDeclined; a purchase takes the diamonds, closes the panel and calls
 * GameTime. Too few diamonds leave the panel open with its count held while the shop is up, and
 * reviveShopClosed resumes that count.
 */
#include "battle/ReviveOffer.h"

#include "battle/GameLayer.h"
#include "battle/GameOverTime.h"
#include "data/UserContent.h"

using namespace engine;

void ReviveOffer::initGameOverTime() {
    // A repeated call leaves the open panel, its callbacks and its count as they are.
    if (pGameOverTime) return;
    UserContent* uc = UserContent::usercontent();
    const GamePet* front = battle_.frontFighter();
    // Without a front fighter the panel is given pet 0.
    const int pet = front ? front->id : 0;
    GameOverTime* panel = pGameOverTime.open([&](GameOverTime* p) {
        p->onRefuse = [this] {
            removeActionGameOverUI();
            battle_.reviveDeclined();
        };
        p->onRevive = [this] {
            UserContent* u = UserContent::usercontent();
            // Exactly 60 diamonds are enough; 59 lead to the shop.
            if (u->Diamond < kPrice) {
                // Nothing is taken; the count waits while the shop is open.
                if (pGameOverTime) pGameOverTime->holdCount();
                battle_.openDiamondShop();
                return;
            }
            u->add(&UserContent::Diamond, -kPrice);
            if (pGameOverTime) {
                pGameOverTime->onRevive = nullptr;
                pGameOverTime->onRefuse = nullptr;
                pGameOverTime->holdCount();
            }
            removeActionGameOverUI();
            battle_.GameTime();
        };
        p->initView(pet, uc->battleScore, uc->GameBigNumber, kPrice);
    });
    // An offer that cannot be shown is an offer not taken: the battle must still end.
    if (!panel) battle_.reviveDeclined();
}

void ReviveOffer::GameOverBack() { pGameOverTime.back(); }
void ReviveOffer::removeActionGameOverUI() { pGameOverTime.close(); }
void ReviveOffer::removeGameOverUI() { pGameOverTime.remove(); }

void ReviveOffer::reviveShopClosed() {
    if (pGameOverTime) pGameOverTime->resumeCount();
}
