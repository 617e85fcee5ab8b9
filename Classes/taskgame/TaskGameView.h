// The task game scene layer: 30 seconds on a four-colour board where every linked tile is worth
// carrots, then the specials left on the board fire, then the carrots go into the multiplier
// wheel. Implementation by concern: TaskGameView.cpp (set-up, countdown, timer's end, wheel and
// leaving), TaskGameViewGesture.cpp (the finger on the board and the carrots),
// TaskGameViewPanels.cpp (its dialogs).
#pragma once

#include <memory>
#include <vector>

#include "app/PanelHost.h"
#include "board/BoardListener.h"
#include "board/GameTile.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class TaskBox;
class GameBoxLayerUI;
class GameTaskMenuUI;
class GamePause;
class GameOverMenuUI;
class JieshuView;
class ShopZuanshiUI;
class TaskZPView;

class TaskGameView : public engine::Layer, public BoardListener {
  public:
    ENGINE_CREATE_FUNC(TaskGameView)
    /// A new scene holding a new task game.
    static engine::Scene* scene();
    /// The live task game, null when none.
    static TaskGameView*& TaskGameViewInstance;
    TaskGameView();
    ~TaskGameView() override;
    bool init() override;
    /// Also starts the initial fill and the countdown (`setnumber`) once the scene is in.
    void onEnter() override;
    void onExit() override;

    // ---- Development start (zorb --task-game) ----
    /// Asks the next launch to go straight into a task game instead of the start scene.
    static void requestDevTaskGame(bool on = true);
    static bool devTaskGameRequested();
    /// Loads the save (creating it as a first run does) and returns a task game scene; null
    /// when the save cannot be opened. Consumes the request.
    static engine::Scene* startDevTaskGame();

    // ---- Start and end (TaskGameView.cpp) ----
    void setnumber();
    void ShowGoGame();
    void setGoGameNumber();
    /// The clock reached 0: the notice and the closing detonation, or the wheel.
    void timeIsUp();
    /// The closing detonation fires the next special left (the wheel when none is).
    void shiyong();
    /// 0.4 s after a refill of the closing detonation: `shiyong`.
    void Timeshiyong();
    /// Opens the wheel and the game-over menu; the daily task ends here.
    void initTaskZPView();
    /// Ends the daily task: `TaskID` -1, stored.
    void setDate();
    /// Leaves for the hub from the pause panel.
    void gotoPropsMenu();
    /// Leaves for the hub from the wheel.
    void removeViewAndToMenu();
    TaskBox* box() const { return taskBox; }

    int gameState = 0;  // 1..4 countdown steps, 5 = play, -1 = time is up
    engine::Sprite* countdownSprite = nullptr;
    engine::Size winSize;
    bool leaving = false;
    bool wheelOpened = false;
    bool detonating = false;  // the closing detonation runs
    GameBoxLayerUI* pBoxLayer = nullptr;
    TaskBox* taskBox = nullptr;
    GameTaskMenuUI* pMenu = nullptr;

    // ---- The finger and the carrots (TaskGameViewGesture.cpp) ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override { onTouchEnded(touch); }
    void addLineSprite(GameTile* from, GameTile* to);
    /// The carrot over a tile that joins the link.
    void addRewardSprite(GameTile* tile);
    /// A carrot has landed on the counter: credits it and takes it away.
    void removeReward(engine::Node* sprite, int tag);
    /// Where a cell's centre lies on this layer.
    engine::Vec2 cellOnLayer(int x, int y) const;

    engine::RefPtr<GameTile> selectedTile;
    engine::Sprite* startMarker = nullptr;
    engine::Sprite* fingerMarker = nullptr;
    std::vector<engine::Sprite*> lineSprites;
    std::vector<engine::Sprite*> dotSprites;
    std::vector<engine::Sprite*> rewardSprites;
    int carrotsInFlight = 0;
    bool finalSeconds = false;
    bool specialBurst = false;
    engine::Rect boardRect{0, 0, 320, 330};
    engine::Vec2 carrotTarget{40, 450};

    // BoardListener
    void clearingApplied(const ClearStep& step) override;
    void refillDue() override;
    void refillLanded() override;
    void nothingLeftToFire() override;

    // ---- Dialogs (TaskGameViewPanels.cpp) ----
    /// The pause button: the pause panel of the task kind; false when play is not running.
    bool pressPause();
    void initGamePauseUI();
    void GamePauseBack();
    void removeActionGamePauseUI();
    void removeGamePauseUI();
    /// Opens the notice (z-order 20) that the specials left on the board now fire.
    void TishiUI(int kind = 0);
    void tishiBack();
    void removeActionTishi();
    void removeTishi();
    /// 2.2 s after the notice: it goes and the first special fires.
    void Tremovetishi();
    /// The diamond shop over the wheel (origin 2).
    void initShopZuanshi();
    void removeActionShopZuanshi();
    void removeShopZuanshi();
    /// The back key closes the topmost panel that has a close button, else pauses; during the
    /// countdown it leads home.
    void keyBackClicked() override;

    panels::PanelSlot<GamePause> pGamePause{this,
                                            {.file = "UIzanting.ccbi",
                                             .className = "GamePause",
                                             .zOrder = 20,
                                             .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<JieshuView> pJieshuView{this,
                                              {.file = "",
                                               .className = "JieshuView",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<TaskZPView> pTaskZPView{
        this, {.file = "UIZHUANPAN.ccbi", .className = "TaskZPView", .zOrder = 20}};
    panels::PanelSlot<GameOverMenuUI> pGameOverMenu{
        this, {.file = "UITY2.ccbi", .className = "GameOverMenuUI", .zOrder = 21}};
    panels::PanelSlot<ShopZuanshiUI> pShopZuanshiUI{this,
                                                    {.file = "UICZshopzs.ccbi",
                                                     .className = "ShopZuanshiUI",
                                                     .zOrder = 22,
                                                     .close = panels::CloseStyle::RiseThenDrop}};

  private:
    bool fingerDown(const engine::Vec2& p);
    void releaseLink(bool accepted);
    void registerReport();
    void leaveFor();
};
