// What a clearing earns and shows besides the score popup (ScorePopup): the heads-up display's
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
    pGameMenuUI->onCapture = [this] { captureButton(); };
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
        if (BattleRules::superAttackDue(n, roll)) superAttack();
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
    UserContent* uc = UserContent::usercontent();
    if (uc->TaskID == 6) {
        uc->add(&UserContent::TaskNumber, 1);
    }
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
