// Battle set-up and flow: the scene, its panels, the start of play and the report sections.
#include "battle/GameLayer.h"

#include <algorithm>

#include "app/DirectStart.h"
#include "app/GameServices.h"
#include "app/GameState.h"
#include "app/PanelHost.h"
#include "battle/GameBackgroundUI.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/LinkTrail.h"
#include "battle/SceneArt.h"
#include "battle/StartCountdown.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/SpriteFrameCache.h"
#include "friends/FriendToBeat.h"
#include "roster/PetTeam.h"

using namespace engine;

// Sets up a battle and carries it to the start of play. `scene` creates the layer, whose `init`
// resets the shared battle fields in `UserContent`, packs the team and builds the panels, then
// leaves for the hub, plays the fusion animation or goes on to the pre-battle offer. `setnumber`
// comes later: it puts the props on the board, fills it and starts the countdown, which
// `ShowGoGame` and `setGoGameNumber` pass between them until `gameState` is 5. The live battle's
// pointer sits in `GameState`, where the report sections look it up each time.
GameLayer*& GameLayer::GameLayerInstance = GameState::current.battle;

namespace {

bool& devBattle = GameState::current.devBattleRequested;

// The outer array runs over x, so the value for column 2, row 5 is at [2][5] of the result.
Json::Value grid(const std::function<int(const GameTile&)>& field) {
    Json::Value columns(Json::arrayValue);
    for (int x = 0; x < GameBox::kColumns; ++x) {
        Json::Value column(Json::arrayValue);
        for (int y = 0; y < GameBox::kRows; ++y)
            column.append(field(*GameBox::objectAtXandY(x, y)));
        columns.append(column);
    }
    return columns;
}

}  // namespace

GameLayer::GameLayer() { GameLayerInstance = this; }

// When a newer battle has already taken the instance pointer, the pointer and the report sections
// are its own, so a late destruction of the old layer must leave both alone.
GameLayer::~GameLayer() {
    if (GameLayerInstance != this) return;
    GameLayerInstance = nullptr;
    // These names repeat the ones in `registerReport`; a section added there needs its name here
    // too.
    for (const char* section : {"board", "props", "locked", "link"})
        unregisterReportSection(section);
}

// When `create` gives no layer, the caller still gets a scene, only an empty one.
Scene* GameLayer::scene() {
    Scene* s = Scene::create();
    if (GameLayer* layer = GameLayer::create()) s->addChild(layer);
    return s;
}

bool GameLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);  // the back key pauses the battle
    UserContent* uc = UserContent::usercontent();
    GameLayerInstance = this;
    uc->initBackVideo(1);
    // `UserContent` outlives the battle, so whatever the last one left in these fields has to go
    // before the scene is built.
    uc->battleHalted = false;
    uc->comboCount = -1;
    uc->battleScore = 0;
    // The energy bar starts empty every battle, so nothing it asked for may carry over.
    uc->energyBombPending = false;
    uc->energyBarRaised = false;
    boardRect = Rect(0, 0, 320, 330);
    tileAttack = uc->tileAttack;

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* sheet : {"zhandou", "SuperPet", "SuperPet1"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist");
    SceneArt::addLooseFrame("particleTexture.png", 64, 64);
    SceneArt::addLooseFrame("zidanlizi222.png", 64, 64);  // the bullets' trail
    winSize = Director::getInstance()->getWinSize();

    const int slots[3] = {uc->Prt0ID, uc->Prt1ID, uc->Prt2ID};
    int filled = 0;
    // Owned pets move to the front in slot order: slots 0, 12, 7 with both pets owned give {12, 7,
    // -1}.
    petTeam = {-1, -1, -1};
    // A slot naming a pet the player does not own (a damaged save) is an empty slot.
    for (int id : slots)
        if (id > 0 && PetTeam::owns(id)) petTeam[filled++] = id;
    // Copied into the layer, so a later change of the static flag does not alter where this battle
    // came from.
    fromHub = hubBattleStarting;
    // Decided before `initGameScene`, which adds the pets.
    fusedBattle = uc->fusionOn && uc->Teaching >= 7 && !uc->teachReplay && !isTeachBattle();

    initGameScene();
    registerReport();
    registerFlowReport();
    if (leavesWithoutTeam())
        leaveWithoutTeam();  // nothing of the battle is spent
    else if (fusedBattle)
        showHetiAction();  // the offer follows the fusion animation
    else
        initGameData();
    return true;
}

void GameLayer::onEnter() {
    Layer::onEnter();
    SceneArt::addAnimation("baozha", "ZDDHxiaoshi%d.png", 0, 7);
    SceneArt::addAnimation("aida", "donghua%d.png", 9, 11);
    scheduleUpdate();
}

void GameLayer::onExit() {
    unscheduleUpdate();
    if (startMarker) startMarker->setVisible(false);
    if (fingerMarker) fingerMarker->setVisible(false);
    Layer::onExit();
}

void GameLayer::initGameScene() {
    LayoutPanel* bg =
        panels::loadPanel(this, "beijing0.ccbi", "GameBackgroundUI", loaderFor<GameBackgroundUI>());
    // A layout that fails to load or has another class leaves `pBackground` null, and the battle
    // goes on without a background.
    if ((pBackground = dynamic_cast<GameBackgroundUI*>(bg))) addChild(pBackground, 0);

    LayoutPanel* board =
        panels::loadPanel(this, "beijingkuai.ccbi", "GameBoxLayerUI", loaderFor<GameBoxLayerUI>());
    pBoxLayer = dynamic_cast<GameBoxLayerUI*>(board);
    if (!pBoxLayer) {
        // Without the layout the battle still has a board, drawn without its cells.
        pBoxLayer = GameBoxLayerUI::create();
        pBoxLayer->setContentSize(Size(320, 330));
    }
    addChild(pBoxLayer, 1);
    pBoxLayer->initView(this);
    gameBox = pBoxLayer->box();

    LinkTrail::addMarkers(*this, 10, startMarker, fingerMarker);
    // The display has to exist before `linkCombat`, which takes the stand points and head icons
    // from it; the fighters are added after both.
    addGameMenuUI();
    addLianjiNumber();
    linkCombat();
    linkSettlement();
    linkCapture();
    addMyPet();
    addEPet();

    popup_.create();

    setTouchPriority(-1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void GameLayer::setnumber() {
    UserContent* uc = UserContent::usercontent();
    if (!gameBox) return;
    GameBox& b = *gameBox;
    // The chosen props become concrete drops and flags, with `roll` supplying the chance. They are
    // copied to the board before `check` does the initial fill.
    const BattleRules::BoardProps plan =
        BattleRules::planBoardProps(uc->battleProps, GameServices::roll);
    b.dropSuperBomb = plan.dropSuperBomb;
    b.dropColourBomb = plan.dropColourBomb;
    b.dropHpPotion = plan.dropHpPotion;
    b.dropShield = plan.dropShield;
    b.sprint = plan.sprint;
    b.dropElement = plan.dropElement;
    b.brush = plan.brush;
    b.shieldAtCheck = plan.shieldAtCheck;
    b.sprintAtCheck = plan.sprintAtCheck;
    b.elementAtCheck = plan.elementAtCheck;
    b.hpPotionAtCheck = plan.hpPotionAtCheck;
    // Cleared only once the plan has read them, so the props are spent on this battle and do not
    // carry into the next.
    uc->battleProps.fill(false);

    b.check();  // the initial fill
    FriendToBeat::startBattle(this);
    bringFightersIn();
    // Scheduled ahead of the branches below, so the tutorial battles get these entrance effects as
    // well.
    scheduleOnce(
        [this](float) {
            pointAction();
            pointAction1();
        },
        0.3f, "pointAction");

    if (isTeachBattle()) {
        startTeachBattle();  // the tutorial starts its own view instead of the countdown
        return;
    }
    if (uc->teachMode == kTeachPropsStage) {
        startCaptureLesson();  // the stage's guide starts play when its lesson is done
        return;
    }
    startMeleeTimers();
    ShowGoGame();
    idleSeconds = 0;
    startHintTimer();
}

// Shows steps 0 to 3 while `gameState` moves on to 1 to 4, since `showStep` receives the value
// from before the increment. Calls in any other state do nothing, so running the countdown again
// needs `gameState` back in that range.
void GameLayer::ShowGoGame() {
    if (gameState < 0 || gameState > 3) return;
    StartCountdown::showStep(*this, countdownSprite, gameState++, winSize,
                             [this] { setGoGameNumber(); });
}

// Runs after each picture. States 1 to 3 wait out the gap and show the next one; state 4 means the
// fourth picture is done. `gameState` becomes 5 before `playBegins`, so code called from there
// already sees a battle in play.
void GameLayer::setGoGameNumber() {
    if (gameState == 4) {
        StartCountdown::finish(countdownSprite);
        gameState = 5;
        FriendToBeat::countdownEnded(this);
        playBegins();
        return;
    }
    StartCountdown::afterGap(*this, [this] { ShowGoGame(); });
}

// True for mode 1 alone. The props stage, mode 5, answers false, which is why `setnumber` tests
// for it separately.
bool GameLayer::isTeachBattle() const { return UserContent::usercontent()->teachMode == 1; }

void GameLayer::registerReport() {
    // The sections read the live battle when the report is written, whichever battle it is.
    registerReportSection("board", [] { return grid([](const GameTile& t) { return t.value; }); });
    registerReportSection("props",
                          [] { return grid([](const GameTile& t) { return t.propsType; }); });
    registerReportSection("locked", [] {
        GameLayer* l = GameLayerInstance;
        // With no battle or no board the answer is true: there is nothing a finger could link.
        return Json::Value(l && l->gameBox ? l->gameBox->isLocked() : true);
    });
    registerReportSection("link", [] {
        Json::Value out(Json::arrayValue);
        GameLayer* l = GameLayerInstance;
        if (!l || !l->gameBox) return out;
        for (const auto& cell : l->gameBox->removalCells()) {
            Json::Value pair(Json::arrayValue);
            pair.append(cell[0]);
            pair.append(cell[1]);
            out.append(pair);
        }
        return out;
    });
}

// ---- zorb --battle ------------------------------------------------------------------------

void GameLayer::requestDevBattle(bool on) { devBattle = on; }

bool GameLayer::devBattleRequested() { return devBattle; }

Scene* GameLayer::startDevBattle() {
    // Cleared before the save is loaded, so a failed load uses up the request as well.
    devBattle = false;
    // The sheets the start scene would have loaded and the battle draws from.
    if (!DirectStart::loadSave("battle", {"PetHeadImage", "zidan", "ccbResources/UItongyong",
                                          "ccbResources/UIDJshop", "shequtouxiang110"}))
        return nullptr;
    return scene();
}
