// The task game's dialogs: pause, the notice before the closing detonation, the diamond shop.
#include "battle/GamePause.h"
#include "battle/JieshuView.h"
#include "board/TaskBox.h"
#include "data/UserContent.h"
#include "hub/ShopZuanshiUI.h"
#include "taskgame/TaskGameView.h"
#include "taskgame/TaskZPView.h"

bool TaskGameView::pressPause() {
    UserContent* uc = UserContent::usercontent();
    if (gameState != 5 || leaving || pGamePause || uc->battlePaused) return false;
    uc->battlePaused = true;
    initGamePauseUI();
    return true;
}

void TaskGameView::initGamePauseUI() {
    GamePause::openIn(pGamePause, 1, nullptr, [this] {
        setDate();  // leaving ends the daily task
        gotoPropsMenu();
    });
}
void TaskGameView::GamePauseBack() { pGamePause.back(); }
void TaskGameView::removeActionGamePauseUI() { pGamePause.close(); }
void TaskGameView::removeGamePauseUI() { pGamePause.remove(); }

void TaskGameView::TishiUI(int kind) {
    if (pJieshuView) return;
    pJieshuView.setup.file = JieshuView::fileForKind(kind);
    pJieshuView.open([kind](JieshuView* p) { p->initView(kind); });
}
void TaskGameView::tishiBack() { pJieshuView.back(); }
void TaskGameView::removeActionTishi() { pJieshuView.close(); }
void TaskGameView::removeTishi() { pJieshuView.remove(); }

void TaskGameView::Tremovetishi() {
    if (leaving) return;
    removeActionTishi();
    if (!taskBox) return;
    taskBox->autoDetonate = true;
    shiyong();
}

void TaskGameView::initShopZuanshi() {
    pShopZuanshiUI.open([this](ShopZuanshiUI* p) {
        p->waitHost = this;
        p->initView(ShopZuanshiUI::kTaskGame);
    });
}
void TaskGameView::removeActionShopZuanshi() { pShopZuanshiUI.close(); }
void TaskGameView::removeShopZuanshi() { pShopZuanshiUI.remove(); }

void TaskGameView::keyBackClicked() {
    if (panels::pressTopCloseButton(this) || pressPause()) return;
    // Before play starts nothing is won or lost: the back key leads home, and the daily task
    // stays open for another go.
    if (gameState >= 0 && gameState < 5) gotoPropsMenu();
}
