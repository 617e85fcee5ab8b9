// The hub scene layer: start panel, shops, sign-in, pets and tasks live here.
#pragma once

#include <functional>
#include <string>

#include "app/PanelHost.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
}
class setViewUI;
class AboutView;
class HelpView;
class TishiNotify;
class TileNoUpNotify;
class PropsMenuUI;
class StartMenuUI;
class PropsMainMenuUI;
class UIPropsShopNotify;
class TileYesUpNotify;
class TilibuzhuNotify;
class ShopZuanshiUI;
class ShopTiliUI;
class ShopLuoboUI;
class ShopNotify;
class PrtShopMenuUI;
class EnemyTujianUI;
class PrtCallViewUI;
class PrtShopMenuCallSubUI;
class EnemyNofityUI;
class PrtCWGH;
class PrtZHUI;
class PrtGHXuanzeUI;
class ChoujiangView;
class NewPacksUI;
class PlayerGuide;
class TaskViewUI;
class MenuQiandao;
class BQPetView;
class TaskComplete;
class ChoujiangView;
class NewPacksUI;
class PersonView;
class PlayerGuide;
class UIAddFriend;
class HetiView;
class UIFreeJifenqiang;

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

    // ---- Panels: each kind is one slot (the layout, z-order and tag it opens with) ----
    // PropsMenu.cpp and PropsMenuPanels.cpp give each the design's named entry points.
    panels::PanelSlot<PropsMenuUI> pPropsMenuUI{
        this, {.file = "UITY.ccbi", .className = "PropsMenuUI", .zOrder = 10}};
    panels::PanelSlot<StartMenuUI> pStartMenuUI{
        this, {.file = "PH.ccbi", .className = "StartMenuUI", .zOrder = 1}};
    panels::PanelSlot<PropsMainMenuUI> pPropsMainMenuUI{
        this, {.file = "UIDJshop.ccbi", .className = "PropsMainMenuUI", .zOrder = 5}};
    panels::PanelSlot<UIPropsShopNotify> pShopNotifyView{
        this, {.file = "UIDJshoptankuang.ccbi", .className = "UIPropsShopNotify", .zOrder = 5}};
    panels::PanelSlot<setViewUI> pSetViewUI{
        this, {.file = "UIshezhi.ccbi", .className = "setViewUI", .zOrder = 5, .tag = 5}};
    panels::PanelSlot<TilibuzhuNotify> pTilibuzhuNotify{this,
                                                        {.file = "UItilibuzu.ccbi",
                                                         .className = "TilibuzhuNotify",
                                                         .zOrder = 8,
                                                         .close = panels::CloseStyle::AtOnce}};
    panels::PanelSlot<AboutView> pAboutView{
        this, {.file = "UIguanyu.ccbi", .className = "AboutView", .zOrder = 9, .tag = 9}};
    panels::PanelSlot<HelpView> pHelpView{
        this, {.file = "UIbangzhutanchu.ccbi", .className = "HelpView", .zOrder = 9, .tag = 9}};
    panels::PanelSlot<TishiNotify> pTishiNotify{
        this, {.file = "UITishiNotify.ccbi", .className = "TishiNotify", .zOrder = 9}};
    panels::PanelSlot<TileNoUpNotify> pTileNoUpNotify{
        this,
        {.file = "UIshengjibuzu.ccbi", .className = "TileNoUpNotify", .zOrder = 10, .tag = 10}};
    panels::PanelSlot<TileYesUpNotify> pTileUpYes{this,
                                                  {.file = "UIshengjichenggong.ccbi",
                                                   .className = "TileYesUpNotify",
                                                   .zOrder = 10,
                                                   .tag = 10}};
    // The pet roster.
    panels::PanelSlot<PrtShopMenuUI> pPrtShopMenuUI{
        this,
        {.file = "UICWshop.ccbi", .className = "PrtShopMenuUI", .zOrder = 6, .slideIn = 0.1f}};
    panels::PanelSlot<EnemyTujianUI> pEnemyTujianUI{
        this, {.file = "TUJIAN.ccbi", .className = "EnemyTujianUI", .zOrder = 6}};
    panels::PanelSlot<PrtCallViewUI> pPrtCallViewUI{
        this, {.file = "UICWshopkq.ccbi", .className = "PrtCallViewUI", .zOrder = 7}};
    panels::PanelSlot<PrtShopMenuCallSubUI> pPrtCallSubUI{
        this, {.file = "UICWshopcw.ccbi", .className = "PrtShopMenuCallSubUI", .zOrder = 7}};
    panels::PanelSlot<EnemyNofityUI> pEnemyNofityUI{
        this, {.file = "TUJIANgw.ccbi", .className = "EnemyNofityUI", .zOrder = 7}};
    panels::PanelSlot<PrtCWGH> pPrtCWGH{
        this, {.file = "UICWshopgh.ccbi", .className = "PrtCWGH", .zOrder = 7, .tag = 7}};
    panels::PanelSlot<PrtZHUI> pPrtZHUI{
        this, {.file = "UICWshopzh.ccbi", .className = "PrtZHUI", .zOrder = 8}};
    panels::PanelSlot<PrtGHXuanzeUI> pPrtGHXuanzeUI{
        this, {.file = "UICWshopxz.ccbi", .className = "PrtGHXuanzeUI", .zOrder = 8, .tag = 8}};

    // Pet roster entry points (PropsMenuRoster.cpp).
    void addPrtShopView();
    void PrtShopViewBack();
    void removeActionPrtShopView();
    void removePrtShowView();
    void initPrtCard();
    void removeActionPrtCardView();
    void removePetCardUI();
    /// The offer to open team slot `slot` (1 or 2).
    void addPrtCallView(int slot);
    void removeActionPrtCallView();
    void removePrtCallView();
    /// Pet `index`'s detail card.
    void addPrtCallSubUI(int index);
    void PrtCallSUbUIBack();
    void removeActionPrtCallSubUI();
    void removePrtCallSubUI();
    /// Monster `index`'s card from the handbook (`kind` 0: the hub's).
    void initEkaSubUI(int index, int kind);
    void EkaSUbUIBack();
    void removeActionEkaSubUI();
    void removeEkaSubUI();
    /// The team editor for pet `index`.
    void initPrtgenghuan(int index);
    void PrtGHBack();
    void removeActionPrtGHUI();
    void removePrtgenghuan();
    /// A summon paid with carrot coins (0) or diamonds (1).
    void initPrtzhaohuan(int kind);
    void PrtZHBack();
    void removeActionPrtZHUI();
    void removePrtzhaohuan();
    /// The slot chooser for team slot `slot`.
    void initPrtxuanze(int slot);
    void PrtXZBack();
    void removeActionPrtXZUI();
    void removePrtxuanze();
    /// The team or a pet changed: every picture of the team and the pet wall redraws.
    void petsChanged();
    /// Where a roster panel needs more carrot coins: the carrot shop (the diamond shop's way
    /// in is `openDiamondShop`, below).
    void openCarrotShop() { initShopLuobo(); }

    // The lucky wheel (PropsMenuShops.cpp): over the props shop and its notice, under the
    // diamond shop it sends a player short of diamonds to.
    panels::PanelSlot<ChoujiangView> pChoujiangView{
        this, {.file = "UICJ.ccbi", .className = "ChoujiangView", .zOrder = 9, .backOpacity = 200}};
    void initCJView();
    void CJViewBack();
    void removeCJViewBack();
    void removeCJView();

    // The shops (PropsMenuShops.cpp): the diamond shop above everything, its notice under it.
    panels::PanelSlot<ShopTiliUI> pShopTiliUI{
        this, {.file = "UICZshoptl.ccbi", .className = "ShopTiliUI", .zOrder = 11}};
    panels::PanelSlot<ShopLuoboUI> pShopLuoboUI{
        this, {.file = "UICZshoplb.ccbi", .className = "ShopLuoboUI", .zOrder = 11}};
    panels::PanelSlot<ShopNotify> pShopNotify{
        this, {.file = "UICZshopNotify.ccbi", .className = "ShopNotify", .zOrder = 11}};
    panels::PanelSlot<ShopZuanshiUI> pShopZuanshiUI{
        this, {.file = "UICZshopzs.ccbi", .className = "ShopZuanshiUI", .zOrder = 12}};

    /// The diamond shop; other scenes' panels reach it with their origin (0 hub, 1 battle,
    /// 2 task game) for the hub's own purchase follow-ups.
    void openDiamondShop(int origin = 0);
    void initShopZuanshi(int origin = 0) { openDiamondShop(origin); }
    void removeActionShopZuanshi();
    void removeShopZuanshi();
    /// The stamina shop and the carrot shop.
    void initShopTili();
    void removeActionShopTili();
    void initShopLuobo();
    void removeActionShopLuobo();
    /// The diamond notice.
    void initShopNotify(int origin = 0);
    void removeActionShopNotify();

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
    /// The message box; `title` and `line`, when given, replace the layout's two lines.
    void initTishiNotify(const std::string& title = {}, const std::string& line = {});
    void TishiNotifyBack();
    void removeActionTishiNotifyUI();
    void removeTishiNotify();
    /// `kind` 1 shows the notice title instead of the upgrade one.
    void initTileUpNo(int kind = 0);
    void TileUpNoBack();
    void removeActionTileUpNoUI();
    void removeTileUpNo();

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
    /// Redraws the stamina of the start panel, the props shop and the fusion panel.
    void setTiliNumber();
    /// Starts the props shop's stamina flight towards `target` (world point).
    void ActionTili(const engine::Vec2& target);
    /// Removes the props shop and the start panel, then starts the battle.
    void removePropsMainMenuUI();
    /// Removes the start panel and the settings, then starts a battle (tutorial replay) or the
    /// task game.
    void TeachGoToGame();
    void TeachGoToTaskGame();

    // The tutorial's hub stages and the newbie pack (PropsMenuTeach.cpp).
    panels::PanelSlot<NewPacksUI> pNewPacksUI{
        this, {.file = "UIxinshoulibao.ccbi", .className = "NewPacksUI", .zOrder = 20}};
    void initNewLibaoView();
    void NewLibaoViewBack();
    void removeActionNewLibaoViewUI();
    void removeNewLibaoView();
    /// Starts the stage of `Teaching` (or stage 6, straight from the props stage's battle) at
    /// step 0 with the guide over the hub.
    void initTeachView();
    /// The props shop has opened: in the props stage the guide shows, or moves, over it.
    void jiaoxue();
    /// The summon panel has shown the summoned pet.
    void prtTeachTouch();
    /// The guide over the hub, null when none is up.
    PlayerGuide* guide() const;
    /// The registration offer at the end of the tutorial (the account's panel); while unset it
    /// is not made.
    std::function<void()> offerRegistration;

    /// Entry sequence: notices, then newbie pack / tutorial / registration / sign-in, then the
    /// daily task.
    void goingGonggao();
    void meirirenwu();
    void renwu();

    // The sign-in calendar (PropsMenuSignIn.cpp).
    /// Opens today's calendar when the server clock is known and today is unclaimed; true
    /// when it opened (its close then runs `renwu`).
    bool openSignInIfDue();
    /// The day check (starting a new calendar when one is due); true when today needs nothing.
    bool getTimeAndDay();
    /// Today's day index of the calendar.
    int getDayNumber();
    /// Clears today's claim mark, stored, when it is set.
    void setTimeisQD();
    /// The calendar for day index `day` (z-order 8); closing it runs `renwu`.
    void initNewQiandaoView(int day);
    void NewQiandaoViewBack();
    void removeActionNewQiandaoViewUI();
    void removeNewQiandaoView();
    /// The last day's pet offer (z-order 8), over the calendar.
    void initNewBuqianView();
    void buqianViewBack();
    void removeActionbuqianViewUI();
    void removebuqianView();
    panels::PanelSlot<MenuQiandao> pMenuQiandao{
        this, {.file = "UIqiandaojiemian.ccbi", .className = "MenuQiandao", .zOrder = 8}};
    panels::PanelSlot<BQPetView> pBQPetView{
        this, {.file = "UIbuqianlingchongwu.ccbi", .className = "BQPetView", .zOrder = 8}};

    // The daily task (PropsMenuTasks.cpp).
    /// The message panel (z-order 12, tag 10): code 0 today's task, a code of the notice table
    /// its line; one at a time.
    void initTaskView(int code);
    void TaskViewBack();
    void removeTaskViewBack();
    void removeTaskView();
    /// The task-unlocked panel (z-order 10); its button leaves for the task game.
    void initTaskComplete();
    void TaskCompleteBack();
    void removeTaskCompleteBack();
    /// Takes the panel away and leaves for the task game.
    void removeTaskComplete();
    panels::PanelSlot<TaskViewUI> pTaskViewUI{
        this, {.file = "UImeirirenwu.ccbi", .className = "TaskViewUI", .zOrder = 12, .tag = 10}};
    panels::PanelSlot<TaskComplete> pTaskComplete{this,
                                                  {.file = "UIRenWujiesuo.ccbi",
                                                   .className = "TaskComplete",
                                                   .zOrder = 10,
                                                   .close = panels::CloseStyle::AtOnce}};
    // The notices page and the offer walls (PropsMenuShare.cpp).
    /// Offers the notices page after a short wait, once per hand-over; the entry sequence goes
    /// on when the host reports the page closed, or after `kNoticesTimeout` without a word.
    void initGonggaoView();
    /// Game seconds the entry sequence waits for the host's word that the notices page closed.
    static constexpr float kNoticesTimeout = 30.0f;
    /// The free-diamonds panel (z-order 21, tag 21): the three offer walls.
    void initFreeJifenqiang();
    void removeFreeJifenqiang();
    panels::PanelSlot<UIFreeJifenqiang> pFreeJifenqiang{
        this,
        {.file = "UICZmianfei.ccbi", .className = "UIFreeJifenqiang", .zOrder = 21, .tag = 21}};

    // The account and the friends (PropsMenuFriends.cpp).
    /// The account panel: mode 0 the first prompt (register or log in), 1 edits the profile.
    void initPersonInfoView(int mode);
    void removePersonView();
    /// The add-friend panel.
    void initUIAddFriend();
    void removeUIAddFriend();
    panels::PanelSlot<PersonView> pPersonView{
        this, {.file = "UIgerenxinxi.ccbi", .className = "PersonView", .zOrder = 11}};
    panels::PanelSlot<UIAddFriend> pUIAddFriend{
        this, {.file = "UIjiahaoyou.ccbi", .className = "UIAddFriend", .zOrder = 10}};

    // Friend fusion before a battle (PropsMenuFusion.cpp).
    /// The start panel's start button: online and past the tutorial's sixth step the fusion
    /// panel, else the battle preparation; a fusion chosen before is dropped either way.
    void startPressed();
    /// The fusion panel (z-order 5), nothing when it is open.
    void initHetiView();
    void removeActionHetiView();
    void removeHetiView();
    panels::PanelSlot<HetiView> pHetiView{
        this, {.file = "UIhaoyouheti.ccbi", .className = "HetiView", .zOrder = 5}};

    /// The back key closes the topmost panel that has a close button.
    void keyBackClicked() override;

    engine::Sprite* pBackground = nullptr;
    engine::Size winSize;
    /// Set by the sign-in day check when the calendar reached its last day unclaimed.
    bool buqianNeeded = false;

  private:
    /// A panel's arrival or removal moves the guide to the current step's window, only at
    /// `stage` and `step`.
    void guideEvent(int stage, int step);
    void wireGuideEvents();
    /// In the captured pet's stage the pet wall opens at that pet's page.
    void showCapturedPet(PrtShopMenuUI* shop);
    bool leaving_ = false;
    void leaveFor(engine::Scene* next);
    void wireStartPanel(StartMenuUI* panel);
    void wireFriends();
};
