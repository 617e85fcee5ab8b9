// The battle scene layer (also the tutorial battle): the board panel and its background, the
// finger link over the board, the hint and the dead-board repair, and the battle's flow.
// Implementation by concern: GameLayer.cpp (set-up and flow), GameLayerGesture.cpp (touches,
// hint, dead board), GameLayerScore.cpp (score popup and carrots), GameLayerCombat.cpp (what
// the board hands to the fight).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/PanelHost.h"
#include "board/BoardListener.h"
#include "board/GameTile.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class GameBox;
class GameBackgroundUI;
class GameBoxLayerUI;
namespace engine {
class FiniteTimeAction;
class LabelAtlas;
}  // namespace engine

// Battle panels and effects (GameLayerPanels.cpp).
class GameBZView;
class JieshuView;
class TishiNotify;
class ShopZuanshiUI;

// ---- battle flow ----
#include <functional>

#include "battle/BattleRules.h"

class GameLayerMenuUI;
class GamePause;
class GamePropsNotify;
class GameMaxNumber;
class MoLayer;
// ---- end battle flow ----

// ---- settlement ----
class GameOverMenuUI;
class GameJieSuan;
class GameUserLvUp;
class GameDefeatNewEnemyUI;
class EnemyTujianUI;
class EnemyNofityUI;
class TaskViewUI;
// ---- end settlement ----

// ---- pet combat ----
#include "battle/GameBullet.h"
#include "battle/GamePet.h"

namespace Json {
class Value;
}
// ---- end pet combat ----

// ---- revive offer ----
class GameOverTime;
// ---- end revive offer ----

// ---- tutorial ----
class TeachViewUI;
// ---- end tutorial ----

// ---- skills ----
class PetSkillAnimation;
// ---- end skills ----

// ---- capture ----
class GameQiuUI;
class BuzhuoTishi;
// ---- end capture ----

class GameLayer : public engine::Layer, public BoardListener {
  public:
    ENGINE_CREATE_FUNC(GameLayer)
    /// A new scene holding a new battle.
    static engine::Scene* scene();
    /// The live battle, null when none.
    static GameLayer*& GameLayerInstance;
    GameLayer();
    ~GameLayer() override;
    bool init() override;

    // ---- Battle panels: tips, end-of-battle notice; buff effects (GameLayerPanels.cpp) ----
    /// Opens one of the five tips panels (z-order 20), picked at random; each is shown at most
    /// three times in the game's life. Touching it runs `then` and removes it. When every tip
    /// has been shown enough, nothing opens and `then` runs at once.
    void initGameBZ(std::function<void()> then = {});
    void GameBZBack();
    void removeActionGameBZ();
    void removeGameBZ();
    /// Opens the notice (z-order 20): kind 1 the team is down, kind 0 the specials left fire.
    void TishiUI(int kind);
    void tishiBack();
    void removeActionTishi();
    void removeTishi();
    /// The buff effect of a burst that has played at `point` (this layer's space): kind 1 heal
    /// (particles and the heal sound), 2 attack up, 3 defence up.
    void startTiiEffect(int kind, const engine::Vec2& point);
    // The file of each opening is the tip's or the kind's.
    panels::PanelSlot<GameBZView> pGameBZView{this,
                                              {.file = "",
                                               .className = "GameBZView",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<JieshuView> pJieshuView{this,
                                              {.file = "",
                                               .className = "JieshuView",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};
    /// The battle's message box (z-order 21, over its dialogs): why a button cannot act now.
    panels::PanelSlot<TishiNotify> pTishiNotify{this,
                                                {.file = "UITishiNotify.ccbi",
                                                 .className = "TishiNotify",
                                                 .zOrder = 21,
                                                 .close = panels::CloseStyle::SlideOut}};
    void initTishiNotify(const std::string& title, const std::string& line);
    /// The diamond shop over the battle (origin 1); the battle shows no diamond count.
    panels::PanelSlot<ShopZuanshiUI> pShopZuanshiUI{this,
                                                    {.file = "UICZshopzs.ccbi",
                                                     .className = "ShopZuanshiUI",
                                                     .zOrder = 21,
                                                     .tag = 21,
                                                     .close = panels::CloseStyle::SlideOut}};
    void openDiamondShop();
    void initShopZuanshi() { openDiamondShop(); }
    void removeActionShopZuanshi();
    void removeShopZuanshi();
    // ---- End of battle panels ----

    void onEnter() override;
    void onExit() override;

    // ---- Development start (zorb --battle) ----
    /// Asks the next launch to go straight into a battle instead of the start scene.
    static void requestDevBattle(bool on = true);
    static bool devBattleRequested();
    /// Loads the save (creating it as a first run does), keeps the tutorial out of this run and
    /// returns a battle scene; no stamina is taken. Null when the save cannot be opened. Consumes
    /// the request.
    static engine::Scene* startDevBattle();

    // ---- Set-up and flow (GameLayer.cpp) ----
    /// The panels, the link markers and the touch handler.
    void initGameScene();
    /// Battle start: the chosen props onto the board, the initial fill, the countdown.
    void setnumber();
    /// One step of the start countdown.
    void ShowGoGame();
    void setGoGameNumber();
    /// Whether this is the scripted tutorial battle.
    bool isTeachBattle() const;
    /// The board of this battle (null before set-up and after the teardown).
    GameBox* box() const { return gameBox; }

    int gameState = 0;  // 1..4 countdown steps, 5 = play
    engine::Sprite* countdownSprite = nullptr;
    bool leaving = false;
    bool deadCheckOn = true;
    std::array<int, 3> petTeam{{-1, -1, -1}};  // pet numbers of the team slots, packed to the front
    engine::Size winSize;
    int tileAttack = 1;
    GameBackgroundUI* pBackground = nullptr;
    GameBoxLayerUI* pBoxLayer = nullptr;
    GameBox* gameBox = nullptr;

    // ---- The link gesture (GameLayerGesture.cpp) ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override { onTouchEnded(touch); }
    /// Draws the joint from `from` to `to` and the dot on `to`.
    void addLineSprite(GameTile* from, GameTile* to);
    /// One tick of the hint timer.
    void TishiTile();
    /// Grows the hint group from (x, y) over same-coloured neighbours.
    void getTile(int x, int y, int value);
    /// Pulses the hint group.
    void TileSetColor();
    /// Takes the hint off the board.
    void removeHint();
    void startHintTimer();
    void stopHintTimer();
    void update(float dt) override;
    /// The once-a-second dead-board check and repair.
    void recoverDeadGame();
    /// 1 when some move exists: a tappable bomb or a group of three.
    int CouldConnectTiles();
    /// Counts the group around (x, y) into `floodCount`.
    void getNearbyTiles(int x, int y, int value);
    /// Recolours one random tile (dead board).
    void resetTile();

    engine::RefPtr<GameTile> selectedTile;
    engine::Sprite* startMarker = nullptr;
    engine::Sprite* fingerMarker = nullptr;
    std::vector<engine::Sprite*> lineSprites;
    std::vector<engine::Sprite*> dotSprites;
    engine::Rect boardRect{0, 0, 320, 330};
    bool touching = false;
    int idleSeconds = 0;
    std::vector<engine::RefPtr<GameTile>> hintTiles;
    std::vector<engine::RefPtr<engine::Sprite>> hintSprites;  // the sprites pulsing now
    int hintPicks = 0;
    int floodCount = 0;
    bool deadResolving = false;
    bool specialTapped = false;
    float deadCheckClock = 0;

    // ---- Tutorial hook points (the tutorial fills them in) ----
    /// Step 7 lets one touch through once the colour bomb has arrived.
    bool teachTouchAllowed() const { return teachTouchOpen; }
    /// Whether the tutorial lets a link start (or a special fire) at (x, y).
    bool teachAcceptsStart(int x, int y);
    /// Whether the tutorial lets the link go on to (x, y).
    bool teachAcceptsNext(int x, int y) const;
    /// The tutorial's step moves on and its view shows the new step.
    void teachAdvance();
    /// Redraws the tutorial view for the current step.
    void teachRefreshView();
    /// A clearing in steps 1 and 2 ends the highlight and the hand.
    void teachClearHighlight();
    /// Colour of new tile j of column x on the scripted board; nullopt when there is none.
    std::optional<int> teachTileColour(int x, int j) const;
    bool teachTouchOpen = false;
    int teachCorrectCells = 0;
    std::vector<engine::RefPtr<GameTile>> teachHighlightTiles;

    // ---- tutorial ----
    // GameLayerTeach.cpp: the scripted tutorial battle (the hook points above are its answers
    // to the board and the gesture), the start of play for the tutorial's later battle and the
    // way back to the hub for a battle without pets.
    /// A battle the hub starts with no pet in its team is not fought (the tutorial's first
    /// battle, started by the start scene or the settings, is).
    bool leavesWithoutTeam() const;
    /// Goes back to the hub as soon as the set-up is over.
    void leaveWithoutTeam();
    /// Play starts for the tutorial's battle of the props stage: the attack timers run, or with
    /// an empty team the battle is left for the hub.
    void StarGame();
    /// After the initial fill of a tutorial battle: play opens without a countdown, the pause
    /// button hides, every tile dims, and the text panel comes 1.0 s later.
    void startTeachBattle();
    static constexpr int kTeachPropsStage = 5;  // the tutorial stage that buys props and captures
    /// After the initial fill of the props stage's battle (tutorial mode 5): play opens without
    /// a countdown or attack timers, and the stage's guide comes 1.0 s later.
    void startCaptureLesson();
    /// The text panel ("JIAOXUE.ccbi", z 20) with the current step's text and hand; in the
    /// props stage the guide's overlay at the current step.
    void initTeachView();
    /// Puts the props stage's guide over the battle; while unset play starts at once.
    std::function<void()> showStageGuide;
    /// Dims every tile the current step does not let the finger touch.
    void TeachTilesetColor();
    /// The monster recolours (0, 5), 0.5 s later (3, 5); 0.5 s after that the lesson moves on
    /// and the energy bar's colour bomb flies onto (3, 5).
    void TeachSetPetSkill();
    /// The hand taps at `sprite`.
    void TeachMoveShou(engine::Node* sprite);
    void TeachViewRemove();
    /// A touch on the text panel: true when it moved the lesson on (steps 0, 4 and 5).
    bool teachPanelTouched();
    /// The energy bar's colour bomb has landed: the next touch may set it off.
    void teachColourBombLanded();
    /// Last step: ends the lesson when the board is still and nothing is left to fell the
    /// monster (the next monster's arrival ends it otherwise).
    void teachStuckCheck();
    /// The tutorial battle is over: the progress is saved (not on a replay), back to the hub.
    void teachFinish();
    /// The battle the hub's props shop starts.
    static engine::Scene* hubBattleScene();
    static bool& hubBattleStarting;  // the battle being built is one the hub starts
    panels::PanelSlot<TeachViewUI> pTeachView{
        this, {.file = "JIAOXUE.ccbi", .className = "TeachViewUI", .zOrder = 20}};
    bool fromHub = false;
    int teachFelledBefore = 0;  // monsters felled when the last lesson began
    // ---- end tutorial ----

    // ---- Score popup and carrots (GameLayerScore.cpp) ----
    /// Score of the current removal list.
    int setScores();
    /// The preview popup at a tile of the link.
    void ShowScores(GameTile* tile);
    /// Shows and banks the score of a special's clearing at `point`.
    void setShowFenshu(const engine::Vec2& point);
    /// An accepted link's popup grows, banks `linkScore`, then rises and fades.
    void bankLinkPopup();
    /// Banks the score the popup owes, if any (once: a second call adds nothing).
    void setTempScores();
    /// Hides the popup; a score it still owes is banked first, a preview is dropped.
    void hideScorePopup();
    /// `at` moved just enough that the popup, at `scale`, lies wholly on the screen.
    engine::Vec2 popupInside(const engine::Vec2& at, float scale) const;
    /// A carrot over a tile that joined a long link.
    void addRewardSprite(GameTile* tile);
    /// Credits and removes a carrot that has arrived.
    void removeReward(engine::Node* sprite, int tag);
    /// Advances the combo strip (every clearing but the closing detonation).
    void setBoxUI();
    /// Shows the combo count `n` (every clearing).
    void setLianjiNumber(int n);
    /// Super mode of either kind runs.
    bool isSuperMode() const { return superFromChain || superFromElement; }
    /// Energy bar stand-ins until the display is there: the number, its growth, the picture.
    int getEnergyNumber() const { return energyTotal; }
    void addEnergyNumber(int n) { energyTotal += n; }
    void setEnergyImage(float fraction) { energyFraction = fraction; }
    /// The colour bomb has left the bar: it is empty, on the display too.
    void resetEnergy();

    int linkScore = 0;
    engine::LabelAtlas* scoreLabel = nullptr;
    std::optional<int> pendingPopupScore;  // banked when its popup has grown
    std::vector<engine::Sprite*> rewardSprites;
    int rewardCount = 0;
    engine::Vec2 carrotTarget{40, 450};  // the display's carrot icon
    engine::Vec2 energyOrigin{30, 345};  // where the energy bar's colour bomb sets off
    bool superFromChain = false, superFromElement = false;
    int energyTotal = 0;
    float energyFraction = 0;
    int shownCombo = 0;

    // ---- battle flow ----
    // GameLayerScore.cpp: the display, the combo label, the combo strip and super mode.
    // GameLayerFlow.cpp: the pre-battle offer, the start of play, pause and resume, the
    // defeat, the hand-over to the settlement, leaving, the new-best panel and the report.

    /// The heads-up display ("ZDxinxi.ccbi", z 11) with the team's heads; the carrots' flight
    /// target and the energy bar's origin come from it.
    void addGameMenuUI();
    /// The combo picture and number beside the front pet (z 13, hidden).
    void addLianjiNumber();
    /// Hides the combo display and the combo count goes back to 0.
    void setLianjiNumberVisible();
    /// Restarts the combo's 3-second timeout.
    void setGameMaxButterUI();
    /// One call of the combo's timeout.
    void setGameMaxButterNumber();
    /// Lights the strip's row `comboStrip.chainStep` (1 = bottom .. 6 = top).
    void setBoxLayerUISprite();
    /// 1: every cell background blinks; 0: the blinking stops, every cell at full opacity.
    void setBoxLayerUISpriteOp(int op);
    /// Every cell background back to its unlit picture.
    void RemoveBoxLayerUISprite();
    /// One call of the strip's 3-second timeout.
    void setGameButterNumber();
    /// Super mode of kind 1 starts (kind 0 is started by the full strip); either kind adds the
    /// overlay if there is none and starts the super-mode music.
    void addMoLayerUI(int kind);
    /// Takes the overlay away.
    void removeMoLayerUI();
    /// One call of the super-mode timer.
    void setSupVis();
    /// Runs the super-mode timer from where `superElapsed` stands.
    void armSuperClock();
    /// The team fell: super mode ends at once, then the defeat notice.
    void GameIshaveProps();
    /// The sprint's dash begins: the kind 0 overlay and the blinking cells, super mode off.
    void beginDashOverlay();
    /// The dash is over (the fight calls this): its overlay goes unless super mode is on.
    void endDash();
    /// The display's energy number and bar follow the board's energy count.
    void syncEnergyDisplay();

    /// The pre-battle offer, the sprint introduction or a tip; then `setnumber`.
    void initGameData();
    void initGamePropsNotifyUI(int kind);
    void GamePropsNotifyBack();
    void removeActionGamePropsNotifyUI();
    void removeGamePropsNotifyUI();
    /// The countdown's last picture has gone: play begins (the dash, the end of a revive).
    void playBegins();
    /// The pause button: true when the battle paused.
    bool pressPause();
    /// The back key (Escape on the desktop) toggles the pause panel: it pauses a battle in
    /// play, and a second press continues it.
    void keyBackClicked() override;
    /// Stops the battle's timers.
    void GamePauseFunction();
    /// Starts them again.
    void GameReFunction();
    void initGamePauseUI();
    void GamePauseBack();
    void removeActionGamePauseUI();
    void removeGamePauseUI();
    /// The last pet fell (the fight calls this, and again from the bullet clean-up when a
    /// defeat had to wait for a special's effect).
    void setGameOverDate();
    void onTeamDefeated() { setGameOverDate(); }
    /// The end-of-battle notice of `kind` for 2.4 s, then `Tremovetishi`.
    void showEndNotice(int kind);
    void Tremovetishi();
    /// The revive offer closed without a revive.
    void reviveDeclined();
    /// A revive was bought: the countdown again.
    void GameTime();
    /// No special tile is left to fire: the settlement 2.0 s later.
    void Timejiesuan();
    /// The display goes, the game-over menu opens and the result is handed over.
    void jiesuanF();
    void setShowView();
    /// Leaves the battle for the hub.
    void gotoPropsMenu();
    void initMaxNumberView();
    void MaxNumberViewBack();
    void removeActionMaxNumberView();
    void removeMaxNumberView();
    /// The "battle" report section.
    void registerFlowReport();

    // Timer keys of the battle's one-second ticks (pause stops them, resume arms them again).
    static constexpr const char* kComboTimeoutKey = "setGameMaxButterNumber";
    static constexpr const char* kStripTimeoutKey = "setGameButterNumber";
    static constexpr const char* kSuperClockKey = "setSupVis";

    GameLayerMenuUI* pGameMenuUI = nullptr;
    panels::PanelSlot<GamePause> pGamePause{this,
                                            {.file = "UIzanting.ccbi",
                                             .className = "GamePause",
                                             .zOrder = 20,
                                             .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GamePropsNotify> pGamePropsNotify{this,
                                                        {.file = "",
                                                         .className = "GamePropsNotify",
                                                         .zOrder = 20,
                                                         .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GameMaxNumber> pGameMaxNumber{this,
                                                    {.file = "UIzuixingaofen.ccbi",
                                                     .className = "GameMaxNumber",
                                                     .zOrder = 20,
                                                     .tag = 20,
                                                     .close = panels::CloseStyle::SlideOut}};
    MoLayer* pMoLayer = nullptr;
    engine::Sprite* comboImage = nullptr;
    engine::LabelAtlas* comboLabel = nullptr;
    engine::Vec2 comboImageAt, comboLabelAt;
    BattleRules::QuietTicks comboQuiet;  // `comboTicks`
    BattleRules::ComboStrip comboStrip;  // `chainStep`
    BattleRules::QuietTicks chainQuiet;  // `chainTicks`
    BattleRules::SuperClock superClock;  // `superTicks`; mirrored into the two super flags
    double superElapsed = 0;             // of the super-mode second under way
    bool sprintRunning = false;
    bool revivedOnce = false;
    int endNoticeKind = -1;
    static int& scoreAll;

    // What the fight, the skills and the settlement fill in; while one is unset its step is
    // skipped (and the battle goes back to the hub where the settlement would open).
    std::function<void()> pauseFight;        // the attack timers and the dash stop
    std::function<void()> resumeFight;       // ... and go on
    std::function<void()> startDash;         // the sprint's dash
    std::function<void()> superAttack;       // a tenth clearing's super attack, if it can
    std::function<void()> openReviveOffer;   // "UIfuhuo.ccbi"
    std::function<void()> openGameOverMenu;  // "UITY2.ccbi"
    std::function<void()> openSettlement;    // "UIjiesuan.ccbi"
    std::function<int()> settlementBonus;    // monster bonus + level bonus
    std::function<void()> captureButton;     // the display's capture button
    std::function<void()> removeFighters;    // every monster and pet, when leaving
    // ---- end battle flow ----

    // ---- The board's listener: what a step of the board means for the battle
    // (GameLayerBoard.cpp) ----
    ClearContext clearContext() override;
    void bulletAsked(const engine::Vec2& at, float delay) override { addZiDan(at, delay); }
    void propCleared(int props, engine::Node* sprite, float delay) override;
    void clearingApplied(const ClearStep& step) override;
    void refillDue() override { setBoxBoob(); }
    void clearingCounted() override;
    RefillContext refillStarts() override;
    void refilled(const RefillStep& step) override;
    void carriedTileLeaves(int kind, int petIndex, const engine::Vec2& from) override;
    void specialFired(int kind, const engine::Vec2& at) override;
    void colourBombStruck() override;
    void nothingLeftToFire() override { Timejiesuan(); }
    /// The energy bar takes `cleared` tiles, or asks for the colour bomb once it is full.
    void updateEnergyBar(int cleared, bool superMode);

    // ---- What the board hands to the fight (GameLayerCombat.cpp) ----
    /// One bullet from `point` (board space) after `delay` seconds.
    void addZiDan(const engine::Vec2& point, float delay);
    /// A cleared HP-potion tile heals the current pet.
    void addPetHp(engine::Node* sprite, float delay);
    /// A cleared shield tile shields the current pet.
    void addPetFY(engine::Node* sprite, float delay);
    /// The board calls `repair` 0.2 s after a clearing.
    void setBoxBoob();
    /// The energy bar's colour bomb flies onto (x, y).
    void setColorTile(int x, int y);
    /// The colour bomb has landed on (x, y).
    void colorN(int x, int y);
    /// Pet number of the first (0) or second (1) extra team pet, -1 when none.
    int extraPet(int i) const override;
    /// Hit points the current monster has left (0 while no monster fights).
    int currentEnemyHp() const {
        return monsterFighters.empty() ? enemyHpLeft : currentMonsterHp();
    }

    struct BulletRequest {
        engine::Vec2 point;
        float delay;
    };
    std::vector<BulletRequest> bulletRequests;
    int enemyHpLeft = 0;
    int potionsUsed = 0, shieldsUsed = 0;

    // ---- pet combat ----
    // The fighters above the board: the team and the monster line, their melee timers and
    // charges, bullets, the falls on both sides, buff tiles, and the pets and stones that
    // leave the board at row 0 (GameLayerCombat.cpp, GameLayerBullets.cpp; the numbers are
    // CombatRules).

    /// Where the fighters stand, in this layer's space. The display fills it in when it is
    /// there; the defaults keep a battle without one playable.
    struct CombatAnchors {
        engine::Vec2 petStand{80, 372};
        engine::Vec2 monsterStand{240, 372};
        engine::Vec2 standAnchor{0.5f, 0.5f};                 // the bodies' anchor point
        std::array<engine::RefPtr<engine::Node>, 3> heads{};  // team head icons (child tag 100)
        // where the head icons are when there are none
        std::array<engine::Vec2, 3> headPoints{{{30, 440}, {75, 440}, {120, 440}}};
        engine::Vec2 lowHpPoint{80, 420};  // the low-HP prompt
    };
    CombatAnchors combatAnchors;
    /// Length of a charge: from the pet's stand point to the monster's.
    float standDistance() const;
    /// Where team head icon `slot` is, in this layer's space.
    engine::Vec2 headPoint(int slot) const;
    /// Joins the fight to the rest of the battle: the stand points, head icons and prompt
    /// anchor from the display, the effect panels, the defeat and win handling, the sprint, and
    /// the flow's pause, resume and clean-up (GameLayerCombatLinks.cpp).
    void linkCombat();

    /// Builds `petFighters` from `petTeam` and `petList` (fusion pets when the profile's
    /// `fusionOn` is set); the bodies wait hidden.
    void addMyPet();
    /// Builds `monsterFighters`, one per `enemyList` entry; the bodies wait hidden.
    void addEPet();
    /// The first pet and the first monster step onto their stand points.
    void bringFightersIn();
    /// Both melee timers tick every second from now on.
    void startMeleeTimers();
    /// Both melee timers stop (pause, capture, the end of play); a charge under way still
    /// arrives and returns.
    void stopMeleeTimers();
    /// The front pet's melee tick runs again from now (after a capture took its monster).
    void restartPetMeleeTimer();
    /// A monster's charge under way ends where it is (its monster left the field).
    void cancelMonsterCharge();
    /// Every fighter and bullet leaves the layer and every fight timer stops (leaving).
    void removeAllFighters();
    /// The pet that fights (null with an empty team).
    GamePet* frontFighter() const;
    /// The monster that fights (null once the line is used up).
    GamePet* currentMonster() const;
    /// Hit points the current monster has left (0 without one).
    int currentMonsterHp() const;
    /// Id of the current monster (0 without one).
    int getEpetId() const;

    /// The monster's one-second melee tick: count, skill draw, charge.
    void AttackEToPet();
    /// The front pet's one-second melee tick.
    void AttackMToPet();
    /// One 0.04-second step of the monster's / the pet's charge.
    void RunEpetAttack();
    void RunMypetAttack();
    /// The monster's charge has arrived: the hit on the pet and the way back.
    void ReturnPoint();
    /// The pet's charge has arrived: the hit on the monster and the way back.
    void ReturnMyPoint();
    /// Applies the monster's melee hit to the front pet.
    void CountMyHp();
    /// Applies the front pet's melee hit to the monster.
    void CountEHp();

    /// One bullet from `point` (board space) at the current monster; nothing without one.
    void launchBullet(const engine::Vec2& point);
    /// Launched by `launchBullet`: the bullet's trail, flight legs and landing.
    void addzidanlizi(GameBullet* bullet);
    void MoveingZidan(GameBullet* bullet);
    void removezidan(GameBullet* bullet);
    /// The hit flash panel over a monster at `point`.
    void initaidadonghua(const engine::Vec2& point);
    /// A bullet or a stone tilts the monster back a little.
    void hitShake(GamePet* monster);

    /// How a monster fell: the rewards differ.
    enum class KillKind { Bullet, Melee, Stone };
    /// The current monster falls: task progress, talent carrots, carrots and score by kind,
    /// the felling, the next monster.
    void monsterFalls(KillKind kind);
    /// The front pet's talent carrots (talents 1..5).
    void setPetContent(int talent);
    /// A falling pet's talent farewell: bombs on the board (talents 12..15).
    void setPetContent1(int talent);
    /// The felled monster's score number.
    void getPetDeadReward(GamePet* monster);
    /// `count` carrot sprites fly from `point` to the carrot counter.
    void getPetLoboReward(int count, const engine::Vec2& point);
    /// The front pet falls: farewell, flight off the screen, take-over or the loss.
    void petFalls(GamePet* pet);
    /// The next joined pet takes the front.
    void takeOver();
    /// No pet is left: the battle is halted and handed to the defeat handling (deferred while
    /// a tapped special's bullets fly).
    void loseBattle();
    /// A revive's pet side: the front pet back at full strength on its stand point.
    void reviveFrontPet();
    /// The low-HP prompt over the team.
    void initPethpPrompt();

    /// A damage number rising from `point` (nothing for 0).
    void setPetADHpImageAction(const engine::Vec2& point, int amount);
    /// Puts a monster body back on its stand point when no bullet is in flight.
    void setPetEPoint(engine::Node* body);
    /// The idle sway; clears `meleeKill`; draws the ready effect outside the tutorial.
    void PetAction(engine::Node* body);
    /// A head icon swings for ever (the one in front).
    void swingHead(int slot);

    /// Buff tiles: the holder flies to the front pet, bursts and applies its kind (`point` in
    /// the board's space).
    static constexpr int kBuffHeal = 1, kBuffAttack = 2, kBuffShield = 3;
    void addPetGj(engine::Node* sprite, float delay);
    void sendBuff(int kind, const engine::Vec2& point, float delay);
    void applyBuff(int kind, engine::Node* holder);
    void addPetHP();
    void addPetAttack();
    void addPetDe();
    /// The attack buff's one-second countdown.
    void setBuffTime();

    /// A pet tile left the board: pet `petNumber` joins the fight.
    void setMyPetNumber(int petNumber);
    /// A stone left the board at `point` (board space): it flies at the monster and hits.
    void removeMyShitou(const engine::Vec2& point);

    /// The fight's part of the "battle" report: indices, joins, hit points, bullets in flight.
    void writeCombatReport(Json::Value& out) const;

    /// Set by the other parts of the battle; each does nothing (or the stated default) unset.
    std::function<void()> teamDefeated;  // the defeat handling
    std::function<void()> lineDefeated;  // the last monster of the line has fallen
    std::function<void(GamePet*, bool twice)> castMonsterSkill;  // its skill (36..38 twice)
    std::function<void(bool)> setMyPetEffect;  // the front pet's ready effect on / off
    std::function<void()> drawMyPetEffect;     // the ready effect follows the front pet
    std::function<void(int)> creditCarrots;    // the carrot counter (default: the profile's)
    std::function<void(int)> creditScore;      // the battle score (default: the profile's)
    std::function<bool()> sprintActive;        // the sprint's hits fell whole monsters
    std::function<void(const engine::Vec2&)> showLowHpPrompt;  // the low-HP prompt there
    std::function<void(const engine::Vec2&)> showHitPanel;     // a monster hit flash there
    // A buff's burst there; `played` runs when it has played (at once without a burst).
    std::function<void(int kind, const engine::Vec2&, std::function<void()> played)> showBuffBurst;

    std::vector<engine::RefPtr<GamePet>> petFighters;
    std::vector<engine::RefPtr<GamePet>> monsterFighters;
    std::vector<engine::RefPtr<GameBullet>> bulletsInFlight;
    int frontPet = 0;
    int monsterIndex = 0;
    bool pet2Joined = false, pet3Joined = false;
    bool petCharging = false, monsterCharging = false;
    float chargeLeft = 0;
    int lowHpPromptPet = -1;
    int monstersRevealed = 0;
    int monstersDefeated = 0;
    bool meleeKill = false;
    int sprintLimit = 0;
    bool superAttackOn = false;
    bool lineFallen = false;      // every monster of the line has fallen
    bool combatReported = false;  // the fight's fields are in the "battle" report
    bool defeatHandled = false;   // the defeat handling has been called for this loss
    // ---- end pet combat ----

    // ---- settlement ----
    // GameLayerSettlement.cpp: the game-over menu, the settlement and its follow-up panels.

    /// Fills the flow's settlement hooks.
    void linkSettlement();
    /// The clearing bonuses of the first `monstersDefeated` monsters.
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

    panels::PanelSlot<GameOverMenuUI> pGameOverMenu{
        this, {.file = "UITY2.ccbi", .className = "GameOverMenuUI", .zOrder = 20}};
    panels::PanelSlot<GameJieSuan> pGameJieSuan{this,
                                                {.file = "UIjiesuan.ccbi",
                                                 .className = "GameJieSuan",
                                                 .zOrder = 20,
                                                 .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GameUserLvUp> pGameUserLvUp{this,
                                                  {.file = "UIjueseshengji.ccbi",
                                                   .className = "GameUserLvUp",
                                                   .zOrder = 20,
                                                   .tag = 20,
                                                   .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<GameDefeatNewEnemyUI> pGameDefeatNewEnemy{
        this,
        {.file = "UIjibaixingw.ccbi",
         .className = "GameDefeatNewEnemyUI",
         .zOrder = 20,
         .tag = 20,
         .close = panels::CloseStyle::SlideOut}};
    int levelUps = 0;
    bool settlementBanked = false;
    int settlementExp = 0;  // the experience this settlement gives
    /// The settlement's handbook (z-order 20) and a monster card from it (kind 1: the battle's).
    void initEkaSubUI();
    void TinitEkaSubUI(int index, int kind);
    panels::PanelSlot<EnemyTujianUI> pEnemyTujianUI{this,
                                                    {.file = "TUJIAN.ccbi",
                                                     .className = "EnemyTujianUI",
                                                     .zOrder = 20,
                                                     .close = panels::CloseStyle::SlideOut}};
    panels::PanelSlot<EnemyNofityUI> pEnemyNofityUI{this,
                                                    {.file = "TUJIANgw.ccbi",
                                                     .className = "EnemyNofityUI",
                                                     .zOrder = 20,
                                                     .close = panels::CloseStyle::SlideOut}};
    /// The daily task's panel over the settlement (code 1), one at a time / its close.
    void initTaskView(int code);
    void removeTaskViewBack();
    panels::PanelSlot<TaskViewUI> pTaskViewUI{this,
                                              {.file = "UImeirirenwu.ccbi",
                                               .className = "TaskViewUI",
                                               .zOrder = 20,
                                               .close = panels::CloseStyle::SlideOut}};
    // ---- end settlement ----

    // ---- revive offer ----
    // GameLayerRevive.cpp: the one revive a defeat offers, bought with diamonds.
    static constexpr int kRevivePrice = 60;
    /// Fills the flow's revive hook.
    void linkRevive();
    void initGameOverTime();
    void GameOverBack();
    void removeActionGameOverUI();
    void removeGameOverUI();
    /// The diamond shop opened over the offer has closed: the count goes on.
    void reviveShopClosed();
    panels::PanelSlot<GameOverTime> pGameOverTime{this,
                                                  {.file = "UIfuhuo.ccbi",
                                                   .className = "GameOverTime",
                                                   .zOrder = 20,
                                                   .tag = 20,
                                                   .close = panels::CloseStyle::SlideOut}};
    // ---- end revive offer ----

    // ---- skills ----
    // GameLayerSkills.cpp: the monster's skills on the board, the super attack, the sprint,
    // the front pet's ready aura, the entrance effects and the fusion animation at the start.

    /// Fills the fight's skill, super-attack, dash and aura hooks.
    void linkSkills();

    /// What a monster's skill kind does to the board: 0 nothing, else a `skillType`.
    static constexpr int kSkillRecolour = 1, kSkillFreeze = 2, kSkillStone = 3;
    static int skillEffectOf(int skillKind);
    /// A random cell that effect `type` may hit (201 draws at most); null when none was found.
    static GameTile* pickSkillTarget(int type);
    /// The monster's skill: a cell that suits `skillKind` is drawn and the skill cast at it.
    void setPetSkill(GamePet* caster, int skillKind);
    /// One call of the double cast (monsters 36..38): two casts of `skillCaster`, 1 s apart.
    void setPetSkillTwo();
    /// The cast: `casterBody` swings, a beam grows to `tile`, and effect `type` (1 recolour,
    /// 2 freeze, 3 stone) lands on it 0.4 s after the beam arrives. `casterBody` may be null
    /// (the beam then leaves from the monster's stand point).
    void firePetSkill(int type, engine::Node* casterBody, GameTile* tile);
    /// The beam has arrived: the tile's flash starts (nothing on an empty cell).
    void petSkillOver(engine::Node* projectile, GameTile* tile);
    /// One step of the flash; the landing step applies the effect.
    void SkillAnimation(PetSkillAnimation* flash);
    /// The effect of the skill in flight on `tile`; the flash goes.
    void petSkillTile(PetSkillAnimation* flash, GameTile* tile);

    /// Whether a tenth clearing may start a super attack now.
    bool superAttackAllowed() const;
    /// The super attack: 1.08 s of triple hits on the monster, the melee timers stopped.
    void addSuperAttack();
    void enemyPetUnderFire();
    void removeSuperAttack();
    /// The sprint's next step: another super attack while it reaches, else its end and bonus.
    void chongci();
    /// Points the sprint adds when it ends with `monsterIndex` monsters felled.
    static int sprintBonus(int monsterIndex);

    /// The ready aura under the front pet: created on the first call, then left alone.
    void placeReadyAura();
    /// On: shown and pulsing; off: still and hidden.
    void switchReadyAura(bool on);

    /// A monster's entrance effect at `point` (z `z`), when none is in place.
    void initPetCCEffect(int z, const engine::Vec2& point);
    void removePetCCEffect();
    /// The opening's entrance effects on the first monster and on the front pet.
    void pointAction();
    void pointAction1();
    void removePointAction();
    void removePointAction1();

    /// The fusion animation instead of the pre-battle offer; the offer follows 5.15 s later.
    void showHetiAction();
    void removeHetiAction();

    static constexpr int kSuperShadeTag = 1233, kSuperBannerTag = 1234, kSuperEchoTag = 1235;
    int skillType = 0;
    engine::RefPtr<GamePet> skillCaster;
    int skillRepeat = 0;
    engine::RefPtr<engine::Sprite> readyAura;
    bool readyAuraOn = false;
    // Entrance effects in place (GamePetCCEffect) and the fusion animation (HetiActionLayer).
    engine::RefPtr<engine::Node> monsterEntrance, openingEntranceMonster, openingEntrancePet;
    engine::RefPtr<engine::Node> hetiAction;
    // ---- end skills ----

    // ---- capture ----
    // GameLayerCapture.cpp: the next monster's entrance and whether it can be caught, the
    // capture bought with diamonds (once a battle) and its notice.
    static constexpr int kCapturePrice = 300;
    /// Fills the display's capture button and sets the offer for the first monster.
    void linkCapture();
    /// Whether the monster at `index` of the line may be caught now: reached in an earlier
    /// battle, not owned, and nothing caught yet in this battle.
    bool captureAllowed(int index) const;
    /// `captureOn` for the current monster, with the button and its price shown or hidden.
    void setCaptureOffer();
    /// The monster after a fall or a capture enters and may be offered for capture.
    void ShowNextEPrt();
    /// 0.5 s after an entrance: the board's tiles may move again.
    void TIleMover();
    /// The capture button: pauses, then the ball or (too few diamonds) the notice of kind 1.
    void pressCapture();
    void initBuzhuoQiu();
    void buzhuoPet();
    void buzhuoPetAction();
    void removeEpetAction(engine::Node* body);
    void RemoveBuzhuoQiu();
    /// The capture notice: kind 0 caught, kind 1 too few diamonds; `id` names the monster.
    void initbuzhuoNotify(int kind, int id);
    void buzhuoNotifyBack();
    void removeActionbuzhuoNotifyUI();
    void removeBuzhuoNotify();
    /// The tutorial's capture lesson holds the battle after the notice.
    bool teachAtCaptureStep() const;

    bool captureOn = false;
    bool captured = false;  // this battle's one capture has been made
    int capturedId = 0;
    bool lineEndsAfterCapture = false;  // the caught monster was the line's last
    GameQiuUI* pGameQiu = nullptr;
    panels::PanelSlot<BuzhuoTishi> pBuzhuoTishi{this,
                                                {.file = "UIbuzhuook.ccbi",
                                                 .className = "BuzhuoTishi",
                                                 .zOrder = 21,
                                                 .close = panels::CloseStyle::SlideOut}};
    // Filled by other parts of the game. The tutorial's end is skipped while unset; the two
    // notices of the capture lesson report an unfilled seam.
    std::function<void()> teachBattleEnds;  // tutorial step 8: the board settled after the entrance
    std::function<void()> teachNoticeIn;    // Teaching 5, step 6: the capture notice is in
    std::function<void()> teachNoticeGone;  // Teaching 5, step 5: the capture notice is gone

    // ---- end capture ----

  private:
    /// The picture on a team head icon: the child tagged 100, else its only child.
    static engine::Node* faceOf(engine::Node* head);
    /// A fighter body's size as drawn (its scale taken, its mirroring not).
    static engine::Size bodySize(const engine::Node* body);
    /// The current monster has left the line (felled or captured): the next one stands, and
    /// joins the handbook when no battle had reached it before.
    void passMonster();
    bool fingerDown(const engine::Vec2& p);
    /// Runs `growth` on the popup, banks `linkScore` at its end, then hides the popup (after
    /// rising and fading with `fadeAway`).
    void bankAfter(engine::FiniteTimeAction* growth, bool fadeAway);
    void clearLink(bool accepted);
    void registerReport();
};
