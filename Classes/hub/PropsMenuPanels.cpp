// The hub's small panels: settings, about, help, message box and the refused upgrade. Each is
// one slot of the hub (PropsMenu.h); these are the design's entry points for them.
#include "hub/AboutView.h"
#include "hub/HelpView.h"
#include "hub/PropsMenu.h"
#include "hub/TileNoUpNotify.h"
#include "hub/setViewUI.h"
#include "ui/TishiNotify.h"

void PropsMenu::initSetView() {
    pSetViewUI.open([this](setViewUI* p) {
        p->onAbout = [this] { initAboutView(); };
        p->onProfile = [this] { initPersonInfoView(1); };
        p->onReplay = [this] {
            // The hub's panels come down before the scene changes.
            removeSetView();
            TeachGoToGame();
        };
        p->initView();
    });
}
void PropsMenu::setViewBack() { pSetViewUI.back(); }
void PropsMenu::removesetViewBack() { pSetViewUI.close(); }
void PropsMenu::removeSetView() { pSetViewUI.remove(); }

void PropsMenu::initAboutView() { pAboutView.open(); }
void PropsMenu::AboutViewBack() { pAboutView.back(); }
void PropsMenu::removeActionAboutViewUI() { pAboutView.close(); }
void PropsMenu::removeAboutView() { pAboutView.remove(); }

void PropsMenu::initHelpView() { pHelpView.open(); }
void PropsMenu::HelpViewBack() { pHelpView.back(); }
void PropsMenu::removeActionHelpViewUI() { pHelpView.close(); }
void PropsMenu::removeHelpView() { pHelpView.remove(); }

void PropsMenu::initTishiNotify(const std::string& title, const std::string& line) {
    pTishiNotify.open([&](TishiNotify* p) { p->initView(title, line); });
}
void PropsMenu::TishiNotifyBack() { pTishiNotify.back(); }
void PropsMenu::removeActionTishiNotifyUI() { pTishiNotify.close(); }
void PropsMenu::removeTishiNotify() { pTishiNotify.remove(); }

void PropsMenu::initTileUpNo(int kind) {
    pTileNoUpNotify.open([this, kind](TileNoUpNotify* p) {
        p->toCarrotShop = [this] { initShopLuobo(); };
        p->initView(kind);
    });
}
void PropsMenu::TileUpNoBack() { pTileNoUpNotify.back(); }
void PropsMenu::removeActionTileUpNoUI() { pTileNoUpNotify.close(); }
void PropsMenu::removeTileUpNo() { pTileNoUpNotify.remove(); }
