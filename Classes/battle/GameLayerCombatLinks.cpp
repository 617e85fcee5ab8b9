// Where the fight meets the rest of the battle: the display's stand points and head icons, the
// effect panels it plays, the flow's defeat handling, pause, resume and clean-up, the sprint
// and the display's counters.
#include "app/LayoutEffect.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/PetADUI.h"
#include "battle/ShengmingbuZu.h"
#include "data/UserContent.h"
#include "ui/TiiActionUI.h"

using namespace engine;

void GameLayer::linkCombat() {
    teamDefeated = [this] { onTeamDefeated(); };
    lineDefeated = [this] {
        // A clear win: play stops, the specials left on the board fire and the settlement
        // follows, as after a defeat without a revive.
        UserContent::usercontent()->battleHalted = true;
        gameState = 0;
        GamePauseFunction();
        showEndNotice(0);
    };
    sprintActive = [this] { return sprintRunning; };
    pauseFight = [this] {
        stopMeleeTimers();
        unschedule("setBuffTime");
    };
    resumeFight = [this] {
        startMeleeTimers();
        if (GamePet* pet = frontFighter(); pet && pet->attackBuff)
            schedule([this](float) { setBuffTime(); }, "setBuffTime", 1.0f);
    };
    removeFighters = [this] { removeAllFighters(); };

    showLowHpPrompt = [this](const Vec2& at) {
        if (auto* prompt =
                LayoutEffect::load<ShengmingbuZu>("UIshengmingbuzu.ccbi", "ShengmingbuZu")) {
            prompt->setScale(0.7f);
            prompt->setPosition(at);
            addChild(prompt, 20);
        }
    };
    showHitPanel = [this](const Vec2& at) {
        if (auto* flash = LayoutEffect::load<PetADUI>("TXguaiwuaida.ccbi", "PetADUI")) {
            flash->setPosition(at);
            flash->setScale(0.6f);
            addChild(flash, 13);
        }
    };
    showBuffBurst = [this](int kind, const Vec2& at, std::function<void()> played) {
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
    };

    GameLayerMenuUI* hud = pGameMenuUI;
    if (!hud) return;
    creditCarrots = [hud](int n) { hud->addNumber(GameLayerMenuUI::kCarrots, n); };
    creditScore = [hud](int n) { hud->addNumber(GameLayerMenuUI::kScore, n); };
    auto here = [this](const Node* n) {
        return convertToNodeSpace(n->getParent()
                                      ? n->getParent()->convertToWorldSpace(n->getPosition())
                                      : n->getPosition());
    };
    if (hud->pMyPet) combatAnchors.petStand = here(hud->pMyPet.get());
    if (hud->pEPet) {
        combatAnchors.monsterStand = here(hud->pEPet.get());
        combatAnchors.standAnchor = hud->pEPet->getAnchorPoint();
    }
    if (hud->pMypetHpbuzu) combatAnchors.lowHpPoint = here(hud->pMypetHpbuzu.get());
    for (int i = 0; i < 3; ++i) combatAnchors.heads[static_cast<size_t>(i)] = hud->teamHead(i);
}
