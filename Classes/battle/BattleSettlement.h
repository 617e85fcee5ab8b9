// The end of a battle: the game-over menu, the settlement that banks the carrots, adds the
// experience and counts the final score, then one level-up panel per level gained and one
// new-monster panel per handbook entry; the settlement's OK goes back to the hub. The battle
// owns one; its panels open over the battle's layer.
#pragma once

#include <vector>

#include "app/PanelHost.h"

class GameLayer;
class GameOverMenuUI;
class GameJieSuan;
class GameUserLvUp;
class GameDefeatNewEnemyUI;
class EnemyTujianUI;
class EnemyNofityUI;
class TaskViewUI;

class BattleSettlement {
  private:
    GameLayer& battle_;
    engine::Node* host_;  // the battle's layer, which the panel slots below open over

  public:
    BattleSettlement(GameLayer& battle, engine::Node& host) : battle_(battle), host_(&host) {}
    BattleSettlement(const BattleSettlement&) = delete;
    BattleSettlement& operator=(const BattleSettlement&) = delete;

    /// The follow-up panels go on with the next one when they close.
    void link();
    /// The clearing bonuses of the monsters felled in this battle.
    int jiesuanEmax() const;
    /// The level bonus of the battle score at the player's level.
    int jiesuanLvp() const;
    void initGameMenuView();
    void initJiesuanView();
    void JiesuanViewBack();
    void removeJiesuanView();
    /// Carrot coins, experience and levels of the settlement, once, whenever it comes first:
    /// when the panel is in or when OK is pressed.
    void bankSettlement();
    /// The rewards of the level-up and new-monster panels not yet taken, without the panels.
    void grantUnshownRewards();
    /// The level-up panel for the oldest of the `n` levels still to show.
    void initUserLvUpView(int n);
    void removeUserLvUpView();
    /// The new-monster panel for the oldest of the `n` monsters still to show.
    void initNewEnemyView(int n);
    void removeNewEnemyView();
    /// The settlement's handbook (z-order 20) and a monster card from it (kind 1: the battle's).
    void initEkaSubUI();
    void TinitEkaSubUI(int index, int kind);
    /// The daily task's panel over the settlement (code 1: its help button), one at a time /
    /// its close.
    void initTaskView(int code);
    void removeTaskViewBack();

    // The panels, for whoever looks at what is open (the bot, tests).
    panels::PanelSlot<GameOverMenuUI> pGameOverMenu{
        host_, {.file = "UITY2.ccbi", .className = "GameOverMenuUI", .zOrder = 20}};
    panels::PanelSlot<GameJieSuan> pGameJieSuan{host_,
                                                {.file = "UIjiesuan.ccbi",
                                                 .className = "GameJieSuan",
                                                 .zOrder = 20,
                                                 .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GameUserLvUp> pGameUserLvUp{host_,
                                                  {.file = "UIjueseshengji.ccbi",
                                                   .className = "GameUserLvUp",
                                                   .zOrder = 20,
                                                   .tag = 20,
                                                   .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GameDefeatNewEnemyUI> pGameDefeatNewEnemy{
        host_,
        {.file = "UIjibaixingw.ccbi",
         .className = "GameDefeatNewEnemyUI",
         .zOrder = 20,
         .tag = 20,
         .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<EnemyTujianUI> pEnemyTujianUI{host_,
                                                    {.file = "TUJIAN.ccbi",
                                                     .className = "EnemyTujianUI",
                                                     .zOrder = 20,
                                                     .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<EnemyNofityUI> pEnemyNofityUI{host_,
                                                    {.file = "TUJIANgw.ccbi",
                                                     .className = "EnemyNofityUI",
                                                     .zOrder = 20,
                                                     .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<TaskViewUI> pTaskViewUI{host_,
                                              {.file = "UImeirirenwu.ccbi",
                                               .className = "TaskViewUI",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};

  private:
    /// The clearing bonus of every monster of the line, in line order.
    std::vector<int> clearBonuses() const;

    int levelUps_ = 0;
    bool banked_ = false;
    int exp_ = 0;  // the experience this settlement gives
};
