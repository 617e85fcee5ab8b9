// The battle scene layer (also the tutorial battle): the board panel and its background, the
// finger link over the board, the hint and the dead-board repair, and the battle's flow.
// Implementation by concern: GameLayer.cpp (set-up and the countdown), GameLayerGesture.cpp
// (touches, hint, dead board), GameLayerScore.cpp (the display), GameLayerBoard.cpp (what a
// board step means for the battle), GameLayerFlow.cpp (pause, defeat, settlement, leaving),
// GameLayerCombatLinks.cpp, GameLayerPanels.cpp, GameLayerCapture.cpp, GameLayerTeach.cpp.
// What happens in the battle is done by the parts it owns (`BattleFight`, `ScorePopup`,
// `BattleCombo`, `BattleSkills`, `BattleSettlement`, `ReviveOffer`): their operations here
// are one-line forwards, and each part's header declares what it uses; this one declares only
// what the layer itself holds.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PanelHost.h"
#include "battle/BattleCombo.h"
#include "battle/BattleFight.h"
#include "battle/BattleRules.h"
#include "battle/BattleSettlement.h"
#include "battle/BattleSkills.h"
#include "battle/GameBullet.h"
#include "battle/GamePet.h"
#include "battle/ReviveOffer.h"
#include "battle/ScorePopup.h"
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
namespace Json {
class Value;
}

// The layer's own panels and effects.
class GameBZView;
class JieshuView;
class TishiNotify;
class ShopZuanshiUI;
class GameLayerMenuUI;
class GamePause;
class GamePropsNotify;
class GameMaxNumber;
class ShareViewUI;
class TeachViewUI;
class GameQiuUI;
class BuzhuoTishi;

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
    bool teachLessonsRunning = false;  // the scripted battle's lessons run (its step 8 ends it)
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
    /// A friend is fused in: the fusion animation opens the battle, the pets fight stronger
    /// and the score sync credits the friend. Never in the tutorial's battles.
    bool fusedBattle = false;
    int teachFelledBefore = 0;  // monsters felled when the last lesson began
    // ---- end tutorial ----

    // ---- Score popup and carrots, combo and super mode ----
    /// The score popup and the link's carrots are the battle's `ScorePopup`.
    ScorePopup& scorePopup() { return popup_; }
    const ScorePopup& scorePopup() const { return popup_; }
    int setScores() { return popup_.setScores(); }
    void ShowScores(GameTile* tile) { popup_.ShowScores(tile); }
    void setShowFenshu(const engine::Vec2& point) { popup_.setShowFenshu(point); }
    void bankLinkPopup() { popup_.bankLinkPopup(); }
    void setTempScores() { popup_.setTempScores(); }
    void hideScorePopup() { popup_.hideScorePopup(); }
    engine::Vec2 popupInside(const engine::Vec2& at, float scale) const {
        return popup_.popupInside(at, scale);
    }
    void addRewardSprite(GameTile* tile) { popup_.addRewardSprite(tile); }
    void removeReward(engine::Node* sprite, int tag) { popup_.removeReward(sprite, tag); }
    /// The combo sign, the combo strip and super mode are the battle's `BattleCombo`.
    BattleCombo& combo() { return combo_; }
    const BattleCombo& combo() const { return combo_; }
    void setBoxUI() { combo_.setBoxUI(); }
    void setLianjiNumber(int n) {
        shownCombo = n;
        syncEnergyDisplay();
        combo_.setLianjiNumber(n);
    }
    bool isSuperMode() const { return combo_.isSuperMode(); }
    /// Energy bar stand-ins until the display is there: the number, its growth, the picture.
    int getEnergyNumber() const { return energyTotal; }
    void addEnergyNumber(int n) { energyTotal += n; }
    void setEnergyImage(float fraction) { energyFraction = fraction; }
    /// The colour bomb has left the bar: it is empty, on the display too.
    void resetEnergy();

    engine::Vec2 carrotTarget{40, 450};  // the display's carrot icon
    engine::Vec2 energyOrigin{30, 345};  // where the energy bar's colour bomb sets off
    int energyTotal = 0;
    float energyFraction = 0;
    int shownCombo = 0;

    // ---- battle flow ----
    // GameLayerScore.cpp: the display and the energy bar on it.
    // GameLayerFlow.cpp: the pre-battle offer, the start of play, pause and resume, the
    // defeat, the hand-over to the settlement, leaving, the new-best panel and the report.

    /// The heads-up display ("ZDxinxi.ccbi", z 11) with the team's heads; the carrots' flight
    /// target and the energy bar's origin come from it.
    void addGameMenuUI();
    void addLianjiNumber() { combo_.addLianjiNumber(); }
    void setLianjiNumberVisible() { combo_.setLianjiNumberVisible(); }
    void setGameMaxButterUI() { combo_.setGameMaxButterUI(); }
    void setGameMaxButterNumber() { combo_.setGameMaxButterNumber(); }
    void setBoxLayerUISprite() { combo_.setBoxLayerUISprite(); }
    void setBoxLayerUISpriteOp(int op) { combo_.setBoxLayerUISpriteOp(op); }
    void RemoveBoxLayerUISprite() { combo_.RemoveBoxLayerUISprite(); }
    void setGameButterNumber() { combo_.setGameButterNumber(); }
    void addMoLayerUI(int kind) { combo_.addMoLayerUI(kind); }
    void removeMoLayerUI() { combo_.removeMoLayerUI(); }
    void setSupVis() { combo_.setSupVis(); }
    void armSuperClock() { combo_.armSuperClock(); }
    /// The team fell: super mode ends at once, then the defeat notice.
    void GameIshaveProps();
    /// The sprint's dash begins: the kind 0 overlay and the blinking cells, super mode off.
    void beginDashOverlay() { combo_.beginDashOverlay(); }
    /// The dash is over (the fight calls this): its overlay goes unless super mode is on.
    void endDash() { combo_.endDash(); }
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

    static constexpr const char* kComboTimeoutKey = BattleCombo::kComboTimeoutKey;
    static constexpr const char* kStripTimeoutKey = BattleCombo::kStripTimeoutKey;
    static constexpr const char* kSuperClockKey = BattleCombo::kSuperClockKey;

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
    /// The share panel over the new-best panel (mode 0) or the new-monster panel (mode 1,
    /// with the monster's ID); one at a time (GameLayerShare.cpp).
    void initShare(int mode, int petId);
    void removeActionShareUI();
    panels::PanelSlot<ShareViewUI> pShareViewUI{this,
                                                {.file = "UIfenxiangjiemian.ccbi",
                                                 .className = "ShareViewUI",
                                                 .zOrder = 21,
                                                 .close = panels::CloseStyle::SlideOut}};
    bool sprintRunning = false;
    bool revivedOnce = false;
    int endNoticeKind = -1;
    static int& scoreAll;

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
    void carriedTileLeaves(TileKind::Kind kind, int petIndex, const engine::Vec2& from) override;
    void specialFired(int kind, const engine::Vec2& at) override;
    void colourBombStruck() override;
    void nothingLeftToFire() override { Timejiesuan(); }
    /// The energy bar takes `cleared` tiles, or asks for the colour bomb once it is full.
    void updateEnergyBar(int cleared, bool superMode);

    // ---- What the board hands to the battle besides the fight (GameLayerBoard.cpp) ----
    /// The board calls `repair` 0.2 s after a clearing.
    void setBoxBoob();
    /// The energy bar's colour bomb flies onto (x, y).
    void setColorTile(int x, int y);
    /// The colour bomb has landed on (x, y).
    void colorN(int x, int y);
    /// Pet number of the first (0) or second (1) extra team pet, -1 when none.
    int extraPet(int i) const override;
    /// Hit points the current monster has left (`enemyHpLeft` while no monster fights).
    int currentEnemyHp() const {
        return fight_.monsters().empty() ? enemyHpLeft : currentMonsterHp();
    }
    int enemyHpLeft = 0;

    // ---- pet combat ----
    // The fighters above the board are the battle's `BattleFight`; these are its operations.
    BattleFight& fight() { return fight_; }
    const BattleFight& fight() const { return fight_; }
    using KillKind = BattleFight::KillKind;
    static constexpr int kBuffHeal = BattleFight::kBuffHeal, kBuffAttack = BattleFight::kBuffAttack,
                         kBuffShield = BattleFight::kBuffShield;
    /// The stand points, head icons and low-HP prompt anchor from the display.
    void linkCombat();
    void addZiDan(const engine::Vec2& point, float delay) { fight_.addZiDan(point, delay); }
    void addPetHp(engine::Node* sprite, float delay) { fight_.addPetHp(sprite, delay); }
    void addPetFY(engine::Node* sprite, float delay) { fight_.addPetFY(sprite, delay); }
    float standDistance() const { return fight_.standDistance(); }
    engine::Vec2 headPoint(int slot) const { return fight_.headPoint(slot); }
    void addMyPet() { fight_.addMyPet(); }
    void addEPet() { fight_.addEPet(); }
    void bringFightersIn() { fight_.bringFightersIn(); }
    void startMeleeTimers() { fight_.startMeleeTimers(); }
    void stopMeleeTimers() { fight_.stopMeleeTimers(); }
    void restartPetMeleeTimer() { fight_.restartPetMeleeTimer(); }
    void cancelMonsterCharge() { fight_.cancelMonsterCharge(); }
    void removeAllFighters() { fight_.removeAllFighters(); }
    GamePet* frontFighter() const { return fight_.frontFighter(); }
    GamePet* currentMonster() const { return fight_.currentMonster(); }
    int currentMonsterHp() const { return fight_.currentMonsterHp(); }
    int getEpetId() const { return fight_.getEpetId(); }
    void AttackEToPet() { fight_.AttackEToPet(); }
    void AttackMToPet() { fight_.AttackMToPet(); }
    void RunEpetAttack() { fight_.RunEpetAttack(); }
    void RunMypetAttack() { fight_.RunMypetAttack(); }
    void ReturnPoint() { fight_.ReturnPoint(); }
    void ReturnMyPoint() { fight_.ReturnMyPoint(); }
    void CountMyHp() { fight_.CountMyHp(); }
    void CountEHp() { fight_.CountEHp(); }
    void launchBullet(const engine::Vec2& point) { fight_.launchBullet(point); }
    void addzidanlizi(GameBullet* bullet) { fight_.addzidanlizi(bullet); }
    void MoveingZidan(GameBullet* bullet) { fight_.MoveingZidan(bullet); }
    void removezidan(GameBullet* bullet) { fight_.removezidan(bullet); }
    void initaidadonghua(const engine::Vec2& point) { fight_.initaidadonghua(point); }
    void hitShake(GamePet* monster) { fight_.hitShake(monster); }
    void monsterFalls(KillKind kind) { fight_.monsterFalls(kind); }
    void setPetContent(int talent) { fight_.setPetContent(talent); }
    void setPetContent1(int talent) { fight_.setPetContent1(talent); }
    void getPetDeadReward(GamePet* monster) { fight_.getPetDeadReward(monster); }
    void getPetLoboReward(int count, const engine::Vec2& point) {
        fight_.getPetLoboReward(count, point);
    }
    void petFalls(GamePet* pet) { fight_.petFalls(pet); }
    void takeOver() { fight_.takeOver(); }
    void loseBattle() { fight_.loseBattle(); }
    void reviveFrontPet() { fight_.reviveFrontPet(); }
    void initPethpPrompt() { fight_.initPethpPrompt(); }
    void setPetADHpImageAction(const engine::Vec2& point, int amount) {
        fight_.setPetADHpImageAction(point, amount);
    }
    void setPetEPoint(engine::Node* body) { fight_.setPetEPoint(body); }
    void PetAction(engine::Node* body) { fight_.PetAction(body); }
    void swingHead(int slot) { fight_.swingHead(slot); }
    void addPetGj(engine::Node* sprite, float delay) { fight_.addPetGj(sprite, delay); }
    void sendBuff(int kind, const engine::Vec2& point, float delay) {
        fight_.sendBuff(kind, point, delay);
    }
    void applyBuff(int kind, engine::Node* holder) { fight_.applyBuff(kind, holder); }
    void addPetHP() { fight_.addPetHP(); }
    void addPetAttack() { fight_.addPetAttack(); }
    void addPetDe() { fight_.addPetDe(); }
    void setBuffTime() { fight_.setBuffTime(); }
    void setMyPetNumber(int petNumber) { fight_.setMyPetNumber(petNumber); }
    void removeMyShitou(const engine::Vec2& point) { fight_.removeMyShitou(point); }
    void writeCombatReport(Json::Value& out) const { fight_.writeCombatReport(out); }

    // What the fight tells the rest of the battle and the effects it plays
    // (GameLayerCombatLinks.cpp).
    /// The team is down: the defeat handling.
    void onTeamDefeated() { setGameOverDate(); }
    /// The last monster of the line has fallen: play stops, the specials left fire, then the
    /// settlement.
    void onLineDefeated();
    /// The monster's skill on the board (monsters 36..38 cast it twice).
    void castMonsterSkill(GamePet* monster, bool twice) {
        skills_.castMonsterSkill(monster, twice);
    }
    /// The front pet's ready effect on / off, and following the front pet.
    void setMyPetEffect(bool on) { switchReadyAura(on); }
    void drawMyPetEffect() { placeReadyAura(); }
    /// The display's carrot counter and battle score (the profile's when there is no display).
    void creditCarrots(int n);
    void creditScore(int n);
    /// The fight's timers stop (pause, the end of play) and go on; a sprint carries on too.
    void pauseFight();
    void resumeFight();
    /// The low-HP prompt at `at`.
    void showLowHpPrompt(const engine::Vec2& at);
    /// A monster hit flash at `at`.
    void showHitPanel(const engine::Vec2& at);
    /// A buff's burst at `at`; `played` runs when it has played (at once without its layout).
    void showBuffBurst(int kind, const engine::Vec2& at, std::function<void()> played);
    // ---- end pet combat ----

    // ---- settlement ----
    // The game-over menu, the settlement and its follow-up panels are the battle's
    // `BattleSettlement`.
    BattleSettlement& settlement() { return settlement_; }
    const BattleSettlement& settlement() const { return settlement_; }
    void linkSettlement() { settlement_.link(); }
    int jiesuanEmax() const { return settlement_.jiesuanEmax(); }
    int jiesuanLvp() const { return settlement_.jiesuanLvp(); }
    void initGameMenuView() { settlement_.initGameMenuView(); }
    void initJiesuanView() { settlement_.initJiesuanView(); }
    void JiesuanViewBack() { settlement_.JiesuanViewBack(); }
    void removeJiesuanView() { settlement_.removeJiesuanView(); }
    void bankSettlement() { settlement_.bankSettlement(); }
    void grantUnshownRewards() { settlement_.grantUnshownRewards(); }
    void initUserLvUpView(int n) { settlement_.initUserLvUpView(n); }
    void removeUserLvUpView() { settlement_.removeUserLvUpView(); }
    void initNewEnemyView(int n) { settlement_.initNewEnemyView(n); }
    void removeNewEnemyView() { settlement_.removeNewEnemyView(); }
    void initEkaSubUI() { settlement_.initEkaSubUI(); }
    void TinitEkaSubUI(int index, int kind) { settlement_.TinitEkaSubUI(index, kind); }
    void initTaskView(int code) { settlement_.initTaskView(code); }
    void removeTaskViewBack() { settlement_.removeTaskViewBack(); }
    // ---- end settlement ----

    // ---- revive offer ----
    // The one revive a defeat offers, bought with diamonds, is the battle's `ReviveOffer`.
    static constexpr int kRevivePrice = ReviveOffer::kPrice;
    ReviveOffer& revive() { return revive_; }
    const ReviveOffer& revive() const { return revive_; }
    void initGameOverTime() { revive_.initGameOverTime(); }
    void GameOverBack() { revive_.GameOverBack(); }
    void removeActionGameOverUI() { revive_.removeActionGameOverUI(); }
    void removeGameOverUI() { revive_.removeGameOverUI(); }
    /// The diamond shop opened over the offer has closed: the count goes on.
    void reviveShopClosed() { revive_.reviveShopClosed(); }
    // ---- end revive offer ----

    // ---- skills ----
    // The monster's skills on the board, the super attack, the sprint, the front pet's ready
    // aura, the entrance effects and the fusion animation are the battle's `BattleSkills`.
    BattleSkills& skills() { return skills_; }
    const BattleSkills& skills() const { return skills_; }
    void superAttack() { skills_.superAttack(); }
    /// The sprint's dash.
    void startDash() { chongci(); }
    static constexpr int kSkillRecolour = BattleSkills::kSkillRecolour,
                         kSkillFreeze = BattleSkills::kSkillFreeze,
                         kSkillStone = BattleSkills::kSkillStone;
    static constexpr int kSuperShadeTag = BattleSkills::kSuperShadeTag,
                         kSuperBannerTag = BattleSkills::kSuperBannerTag,
                         kSuperEchoTag = BattleSkills::kSuperEchoTag;
    static int skillEffectOf(int skillKind) { return BattleSkills::skillEffectOf(skillKind); }
    static GameTile* pickSkillTarget(int type) { return BattleSkills::pickSkillTarget(type); }
    void setPetSkill(GamePet* caster, int skillKind) { skills_.setPetSkill(caster, skillKind); }
    void setPetSkillTwo() { skills_.setPetSkillTwo(); }
    void firePetSkill(int type, engine::Node* casterBody, GameTile* tile) {
        skills_.firePetSkill(type, casterBody, tile);
    }
    void petSkillOver(engine::Node* projectile, GameTile* tile) {
        skills_.petSkillOver(projectile, tile);
    }
    void SkillAnimation(PetSkillAnimation* flash) { skills_.SkillAnimation(flash); }
    void petSkillTile(PetSkillAnimation* flash, GameTile* tile) {
        skills_.petSkillTile(flash, tile);
    }
    bool superAttackAllowed() const { return skills_.superAttackAllowed(); }
    void addSuperAttack() { skills_.addSuperAttack(); }
    void enemyPetUnderFire() { skills_.enemyPetUnderFire(); }
    void removeSuperAttack() { skills_.removeSuperAttack(); }
    void chongci() { skills_.chongci(); }
    static int sprintBonus(int monsterIndex) { return BattleSkills::sprintBonus(monsterIndex); }
    void placeReadyAura() { skills_.placeReadyAura(); }
    void switchReadyAura(bool on) { skills_.switchReadyAura(on); }
    void initPetCCEffect(int z, const engine::Vec2& point) { skills_.initPetCCEffect(z, point); }
    void removePetCCEffect() { skills_.removePetCCEffect(); }
    void pointAction() { skills_.pointAction(); }
    void pointAction1() { skills_.pointAction1(); }
    void removePointAction() { skills_.removePointAction(); }
    void removePointAction1() { skills_.removePointAction1(); }
    void showHetiAction() { skills_.showHetiAction(); }
    void removeHetiAction() { skills_.removeHetiAction(); }
    // ---- end skills ----

    // ---- capture ----
    // GameLayerCapture.cpp: the next monster's entrance and whether it can be caught, the
    // capture bought with diamonds (once a battle) and its notice.
    static constexpr int kCapturePrice = 300;
    /// Sets the offer for the first monster.
    void linkCapture();
    /// The display's capture button.
    void captureButton() { pressCapture(); }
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
    // Filled by the tutorial's guide (Classes/tutorial); while unset the two notices of the
    // capture lesson report an unfilled seam.
    std::function<void()> teachNoticeIn;    // Teaching 5, step 6: the capture notice is in
    std::function<void()> teachNoticeGone;  // Teaching 5, step 5: the capture notice is gone

    // ---- end capture ----

  private:
    static engine::Size bodySize(const engine::Node* body) { return BattleFight::bodySize(body); }
    void passMonster() { fight_.passMonster(); }
    BattleFight fight_{*this};
    ScorePopup popup_{*this};
    BattleCombo combo_{*this};
    BattleSettlement settlement_{*this, *this};
    ReviveOffer revive_{*this, *this};
    BattleSkills skills_{*this};
    bool fingerDown(const engine::Vec2& p);
    void clearLink(bool accepted);
    void registerReport();
};
