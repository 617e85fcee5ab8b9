// The heads-up display the battle shows its counters on, and the energy bar's part of it (the
// score popup is ScorePopup, the combo and super mode BattleCombo).
#include <string>

#include "app/GameServices.h"
#include "app/PanelHost.h"
#include "battle/BattleRules.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Services.h"

using namespace engine;

namespace {

// A node's position is relative to its parent, so it goes through world space before it is turned
// into the layer's own coordinates. A null node, or one without a parent, gives a default Vec2.
Vec2 inLayer(const GameLayer& layer, const Node* node) {
    if (!node || !node->getParent()) return {};
    return layer.convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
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
