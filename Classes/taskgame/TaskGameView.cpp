// Task game set-up and flow: the scene, the countdown, the end of the clock, the closing
// detonation, the wheel and the way back to the hub.
#include "taskgame/TaskGameView.h"

#include "app/DirectStart.h"
#include "app/GameState.h"
#include "app/PanelHost.h"
#include "app/Scenes.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameOverMenuUI.h"
#include "battle/GamePause.h"
#include "battle/JieshuView.h"
#include "battle/LinkTrail.h"
#include "battle/SceneArt.h"
#include "battle/StartCountdown.h"
#include "board/TaskBox.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Report.h"
#include "engine/SpriteFrameCache.h"
#include "hub/ShopZuanshiUI.h"
#include "taskgame/GameTaskMenuUI.h"
#include "taskgame/TaskGameRules.h"
#include "taskgame/TaskZPView.h"

using namespace engine;

// This is a reference to the pointer kept in GameState::current, so code going through either name
// sees the same live game.
TaskGameView*& TaskGameView::TaskGameViewInstance = GameState::current.taskGame;

namespace {

bool& devTaskGame = GameState::current.devTaskGameRequested;

constexpr float kNoticeSeconds = 2.2f;
constexpr float kNextSpecialSeconds = 0.4f;

}  // namespace

TaskGameView::TaskGameView() { TaskGameViewInstance = this; }

// The constructor of a newer game may already have taken over the pointer. The old view then
// leaves the pointer and the report sections alone, because they now serve the newer game.
TaskGameView::~TaskGameView() {
    if (TaskGameViewInstance != this) return;
    TaskGameViewInstance = nullptr;
    for (const char* section : {"board", "task game"}) unregisterReportSection(section);
}

Scene* TaskGameView::scene() {
    Scene* s = Scene::create();
    if (TaskGameView* layer = TaskGameView::create()) s->addChild(layer);
    return s;
}

bool TaskGameView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);  // the back key pauses, or closes the panel on top
    UserContent* uc = UserContent::usercontent();
    TaskGameViewInstance = this;
    uc->initBackVideo(3);
    uc->battlePaused = false;
    uc->battleCarrots = 0;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("zhandou.plist");
    SceneArt::addLooseFrame("particleTexture.png", 64, 64);
    winSize = Director::getInstance()->getWinSize();

    LayoutPanel* board =
        panels::loadPanel(this, "beijingkuai.ccbi", "GameBoxLayerUI", loaderFor<GameBoxLayerUI>());
    pBoxLayer = dynamic_cast<GameBoxLayerUI*>(board);
    // A layout that gives no GameBoxLayerUI does not stop the game: a bare panel of 320 by 330,
    // the size of boardRect, takes its place, so the lines below can use pBoxLayer without a test.
    if (!pBoxLayer) {
        pBoxLayer = GameBoxLayerUI::create();
        pBoxLayer->setContentSize(Size(320, 330));
    }
    addChild(pBoxLayer, 12);
    pBoxLayer->initTaskView(this);
    taskBox = pBoxLayer->taskBox();

    // Over the board panel, which sits at z 12 here.
    LinkTrail::addMarkers(*this, 13, startMarker, fingerMarker);

    setTouchPriority(-1);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    // Registered after the board's handler, so the pause button is asked first.
    LayoutPanel* display =
        panels::loadPanel(this, "UITY3.ccbi", "GameTaskMenuUI", loaderFor<GameTaskMenuUI>());
    if ((pMenu = dynamic_cast<GameTaskMenuUI*>(display))) {
        addChild(pMenu, 11);
        pMenu->initView();
        pMenu->onPause = [this] { return pressPause(); };
        // Once this is set, each carrot of an accepted link lands with tag 5 and is worth ten, and
        // carrots added to a link use the second picture.
        pMenu->onFinalSeconds = [this] { finalSeconds = true; };
        // A clearing still under way (a super bomb's pull) has carrots to give yet.
        pMenu->carrotsFlying = [this] {
            return carrotsInFlight > 0 || (taskBox && taskBox->isLocked());
        };
        // State -1 makes onTouchBegan and pressPause refuse. A link already under the finger can
        // still be moved and released, because those handlers test only selectedTile and taskBox.
        pMenu->onClockOut = [this] { gameState = -1; };
        pMenu->onTimeUp = [this] { timeIsUp(); };
        if (pMenu->mGoldImage && pMenu->mGoldImage->getParent())
            carrotTarget = convertToNodeSpace(pMenu->mGoldImage->getParent()->convertToWorldSpace(
                pMenu->mGoldImage->getPosition()));
    }
    registerReport();
    return true;
}

void TaskGameView::onEnter() {
    Layer::onEnter();
    SceneArt::addAnimation("baozha", "ZDDHxiaoshi%d.png", 0, 7);
    // Scenes replace each other without a transition: the scene is in on the next step.
    scheduleOnce(
        [this](float) {
            // Both tests keep a repeated onEnter from filling the board twice or starting a second
            // countdown.
            if (gameState == 0 && taskBox && !taskBox->filledOnce) setnumber();
        },
        0, "setnumber");
}

void TaskGameView::onExit() {
    if (startMarker) startMarker->setVisible(false);
    if (fingerMarker) fingerMarker->setVisible(false);
    Layer::onExit();
}

// ---- Start --------------------------------------------------------------------------------

void TaskGameView::setnumber() {
    if (!taskBox) return;
    taskBox->check();  // the initial fill
    ShowGoGame();
}

// Shows the step for the current state and moves the state on, then setGoGameNumber waits a gap
// and calls back here. States 0, 1, 2 and 3 are shown in turn; the last call leaves 4, which
// setGoGameNumber turns into 5, play. The range test stops the chain if the state has become -1.
void TaskGameView::ShowGoGame() {
    if (gameState < 0 || gameState > 3) return;
    StartCountdown::showStep(*this, countdownSprite, gameState++, winSize,
                             [this] { setGoGameNumber(); });
}

void TaskGameView::setGoGameNumber() {
    if (gameState == 4) {
        StartCountdown::finish(countdownSprite);
        gameState = 5;
        // The clock starts together with state 5, so no playing time is lost to the countdown.
        if (pMenu) pMenu->startClock();
        return;
    }
    StartCountdown::afterGap(*this, [this] { ShowGoGame(); });
}

// ---- End of the clock and the closing detonation ------------------------------------------

void TaskGameView::timeIsUp() {
    gameState = -1;
    // The flags make a repeated call harmless: the closing detonation starts once, and the wheel
    // is not opened over a game that is being left.
    if (leaving || wheelOpened || detonating) return;
    if (taskBox && taskBox->isHaveProps()) {
        // From here the board drives the sequence. After the notice, Tremovetishi sets
        // autoDetonate and fires the first special; each refill then leads through refillLanded
        // and Timeshiyong to the next shiyong, until nothingLeftToFire opens the wheel.
        detonating = true;
        TishiUI(0);
        scheduleOnce([this](float) { Tremovetishi(); }, kNoticeSeconds, "Tremovetishi");
    } else {
        initTaskZPView();
    }
}

void TaskGameView::shiyong() {
    if (!taskBox || leaving || wheelOpened) return;
    specialBurst = true;
    // When nothing was fired, the burst flag stays up only while carrots are still in the air;
    // removeReward lowers it when the last one lands.
    if (!taskBox->ShiyongProps()) specialBurst = carrotsInFlight > 0;
}

void TaskGameView::Timeshiyong() {
    scheduleOnce([this](float) { shiyong(); }, kNextSpecialSeconds, "shiyong");
}

void TaskGameView::refillLanded() {
    // autoDetonate is set by Tremovetishi, so refills during normal play fire nothing by
    // themselves.
    if (taskBox && taskBox->autoDetonate) Timeshiyong();
}

void TaskGameView::nothingLeftToFire() {
    // The last special's carrots are still in the air: the wheel counts them first.
    if (carrotsInFlight > 0) {
        // Looks again every 0.1 s until removeReward has brought the count to zero. Opening the
        // wheel earlier would fix its stake before the last carrots were credited.
        scheduleOnce([this](float) { nothingLeftToFire(); }, 0.1f, "waitForCarrots");
        return;
    }
    initTaskZPView();
}

// ---- The wheel ----------------------------------------------------------------------------

void TaskGameView::initTaskZPView() {
    if (wheelOpened || leaving) return;
    wheelOpened = true;
    // The total is read before the menu that keeps it is removed. Without a menu, removeReward has
    // been adding to battleCarrots instead, so that is the matching source.
    const int carrots = pMenu ? pMenu->getTypeNumber(GameTaskMenuUI::kCarrots)
                              : UserContent::usercontent()->battleCarrots;
    panels::removePanel(pMenu);
    pGameOverMenu.open([](GameOverMenuUI* p) { p->initView(); });
    pTaskZPView.open([this, carrots](TaskZPView* p) {
        p->initView(carrots);
        p->payForSpin = [this](int cost) {
            UserContent* uc = UserContent::usercontent();
            // A balance equal to the cost is enough. Returning false makes TaskZPView::spin stop
            // before it counts the spin, so the player can buy diamonds in the shop and press
            // again.
            if (uc->Diamond < cost) {
                initShopZuanshi();
                return false;
            }
            // The game-over menu counts its numbers toward the profile's by itself.
            uc->Diamond -= cost;
            uc->store(&UserContent::Diamond);
            return true;
        };
        p->onLeave = [this] { removeViewAndToMenu(); };
    });
    // The task is closed and stored as soon as the wheel opens, before any spin, so the way the
    // player leaves the wheel does not decide whether the task counts as done.
    setDate();
}

void TaskGameView::setDate() {
    UserContent* uc = UserContent::usercontent();
    uc->TaskID = -1;
    uc->store(&UserContent::TaskID);
}

// ---- Leaving ------------------------------------------------------------------------------

void TaskGameView::leaveFor() {
    leaving = true;
    UserContent* uc = UserContent::usercontent();
    uc->battlePaused = false;
    uc->battleCarrots = 0;
    // Drops the pending timers, such as the next special, the wait for carrots and the repair,
    // which would otherwise act on a board that is about to go.
    unscheduleAllSelectors();
    pTaskZPView.remove();
    pJieshuView.remove();
    pGamePause.remove();
    pShopZuanshiUI.remove();
    pGameOverMenu.remove();
    panels::removePanel(pMenu);
    if (pBoxLayer) {
        // The board is taken out before its panel. Both pointers are then cleared together, since
        // taskBox was obtained from the panel and the null tests elsewhere rely on it.
        pBoxLayer->removeBoard();
        pBoxLayer->removeFromParent(true);
        pBoxLayer = nullptr;
        taskBox = nullptr;
    }
    scenes::go(scenes::Kind::PropsMenu);
}

// TaskID is left to the caller: the pause panel calls setDate first, the back key during the
// countdown does not.
void TaskGameView::gotoPropsMenu() {
    if (leaving) return;
    leaveFor();
}

void TaskGameView::removeViewAndToMenu() {
    if (leaving) return;
    leaveFor();
}

// ---- Report -------------------------------------------------------------------------------

void TaskGameView::registerReport() {
    registerReportSection("board", [] {
        Json::Value columns(Json::arrayValue);
        TaskGameView* g = TaskGameViewInstance;
        if (!g || !g->taskBox) return columns;
        // The outer index is x and the inner one y, the same order as the arguments of
        // objectAtXandY.
        for (int x = 0; x < 6; ++x) {
            Json::Value column(Json::arrayValue);
            for (int y = 0; y < 6; ++y) column.append(g->taskBox->objectAtXandY(x, y)->value);
            columns.append(column);
        }
        return columns;
    });
    registerReportSection("task game", [] {
        Json::Value out(Json::objectValue);
        TaskGameView* g = TaskGameViewInstance;
        if (!g) return out;
        out["gameState"] = g->gameState;
        out["timeLeft"] = g->pMenu ? g->pMenu->timeLeft : 0;
        // The menu goes when the wheel opens; from then on the wheel's base, the total it was
        // opened with, stands in for the counter. The level bonus is not part of it.
        out["carrots"] = g->pMenu         ? g->pMenu->carrotTotal
                         : g->pTaskZPView ? g->pTaskZPView->base
                                          : 0;
        out["carrotsInFlight"] = g->carrotsInFlight;
        out["finalSeconds"] = g->finalSeconds;
        out["locked"] = g->taskBox ? g->taskBox->isLocked() : true;
        int specials = 0;
        if (g->taskBox)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    const int v = g->taskBox->objectAtXandY(x, y)->value;
                    specials += v == TileKind::LineBomb || v == TileKind::SuperBomb;
                }
        out["specialsLeft"] = specials;
        out["wheelOpen"] = g->pTaskZPView.get() != nullptr;
        if (TaskZPView* w = g->pTaskZPView) {
            out["wheelStake"] = w->wheelStake;
            out["spins"] = w->spins;
            // Stays a JSON null until the first spin has been settled.
            out["lastMultiplier"] = w->lastResult ? Json::Value(*w->lastResult) : Json::Value();
        }
        return out;
    });
}

// ---- zorb --task-game ---------------------------------------------------------------------

void TaskGameView::requestDevTaskGame(bool on) { devTaskGame = on; }

bool TaskGameView::devTaskGameRequested() { return devTaskGame; }

Scene* TaskGameView::startDevTaskGame() {
    // The request is used up even if the save then fails to load, so a failed start is not tried
    // again by itself.
    devTaskGame = false;
    if (!DirectStart::loadSave("task game", {"PetHeadImage", "PetIDNumber0", "PetIDNumber1",
                                             "ccbResources/UItongyong", "ccbResources/RENWU"}))
        return nullptr;
    return scene();
}
