// What a clearing earns and shows: the score popup and the carrots, the heads-up display's
// counters, the combo label with its timeout, the combo strip on the cell backgrounds and super
// mode with its overlay.
#include <string>

#include "app/GameServices.h"
#include "app/PanelHost.h"
#include "battle/BattleRules.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/MoLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Services.h"
#include "tasks/DailyTasks.h"

using namespace engine;

namespace {

constexpr int kBlinkTag = 0x51ab;
constexpr int kComboShowTag = 0x51ac;

Vec2 inLayer(const GameLayer& layer, const Node* node) {
    if (!node || !node->getParent()) return {};
    return layer.convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void mirrorSuperFlags(GameLayer& layer) {
    layer.superFromChain = layer.superClock.fromChain;
    layer.superFromElement = layer.superClock.fromElement;
}

template <class F>
void forEachCell(GameBoxLayerUI* board, F&& f) {
    if (!board) return;
    for (auto& column : board->pTile)
        for (auto& cell : column)
            if (cell) f(cell.get());
}

}  // namespace

// ---- Score popup and carrots --------------------------------------------------------------

int GameLayer::setScores() {
    const int n = gameBox ? static_cast<int>(gameBox->readyToRemoveTiles.size()) : 0;
    return BattleRules::linkScore(n, UserContent::usercontent()->comboCount);
}

void GameLayer::ShowScores(GameTile* tile) {
    if (!scoreLabel || !tile) return;
    const Vec2 at = tile->pixPosition();
    hideScorePopup();
    scoreLabel->setString(std::to_string(linkScore));
    scoreLabel->setScale(1.2f);
    scoreLabel->setOpacity(0);
    const Vec2 to = popupInside(Vec2(at.x, at.y + 25), 1.2f);
    scoreLabel->setPosition(to.x, to.y - 50);
    scoreLabel->setVisible(true);
    scoreLabel->runAction(Spawn::create(FadeTo::create(0.2f, 180), MoveTo::create(0.2f, to)));
}

void GameLayer::setShowFenshu(const Vec2& point) {
    if (!scoreLabel) return;
    hideScorePopup();
    scoreLabel->setString(std::to_string(linkScore));
    scoreLabel->setScale(1.2f);
    scoreLabel->setOpacity(180);
    scoreLabel->setPosition(popupInside(point, 1.4f));
    scoreLabel->setVisible(true);
    bankAfter(
        Sequence::create(Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.4f)),
                         DelayTime::create(0.3f)),
        false);
}

Vec2 GameLayer::popupInside(const Vec2& at, float scale) const {
    if (!scoreLabel) return at;
    // Long numbers over an edge column would run off the screen.
    const Size s = scoreLabel->getContentSize();
    const Vec2 anchor = scoreLabel->getAnchorPoint();
    const float w = s.width * scale, h = s.height * scale;
    const float screenW = winSize.width > 0 ? winSize.width : 320;
    const float screenH = winSize.height > 0 ? winSize.height : 480;
    auto within = [](float v, float lo, float hi) {
        return lo > hi ? lo : v < lo ? lo : v > hi ? hi : v;
    };
    return {within(at.x, w * anchor.x, screenW - w * (1 - anchor.x)),
            within(at.y, h * anchor.y, screenH - h * (1 - anchor.y))};
}

void GameLayer::bankLinkPopup() {
    if (!scoreLabel) return;
    bankAfter(Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.4f)), true);
}

void GameLayer::bankAfter(FiniteTimeAction* growth, bool fadeAway) {
    // The score is owed from here on: whatever stops the popup's show banks it first.
    pendingPopupScore = linkScore;
    FiniteTimeAction* after =
        fadeAway ? static_cast<FiniteTimeAction*>(Sequence::create(
                       Spawn::create(FadeOut::create(0.5f), MoveBy::create(0.5f, Vec2(0, 30))),
                       Hide::create()))
                 : static_cast<FiniteTimeAction*>(Hide::create());
    scoreLabel->runAction(
        Sequence::create(growth, CallFunc::create([this] { setTempScores(); }), after));
}

void GameLayer::setTempScores() {
    if (!pendingPopupScore) return;
    const int score = *pendingPopupScore;
    pendingPopupScore.reset();
    UserContent* uc = UserContent::usercontent();
    if (pGameMenuUI)
        pGameMenuUI->addNumber(GameLayerMenuUI::kScore, score);
    else
        uc->battleScore = BattleRules::addScore(uc->battleScore, score);
}

void GameLayer::hideScorePopup() {
    setTempScores();
    if (!scoreLabel) return;
    scoreLabel->stopAllActions();
    scoreLabel->setVisible(false);
}

void GameLayer::addRewardSprite(GameTile* tile) {
    if (!tile || !gameBox) return;
    const int tag = BattleRules::carrotTagFor(static_cast<int>(gameBox->readyToRemoveTiles.size()));
    if (tag == 0) return;
    const bool blue = tag == BattleRules::kBlueCarrotTag;
    Sprite* carrot = Sprite::create(blue ? "lanluobo.png" : "UITY1.png");
    if (!carrot) carrot = Sprite::create();
    carrot->setTag(tag);
    carrot->setPosition(tile->pixPosition());
    carrot->setOpacity(180);
    carrot->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, 330), RotateTo::create(0.3f, 0))));
    addChild(carrot, 11);
    rewardSprites.push_back(carrot);
    ++rewardCount;
}

void GameLayer::removeReward(Node* sprite, int tag) {
    const int carrots = BattleRules::carrotValue(tag);
    if (pGameMenuUI)
        pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, carrots);
    else
        UserContent::usercontent()->battleCarrots += carrots;
    if (sprite) sprite->removeFromParent(true);
}

// ---- Heads-up display -----------------------------------------------------------------------

void GameLayer::addGameMenuUI() {
    if (pGameMenuUI) return;
    LayoutPanel* loaded =
        panels::loadPanel(this, "ZDxinxi.ccbi", "GameLayerMenuUI", loaderFor<GameLayerMenuUI>());
    pGameMenuUI = dynamic_cast<GameLayerMenuUI*>(loaded);
    if (!pGameMenuUI) return;
    addChild(pGameMenuUI, 11);
    pGameMenuUI->initView(petTeam);
    pGameMenuUI->onPause = [this] { return pressPause(); };
    pGameMenuUI->onCapture = [this] {
        if (captureButton) captureButton();
    };
    if (pGameMenuUI->mGoldImage) carrotTarget = inLayer(*this, pGameMenuUI->mGoldImage.get());
    if (pGameMenuUI->pColor) energyOrigin = inLayer(*this, pGameMenuUI->pColor.get());
}

void GameLayer::syncEnergyDisplay() {
    if (!pGameMenuUI) return;
    const int shown = pGameMenuUI->getTypeNumber(GameLayerMenuUI::kEnergy);
    if (energyTotal > shown)
        pGameMenuUI->addNumber(GameLayerMenuUI::kEnergy, energyTotal - shown);
    else if (energyTotal < shown)
        pGameMenuUI->setColorNumber(energyTotal);
    if (pGameMenuUI->fillFraction != energyFraction)
        pGameMenuUI->setColorNumberImage(energyFraction);
}

void GameLayer::resetEnergy() {
    energyTotal = 0;
    energyFraction = 0;
    // The bomb lands in a refill, after its clearing has shown the bar: nothing else would
    // show the empty bar before the next clearing.
    syncEnergyDisplay();
}

// ---- Combo label ------------------------------------------------------------------------------

void GameLayer::addLianjiNumber() {
    if (comboImage) return;
    comboImage = Sprite::create("UITYlianji.png");
    if (!comboImage) return;
    // The display says where the sign stands (between the fighters, so it hides neither);
    // without that point it goes beside the pet's middle.
    const Size s = comboImage->getContentSize();
    Vec2 at(125, 396);
    if (pGameMenuUI && pGameMenuUI->pLianji)
        at = inLayer(*this, pGameMenuUI->pLianji.get());
    else if (pGameMenuUI && pGameMenuUI->pMyPet)
        at = inLayer(*this, pGameMenuUI->pMyPet.get()) + Vec2(30, 40 - s.height / 3);
    comboImage->setAnchorPoint({0.5f, 0.5f});
    comboImageAt = at;
    comboImage->setPosition(comboImageAt);
    comboImage->setVisible(false);
    addChild(comboImage, 13);
    comboLabel = LabelAtlas::create("0", "Numberjiesuan.png", 11, 13, '0');
    if (comboLabel) {
        // The count sits in the sign's window, right of its linked stars.
        comboLabel->setAnchorPoint({0.5f, 0.5f});
        comboLabel->setScale(1.2f);
        comboLabelAt = Vec2(comboImageAt.x + s.width * 0.25f, comboImageAt.y);
        comboLabel->setPosition(comboLabelAt);
        comboLabel->setVisible(false);
        addChild(comboLabel, 13);
    }
}

void GameLayer::setLianjiNumber(int n) {
    shownCombo = n;
    syncEnergyDisplay();
    if (n < 1) return;  // the initial fill takes the count from -1 to 0 and shows nothing
    if (n >= 10 && n % 10 == 0) {
        const int roll = GameServices::roll(10);
        if (BattleRules::superAttackDue(n, roll) && superAttack) superAttack();
    }
    if (comboLabel) comboLabel->setString(std::to_string(n));
    const std::pair<Node*, Vec2> shown[] = {{comboImage, comboImageAt}, {comboLabel, comboLabelAt}};
    for (auto [node, at] : shown) {
        if (!node) continue;
        node->stopActionByTag(kComboShowTag);
        node->setVisible(true);
        node->setOpacity(0);
        node->setPosition(at.x, at.y - 50);
        Action* a =
            Spawn::create(FadeIn::create(0.3f), EaseBounceOut::create(MoveTo::create(0.3f, at)));
        a->setTag(kComboShowTag);
        node->runAction(a);
    }
    setGameMaxButterUI();
}

void GameLayer::setGameMaxButterUI() {
    comboQuiet.ticks = 0;
    setGameMaxButterNumber();
}

void GameLayer::setGameMaxButterNumber() {
    unschedule(kComboTimeoutKey);
    if (comboQuiet.tick()) {
        scheduleOnce([this](float) { setGameMaxButterNumber(); }, 1.0f, kComboTimeoutKey);
        return;
    }
    setLianjiNumberVisible();
}

void GameLayer::setLianjiNumberVisible() {
    for (Node* n : {static_cast<Node*>(comboImage), static_cast<Node*>(comboLabel)})
        if (n) {
            n->stopActionByTag(kComboShowTag);
            n->setVisible(false);
        }
    UserContent::usercontent()->comboCount = 0;
    if (comboLabel) comboLabel->setString("0");
}

// ---- Combo strip ------------------------------------------------------------------------------

void GameLayer::setBoxUI() {
    syncEnergyDisplay();
    if (comboStrip.advance() == BattleRules::ComboStrip::Step::Lit) {
        setBoxLayerUISprite();
        chainQuiet.ticks = 0;
        setGameButterNumber();
        return;
    }
    unschedule(kStripTimeoutKey);
    if (superClock.running()) return;
    DailyTasks::count(DailyTasks::kSuperMode);
    setBoxLayerUISpriteOp(1);
    superClock.startFromChain();
    mirrorSuperFlags(*this);
    addMoLayerUI(0);
    superElapsed = 0;
    armSuperClock();
}

void GameLayer::setBoxLayerUISprite() {
    const int row = comboStrip.chainStep;
    if (!pBoxLayer || row < 1 || row > 6) return;
    for (auto& column : pBoxLayer->pTile)
        if (Sprite* cell = column[static_cast<std::size_t>(row - 1)].get())
            cell->setDisplayFrameWithName("ZDkuai1.png");
}

void GameLayer::setBoxLayerUISpriteOp(int op) {
    forEachCell(pBoxLayer, [op](Sprite* cell) {
        cell->stopActionByTag(kBlinkTag);
        cell->setOpacity(255);
        if (op != 1) return;
        Action* blink = RepeatForever::create(
            Sequence::create(FadeTo::create(0.5f, 155), FadeTo::create(0.5f, 255)));
        blink->setTag(kBlinkTag);
        cell->runAction(blink);
    });
}

void GameLayer::RemoveBoxLayerUISprite() {
    forEachCell(pBoxLayer, [](Sprite* cell) { cell->setDisplayFrameWithName("ZDkuai0.png"); });
}

void GameLayer::setGameButterNumber() {
    unschedule(kStripTimeoutKey);
    if (chainQuiet.tick()) {
        scheduleOnce([this](float) { setGameButterNumber(); }, 1.0f, kStripTimeoutKey);
        return;
    }
    comboStrip.reset();
    RemoveBoxLayerUISprite();
}

// ---- Super mode -------------------------------------------------------------------------------

void GameLayer::addMoLayerUI(int kind) {
    if (kind == 1) {
        // An element tile that takes over a running super mode does not start another one.
        if (!superClock.running()) DailyTasks::count(DailyTasks::kSuperMode);
        if (superClock.fromChain) {
            unschedule(kSuperClockKey);
            removeMoLayerUI();
        }
        superClock.startFromElement();
        mirrorSuperFlags(*this);
        superElapsed = 0;
        armSuperClock();
    }
    if (pMoLayer) return;
    pMoLayer = MoLayer::create(kind);
    if (!pMoLayer) return;
    // Above the background, below the board: the board's own z order is 1.
    addChild(pMoLayer, 0);
    UserContent::usercontent()->initBackVideo(2);
}

void GameLayer::armSuperClock() {
    // Super mode counts whole seconds of play; the frames of a second are summed here so a
    // pause keeps the part of the second already played and the resume goes on from it.
    schedule(
        [this](float dt) {
            superElapsed += dt;
            if (superElapsed + 1e-6 < 1.0) return;
            superElapsed -= 1.0;
            setSupVis();
        },
        kSuperClockKey, 0);
}

void GameLayer::removeMoLayerUI() {
    if (!pMoLayer) return;
    pMoLayer->removeFromParent(true);
    pMoLayer = nullptr;
}

void GameLayer::setSupVis() {
    UserContent* uc = UserContent::usercontent();
    switch (superClock.tick(uc->battlePaused)) {
        case BattleRules::SuperClock::Tick::Paused:
            unschedule(kSuperClockKey);  // the resume arms it again
            return;
        case BattleRules::SuperClock::Tick::Running:
            return;
        case BattleRules::SuperClock::Tick::Ended:
            break;
    }
    unschedule(kSuperClockKey);
    superElapsed = 0;
    mirrorSuperFlags(*this);
    removeMoLayerUI();
    uc->initBackVideo(1);
    if (!sprintRunning) RemoveBoxLayerUISprite();
    setBoxLayerUISpriteOp(0);
    comboStrip.reset();
}

void GameLayer::GameIshaveProps() {
    if (superClock.running()) {
        superClock.finishNow();
        setSupVis();
    }
    showEndNotice(1);
}

void GameLayer::beginDashOverlay() {
    setBoxLayerUISpriteOp(1);
    if (!pMoLayer) {
        pMoLayer = MoLayer::create(0);
        if (pMoLayer) addChild(pMoLayer, 0);
    }
}

void GameLayer::endDash() {
    sprintRunning = false;
    if (superClock.running()) return;
    removeMoLayerUI();
    setBoxLayerUISpriteOp(0);
    RemoveBoxLayerUISprite();
}
