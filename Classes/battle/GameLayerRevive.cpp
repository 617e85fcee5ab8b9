// The revive offer after the team's first defeat: sixty diamonds buy the fallen pet back and a
// new countdown; refusing, or letting the count run out, goes on to the end of the battle.
#include "app/PanelHost.h"
#include "battle/GameLayer.h"
#include "battle/GameOverTime.h"
#include "data/UserContent.h"

using namespace engine;

namespace {

const panels::PanelSetup kGameOverTime{.file = "UIfuhuo.ccbi",
                                       .className = "GameOverTime",
                                       .zOrder = 20,
                                       .tag = 20,
                                       .close = panels::CloseStyle::SlideOut};

}  // namespace

void GameLayer::linkRevive() {
    openReviveOffer = [this] { initGameOverTime(); };
}

void GameLayer::initGameOverTime() {
    if (pGameOverTime) return;
    UserContent* uc = UserContent::usercontent();
    const int pet =
        frontPet >= 0 && frontPet < static_cast<int>(petFighters.size()) && petFighters[frontPet]
            ? petFighters[frontPet]->id
            : 0;
    GameOverTime* panel = panels::openPanel(
        this, pGameOverTime, kGameOverTime,
        [&](GameOverTime* p) {
            p->onRefuse = [this] {
                removeActionGameOverUI();
                reviveDeclined();
            };
            p->onRevive = [this] {
                UserContent* u = UserContent::usercontent();
                if (u->Diamond < kRevivePrice) {
                    // Nothing is taken. With a shop to go to, the count waits for it; without
                    // one the offer simply stays up and counts on, so the player can still
                    // refuse or let it run out.
                    if (openDiamondShop && pGameOverTime) {
                        pGameOverTime->holdCount();
                        openDiamondShop();
                    }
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
        },
        [this] { GameOverBack(); });
    // An offer that cannot be shown is an offer not taken: the battle must still end.
    if (!panel) reviveDeclined();
}

PANEL_HOST_ENTRY_POINTS(GameLayer, pGameOverTime, kGameOverTime, GameOverBack,
                        removeActionGameOverUI, removeGameOverUI)

void GameLayer::reviveShopClosed() {
    if (pGameOverTime) pGameOverTime->resumeCount();
}
