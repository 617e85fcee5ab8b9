// Where the fight meets the rest of the battle: the display's stand points, head icons and
// counters, the effect panels it plays, the win, and the flow's pause and resume.
#include "app/LayoutEffect.h"
#include "battle/BattleRules.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/PetADUI.h"
#include "battle/ShengmingbuZu.h"
#include "data/UserContent.h"
#include "ui/TiiActionUI.h"

using namespace engine;

void GameLayer::onLineDefeated() {
    // A clear win: play stops, the specials left on the board fire and the settlement
    // follows, as after a defeat without a revive.
    UserContent::usercontent()->battleHalted = true;
    gameState = 0;
    GamePauseFunction();
    showEndNotice(0);
}

void GameLayer::pauseFight() { fight_.pause(); }

void GameLayer::resumeFight() {
    fight_.resume();
    // A pause stops the sprint between two of its super attacks; the resume carries it on.
    if (sprintRunning && !fight_.superAttackOn()) chongci();
}

void GameLayer::creditCarrots(int n) {
    if (pGameMenuUI)
        pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, n);
    else
        UserContent::usercontent()->battleCarrots += n;
}

void GameLayer::creditScore(int n) {
    if (pGameMenuUI) {
        pGameMenuUI->addNumber(GameLayerMenuUI::kScore, n);
        return;
    }
    UserContent* uc = UserContent::usercontent();
    uc->battleScore = BattleRules::addScore(uc->battleScore, n);
}

void GameLayer::showLowHpPrompt(const Vec2& at) {
    if (auto* prompt = LayoutEffect::load<ShengmingbuZu>("UIshengmingbuzu.ccbi", "ShengmingbuZu")) {
        prompt->setScale(0.7f);
        prompt->setPosition(at);
        addChild(prompt, 20);
    }
}

void GameLayer::showHitPanel(const Vec2& at) {
    if (auto* flash = LayoutEffect::load<PetADUI>("TXguaiwuaida.ccbi", "PetADUI")) {
        flash->setPosition(at);
        flash->setScale(0.6f);
        addChild(flash, 13);
    }
}

void GameLayer::showBuffBurst(int kind, const Vec2& at, std::function<void()> played) {
    if (auto* burst = LayoutEffect::load<TiiActionUI>("UIpilaodonghua.ccbi", "TiiActionUI")) {
        burst->setKind(kind);
        burst->onPlayed = [this, played = std::move(played)](int k, const Vec2& world) {
            startTiiEffect(k, convertToNodeSpace(world));
            if (played) played();
        };
        burst->setPosition(at);
        addChild(burst, 12);
    } else {
        startTiiEffect(kind, at);  // without its layout the effect plays at once
        if (played) played();
    }
}

void GameLayer::linkCombat() {
    if (pGameMenuUI) fight_.anchorTo(*pGameMenuUI);
}
