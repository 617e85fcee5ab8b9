// The hub's shops: where each opens, and what the hub redraws after a purchase.
#include "data/UserContent.h"
#include "hub/ChoujiangView.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenu.h"
#include "hub/ShopLuoboUI.h"
#include "hub/ShopNotify.h"
#include "hub/ShopTiliUI.h"
#include "hub/ShopZuanshiUI.h"
#include "hub/StartMenuUI.h"

void PropsMenu::initCJView() {
    // The callbacks are set before initView, so they are in place for anything it does. Spending
    // and winning diamonds report separately, because the hub has a different call for each
    // direction.
    pChoujiangView.open([this](ChoujiangView* p) {
        p->toDiamondShop = [this] { openDiamondShop(0); };
        p->onDiamondsSpent = [this] { MinZuanshiNumber(); };
        p->onDiamondsWon = [this] { addZuanshiNumber(); };
        p->onCarrotsWon = [this] { addLuoboNumber(); };
        p->onFreeSpinUsed = [this] {
            // The start menu may not be there when the free spin is used; then there is nothing to
            // redraw.
            if (pStartMenuUI) pStartMenuUI->setChoujiangFree();
        };
        p->onPrizeShown = [this] {
            if (pPropsMainMenuUI) pPropsMainMenuUI->setPropsNumber();
        };
        p->initView();
    });
}
void PropsMenu::CJViewBack() { pChoujiangView.back(); }
void PropsMenu::removeCJViewBack() { pChoujiangView.close(); }
void PropsMenu::removeCJView() { pChoujiangView.remove(); }

// `origin` goes unchanged to the shop's initView. The callers in this file pass 0, except the shop
// notice, which hands on its own origin.
void PropsMenu::openDiamondShop(int origin) {
    pShopZuanshiUI.open([this, origin](ShopZuanshiUI* p) {
        p->waitHost = this;
        p->onDiamondsAdded = [this] { addZuanshiNumber(); };
        p->onFreeDiamonds = [this] { initFreeJifenqiang(); };
        // Opens the message panel directly with code 401, bypassing the checks `renwu` makes
        // before it shows the daily task.
        p->onFirstRecharge = [this] { initTaskView(401); };
        p->initView(origin);
    });
}
void PropsMenu::removeActionShopZuanshi() { pShopZuanshiUI.close(); }
void PropsMenu::removeShopZuanshi() { pShopZuanshiUI.remove(); }

void PropsMenu::initShopTili() {
    pShopTiliUI.open([this](ShopTiliUI* p) {
        p->onShortOfDiamonds = [this] { openDiamondShop(0); };
        // A purchase trades diamonds for stamina, so both numbers are redrawn after the message
        // opens.
        p->onBought = [this] {
            initTishiNotify();
            MinZuanshiNumber();
            setTiliNumber();
        };
        p->initView(0);
    });
}
void PropsMenu::removeActionShopTili() { pShopTiliUI.close(); }

void PropsMenu::initShopLuobo() {
    pShopLuoboUI.open([this](ShopLuoboUI* p) {
        // `k` is the index of the offer that could not be paid for. With k = 1 the notice opens
        // first and the diamond shop second; with k = 0 only the diamond shop opens.
        p->onShortOfDiamonds = [this](int k) {
            // The 600 offer is the one the notice speaks for; it stays under the shop.
            if (k == 1) initShopNotify(0);
            openDiamondShop(0);
        };
        p->onBought = [this] {
            initTishiNotify();
            MinZuanshiNumber();
            addLuoboNumber();
        };
        p->initView();
    });
}
void PropsMenu::removeActionShopLuobo() { pShopLuoboUI.close(); }

void PropsMenu::initShopNotify(int origin) {
    pShopNotify.open([this, origin](ShopNotify* p) {
        // Captures `origin` by value, since the button is pressed long after initShopNotify has
        // returned.
        p->toDiamondShop = [this, origin] { openDiamondShop(origin); };
        p->initView(origin);
    });
}
void PropsMenu::removeActionShopNotify() { pShopNotify.close(); }
