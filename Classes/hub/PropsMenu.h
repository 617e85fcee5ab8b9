// The hub scene layer: start panel, shops, sign-in, pets and tasks live here.
#pragma once

#include <functional>

#include "engine/Layer.h"

// Small hub panels (PropsMenuPanels.cpp).
class setViewUI;
class AboutView;
class HelpView;
class TishiNotify;
class TileNoUpNotify;

namespace engine {
class Sprite;
}
class PropsMenu;
class PropsMenuUI;
class StartMenuUI;
class PropsMainMenuUI;
class UIPropsShopNotify;
class TileYesUpNotify;
class TilibuzhuNotify;

/// How the hub reaches panels that other parts of the game bring (notices, sign-in, shops,
/// pets, tasks, tutorial stages). Each is empty until its part installs it, and the hub skips
/// an empty one, so neither the entry sequence nor a button waits on a panel the game does not
/// have. The entry steps answer true when they put a panel up; that panel goes on with the
/// sequence when it closes.
struct HubPanels {
    // Entry sequence.
    std::function<bool(PropsMenu&)> notices;         // notices page (goingGonggao)
    std::function<bool(PropsMenu&)> newbiePack;      // Teaching 2
    std::function<bool(PropsMenu&)> tutorialStage;   // Teaching 3..5: initTeachView
    std::function<bool(PropsMenu&)> registration;    // tutorial just over, account without password
    std::function<bool(PropsMenu&)> signIn;          // the calendar, when today is unclaimed
    std::function<bool(PropsMenu&, int)> dailyTask;  // initTaskView(mode)
    std::function<bool(PropsMenu&)> taskComplete;    // the task-game unlock panel
    std::function<void(PropsMenu&)> tutorialOverlay;  // show or re-point the hub stage window
    // Buttons.
    std::function<void(PropsMenu&)> carrotShop, diamondShop, staminaShop;
    std::function<void(PropsMenu&)> petShop, handbook, freeDiamonds, luckyWheel;
    std::function<void(PropsMenu&)> fusion, addFriend;
    std::function<void(PropsMenu&)> friendList;  // online: the friends ranking and community menu
};

class PropsMenu : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(PropsMenu)
    /// A new scene holding a new hub.
    static engine::Scene* scene();
    /// The live hub, null when none.
    static PropsMenu*& propsInstance;
    PropsMenu();
    ~PropsMenu() override;
    bool init() override;

    // ---- Small hub panels: settings, about, help, message box, upgrade refused ----
    // (PropsMenuPanels.cpp; each kind: open, backdrop in, animated close, removal)
    void initSetView();
    void setViewBack();
    void removesetViewBack();
    void removeSetView();
    void initAboutView();
    void AboutViewBack();
    void removeActionAboutViewUI();
    void removeAboutView();
    void initHelpView();
    void HelpViewBack();
    void removeActionHelpViewUI();
    void removeHelpView();
    void initTishiNotify();
    void TishiNotifyBack();
    void removeActionTishiNotifyUI();
    void removeTishiNotify();
    /// `kind` 1 shows the notice title instead of the upgrade one.
    void initTileUpNo(int kind = 0);
    void TileUpNoBack();
    void removeActionTileUpNoUI();
    void removeTileUpNo();
    setViewUI* pSetViewUI = nullptr;
    AboutView* pAboutView = nullptr;
    HelpView* pHelpView = nullptr;
    TishiNotify* pTishiNotify = nullptr;
    TileNoUpNotify* pTileNoUpNotify = nullptr;
    // ---- End of small hub panels ----

    // ---- Hub scene and battle preparation ----
    /// Panels of other parts (see `HubPanels`); shared by every hub.
    static HubPanels& laterPanels;

    /// Top bar (z-order 10) and start panel (z-order 1); the start panel, once in place,
    /// starts the entry sequence.
    void initPropsUI();
    void initStartMenuUI();
    void removeStartMenuUI();
    /// Props shop (z-order 5).
    void initPropsMenuUI();
    void removeActionPropsView();
    void removePropsMenuUI();
    /// Props-shop notice (z-order 5).
    void initShopNotifyView();
    void setShopViewBack();
    void removeShopViewBack();
    void removeShopView();
    /// Not-enough-stamina panel (z-order 8).
    void initTilibuzhuNotify();
    void TilibuzhuNotifyBack();
    void removeActionTilibuzhuNotifyUI();
    void removeTilibuzhuNotify();
    /// Tile-attack upgrade done (z-order 10, tag 10); `price` is paid on opening.
    void initTileUpYes(int price);
    void TileUpYesBack();
    void removeActionTileUpYesUI();
    void removeTileUpYes();

    /// Writes `Diamond` and `GameGold` into the top bar at once.
    void setPropsMenu();
    /// Move the top bar's diamond or carrot number towards the profile value, frame by frame.
    void addZuanshiNumber();
    void MinZuanshiNumber();
    void addLuoboNumber();
    void MinLuoboNumber();
    /// Redraws the stamina of the start panel and the props shop (and of the fusion panel, which
    /// arrives with the online features).
    void setTiliNumber();
    /// Starts the props shop's stamina flight towards `target` (world point).
    void ActionTili(const engine::Vec2& target);
    /// Removes the props shop and the start panel, then starts the battle.
    void removePropsMainMenuUI();
    /// Removes the start panel and the settings, then starts a battle (tutorial replay) or the
    /// task game.
    void TeachGoToGame();
    void TeachGoToTaskGame();

    /// Entry sequence: notices, then newbie pack / tutorial / registration / sign-in, then the
    /// daily task; `jiaoxue` when the props shop opens during tutorial stage 5.
    void goingGonggao();
    void meirirenwu();
    void renwu();
    void jiaoxue();

    PropsMenuUI* pPropsMenuUI = nullptr;
    StartMenuUI* pStartMenuUI = nullptr;
    PropsMainMenuUI* pPropsMainMenuUI = nullptr;
    UIPropsShopNotify* pShopNotifyView = nullptr;
    TilibuzhuNotify* pTilibuzhuNotify = nullptr;
    TileYesUpNotify* pTileUpYes = nullptr;
    engine::Sprite* pBackground = nullptr;
    engine::Size winSize;
    /// Set by the sign-in day check when the calendar reached its last day unclaimed.
    bool buqianNeeded = false;

  private:
    bool leaving_ = false;
    void leaveFor(engine::Scene* next);
};
