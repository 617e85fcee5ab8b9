// The hub's small panels through the one panel mechanism: settings, about, help, message box
// and the refused upgrade. They close the hub way: backdrop out, then gone.
#include "app/PanelHost.h"
#include "hub/AboutView.h"
#include "hub/HelpView.h"
#include "hub/PropsMenu.h"
#include "hub/TileNoUpNotify.h"
#include "hub/TishiNotify.h"
#include "hub/setViewUI.h"

namespace {

const panels::PanelSetup kSetView{
    .file = "UIshezhi.ccbi", .className = "setViewUI", .zOrder = 5, .tag = 5};
const panels::PanelSetup kAboutView{
    .file = "UIguanyu.ccbi", .className = "AboutView", .zOrder = 9, .tag = 9};
const panels::PanelSetup kHelpView{
    .file = "UIbangzhutanchu.ccbi", .className = "HelpView", .zOrder = 9, .tag = 9};
const panels::PanelSetup kTishiNotify{
    .file = "UITishiNotify.ccbi", .className = "TishiNotify", .zOrder = 9};
const panels::PanelSetup kTileUpNo{
    .file = "UIshengjibuzu.ccbi", .className = "TileNoUpNotify", .zOrder = 10, .tag = 10};

}  // namespace

void PropsMenu::initSetView() {
    panels::openPanel(
        this, pSetViewUI, kSetView, [](setViewUI* p) { p->initView(); }, [this] { setViewBack(); });
}
PANEL_HOST_ENTRY_POINTS(PropsMenu, pSetViewUI, kSetView, setViewBack, removesetViewBack,
                        removeSetView)

void PropsMenu::initAboutView() {
    panels::openPanel(
        this, pAboutView, kAboutView, [](AboutView* p) { p->initView(); },
        [this] { AboutViewBack(); });
}
PANEL_HOST_ENTRY_POINTS(PropsMenu, pAboutView, kAboutView, AboutViewBack, removeActionAboutViewUI,
                        removeAboutView)

void PropsMenu::initHelpView() {
    panels::openPanel(
        this, pHelpView, kHelpView, [](HelpView* p) { p->initView(); }, [this] { HelpViewBack(); });
}
PANEL_HOST_ENTRY_POINTS(PropsMenu, pHelpView, kHelpView, HelpViewBack, removeActionHelpViewUI,
                        removeHelpView)

void PropsMenu::initTishiNotify() {
    panels::openPanel(
        this, pTishiNotify, kTishiNotify, [](TishiNotify* p) { p->initView(); },
        [this] { TishiNotifyBack(); });
}
PANEL_HOST_ENTRY_POINTS(PropsMenu, pTishiNotify, kTishiNotify, TishiNotifyBack,
                        removeActionTishiNotifyUI, removeTishiNotify)

void PropsMenu::initTileUpNo(int kind) {
    panels::openPanel(
        this, pTileNoUpNotify, kTileUpNo, [kind](TileNoUpNotify* p) { p->initView(kind); },
        [this] { TileUpNoBack(); });
}
PANEL_HOST_ENTRY_POINTS(PropsMenu, pTileNoUpNotify, kTileUpNo, TileUpNoBack, removeActionTileUpNoUI,
                        removeTileUpNo)
