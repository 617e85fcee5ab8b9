// The battle's phases around the board: the offer before the battle, the start of play, pause
// and resume, the defeat of the team with its notices and the revive, the hand-over to the
// settlement, the new-best panel and the way back to the hub.
#include <algorithm>

#include "app/GameServices.h"
#include "app/GameState.h"
#include "app/Network.h"
#include "app/PanelHost.h"
#include "app/Scenes.h"
#include "battle/BattleRules.h"
#include "battle/GameBackgroundUI.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GameMaxNumber.h"
#include "battle/GamePause.h"
#include "battle/GamePropsNotify.h"
#include "battle/MoLayer.h"
#include "board/GameBox.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"

using namespace engine;

int& GameLayer::scoreAll = GameState::current.scoreAll;

// ---- Before the battle ------------------------------------------------------------------------

void GameLayer::initGameData() {
    UserContent* uc = UserContent::usercontent();
    if (isTeachBattle()) {
        setnumber();  // the tutorial offers nothing before its board
        return;
    }
    Settings* s = services().settings;
    const int progress = std::min(uc->tujian, 10);
    if (progress > 5 && !(s && s->getBool(settingkeys::chongci_jiaoxue, false)) &&
        !BattleRules::propChosen(uc->battleProps, 4)) {
        initGamePropsNotifyUI(5);
        if (pGamePropsNotify) {
            if (s) {
                s->setBool(settingkeys::chongci_jiaoxue, true);
                s->flush();
            }
            return;
        }
    }
    const int r = GameServices::roll(4);
    const bool taught = uc->Teaching > 6 && !uc->teachReplay;
    if (r == 0 && taught && uc->Diamond >= 40 && !isTeachBattle()) {
        const int kind = BattleRules::pickOfferedProp(uc->battleProps, GameServices::roll);
        if (kind >= 0) {
            initGamePropsNotifyUI(kind);
            if (pGamePropsNotify) return;
        }
    } else if (r == 1 && taught) {
        initGameBZ([this] { setnumber(); });
        return;
    }
    setnumber();
}

void GameLayer::initGamePropsNotifyUI(int kind) {
    if (pGamePropsNotify) return;
    pGamePropsNotify.setup.file = GamePropsNotify::fileForKind(kind);
    pGamePropsNotify.open([this, kind](GamePropsNotify* p) {
        p->initView(kind);
        p->onDone = [this] {
            removeActionGamePropsNotifyUI();
            setnumber();
        };
        p->onNeedDiamonds = [this](int) { openDiamondShop(); };
    });
}

void GameLayer::GamePropsNotifyBack() { pGamePropsNotify.back(); }

void GameLayer::removeActionGamePropsNotifyUI() { pGamePropsNotify.close(); }

void GameLayer::removeGamePropsNotifyUI() { pGamePropsNotify.remove(); }

// ---- Play begins -------------------------------------------------------------------------------

void GameLayer::playBegins() {
    UserContent* uc = UserContent::usercontent();
    if (uc->battleHalted) {
        // The countdown after a revive: the battle's timers start where the defeat stopped them.
        revivedOnce = true;
        uc->battleHalted = false;
        GameReFunction();
        return;
    }
    if (gameBox && gameBox->sprint && !sprintRunning) {
        sprintRunning = true;
        beginDashOverlay();
        startDash();
    }
}

// ---- Pause and resume ---------------------------------------------------------------------------

bool GameLayer::pressPause() {
    UserContent* uc = UserContent::usercontent();
    // The capture lesson's guide holds the fight itself; a pause panel under it could not be
    // reached.
    if (gameState != 5 || isTeachBattle() || teachAtCaptureStep() || leaving || pGamePause)
        return false;
    // A capture or an offer already holds the battle, and once it is halted there is nothing
    // left to pause; a pause panel over them would resume the timers when it closes.
    if (uc->battlePaused || uc->battleHalted) return false;
    uc->battlePaused = true;
    GamePauseFunction();
    initGamePauseUI();
    return true;
}

void GameLayer::keyBackClicked() {
    GamePause* pause = pGamePause;
    if (!pause) {
        pressPause();
        return;
    }
    // The second press is the continue button.
    if (!pause->isClosing() && pause->onContinue) {
        std::function<void()> resume = std::move(pause->onContinue);
        pause->onContinue = nullptr;
        pause->onLeave = nullptr;
        resume();
    }
}

void GameLayer::GamePauseFunction() {
    deadCheckOn = false;
    pauseFight();
    combo_.pause();
}

void GameLayer::GameReFunction() {
    deadCheckOn = true;
    resumeFight();
    combo_.resume();
}

void GameLayer::initGamePauseUI() {
    GamePause::openIn(
        pGamePause, 0, [this] { GameReFunction(); }, [this] { gotoPropsMenu(); });
}

void GameLayer::GamePauseBack() { pGamePause.back(); }

void GameLayer::removeActionGamePauseUI() { pGamePause.close(); }

void GameLayer::removeGamePauseUI() { pGamePause.remove(); }

// ---- Defeat of the team -------------------------------------------------------------------------

void GameLayer::setGameOverDate() {
    // A special's effect still firing finishes first; the fight calls again when it is done.
    if (specialTapped) return;
    if (endNoticeKind != -1 || leaving) return;  // this defeat is already being shown
    UserContent* uc = UserContent::usercontent();
    // A charge under way when the pause came can still fell the last pet. The pause panel
    // takes every touch, so left open it would hold the defeat's panels under it.
    if (pGamePause) {
        uc->battlePaused = false;
        removeActionGamePauseUI();
    }
    uc->battleHalted = true;
    gameState = 0;
    GamePauseFunction();
    GameIshaveProps();
}

void GameLayer::GameIshaveProps() {
    combo_.endSuperModeNow();
    showEndNotice(1);
}

void GameLayer::showEndNotice(int kind) {
    endNoticeKind = kind;
    stopHintTimer();
    removeHint();
    TishiUI(kind);
    scheduleOnce([this](float) { Tremovetishi(); }, 2.4f, "Tremovetishi");
}

void GameLayer::Tremovetishi() {
    removeTishi();
    if (endNoticeKind == 1 && !revivedOnce) {
        initGameOverTime();
        return;
    }
    if (endNoticeKind == 1) {
        // No second revive. The prop notice only makes sense with a special left to fire.
        reviveDeclined();
        return;
    }
    if (!gameBox) return;
    gameBox->autoDetonate = true;
    if (!gameBox->ShiyongProps()) Timejiesuan();
}

void GameLayer::reviveDeclined() {
    if (gameBox && gameBox->isHaveProps()) {
        showEndNotice(0);
        return;
    }
    scheduleOnce([this](float) { jiesuanF(); }, 0.5f, "jiesuanF");
}

void GameLayer::GameTime() {
    endNoticeKind = -1;
    reviveFrontPet();
    gameState = 0;
    ShowGoGame();
    idleSeconds = 0;
    startHintTimer();
}

// ---- Settlement
// -----------------------------------------------------------------------------------

void GameLayer::Timejiesuan() {
    scheduleOnce([this](float) { jiesuanF(); }, 2.0f, "jiesuanF");
}

void GameLayer::jiesuanF() {
    if (leaving) return;
    panels::removePanel(pGameMenuUI);
    initGameMenuView();
    setShowView();
}

void GameLayer::setShowView() {
    setTempScores();  // a popup still growing owes its score to this total
    UserContent* uc = UserContent::usercontent();
    scoreAll = BattleRules::addScore(uc->battleScore, jiesuanEmax() + jiesuanLvp());
    // Without a friend's pet in this battle there is no friend to credit.
    const bool credited = fusedBattle && uc->fusionFriendUid > 0;
    const int friendUid = credited ? uc->fusionFriendUid : -1;
    const int friendExp = credited ? uc->fusionExp : 0;
    // Offline the sync fails at once and waits, with the settings below, for the next init.
    network::syncScore(scoreAll, friendUid, friendExp);
    if (Settings* s = services().settings;
        s && scoreAll > s->getInt(settingkeys::uploading_score, 0)) {
        // Kept until the server has it, so a result made offline still goes up later.
        s->setInt(settingkeys::uploading_score, scoreAll);
        s->setInt(settingkeys::uploading_friendUid, friendUid);
        s->setInt(settingkeys::uploading_exp, friendExp);
        s->flush();
    }
    if (scoreAll > uc->GameBigNumber)
        initMaxNumberView();
    else
        initJiesuanView();
}

void GameLayer::initMaxNumberView() {
    pGameMaxNumber.open(
        [this](GameMaxNumber* p) {
            p->initView(scoreAll);
            p->onShare = [this] { initShare(0, 0); };
            p->onOK = [this] {
                removeActionMaxNumberView();
                initJiesuanView();
            };
        },
        [this] { MaxNumberViewBack(); });
}

void GameLayer::MaxNumberViewBack() {
    GameMaxNumber* panel = pGameMaxNumber;
    if (!panel || panel->isClosing()) return;
    pGameMaxNumber.back();
    panel->scheduleOnce([panel](float) { panel->playFanfare(); }, 0.2f, "playFanfare");
}

void GameLayer::removeActionMaxNumberView() { pGameMaxNumber.close(); }

void GameLayer::removeMaxNumberView() { pGameMaxNumber.remove(); }

// ---- Leaving
// ----------------------------------------------------------------------------------------

void GameLayer::gotoPropsMenu() {
    if (leaving) return;
    leaving = true;
    UserContent* uc = UserContent::usercontent();
    uc->battlePaused = false;
    uc->battleCarrots = 0;
    unscheduleUpdate();
    unscheduleAllSelectors();
    for (int tag : {1233, 1234, 1235}) removeChildByTag(tag);  // a super attack's effects
    removeAllFighters();
    removeMoLayerUI();
    panels::removePanel(pGameMenuUI);
    if (pBoxLayer) {
        // The grid of records is shared by every board; this battle's must go with it.
        pBoxLayer->removeBoard();
        pBoxLayer->removeFromParent(true);
        pBoxLayer = nullptr;
        gameBox = nullptr;
    }
    if (pBackground) {
        pBackground->removeFromParent(true);
        pBackground = nullptr;
    }
    scenes::go(scenes::Kind::PropsMenu);
}

// ---- Report
// -----------------------------------------------------------------------------------------

void GameLayer::registerFlowReport() {
    registerReportSection("battle", [] {
        GameLayer* l = GameLayerInstance;
        if (!l) return Json::Value(Json::nullValue);
        const UserContent* uc = UserContent::usercontent();
        Json::Value b(Json::objectValue);
        b["gameState"] = l->gameState;
        b["battleScore"] = uc->battleScore;
        b["battleCarrots"] = uc->battleCarrots;
        b["comboCount"] = uc->comboCount;
        b["chainStep"] = l->combo().strip().chainStep;
        b["superFromChain"] = l->combo().superFromChain();
        b["superFromElement"] = l->combo().superFromElement();
        b["superTicks"] = l->combo().superClock().ticks;
        b["battlePaused"] = uc->battlePaused;
        b["battleHalted"] = uc->battleHalted;
        b["revivedOnce"] = l->revivedOnce;
        b["sprintRunning"] = l->sprintRunning;
        b["energy"] = l->energyTotal;
        std::string dialog;
        const std::pair<const Node*, const char*> dialogs[] = {
            {l->pGamePause, "GamePause"},
            {l->pGamePropsNotify, "GamePropsNotify"},
            {l->pGameMaxNumber, "GameMaxNumber"},
        };
        for (auto [node, name] : dialogs)
            if (node) dialog = name;
        if (l->pGameBZView) dialog = "GameBZView";
        if (l->pJieshuView) dialog = "JieshuView";
        b["dialog"] = dialog;
        return b;
    });
}
