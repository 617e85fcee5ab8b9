#include "battle/GameBZView.h"

#include "battle/GameLayer.h"
#include "engine/Sprite.h"

using namespace engine;

const std::array<const char*, 5> GameBZView::kTips = {"UIBZbishaji", "UIBZbuzhuochenggong",
                                                      "UIBZchongwushangdian", "UIBZchongwutouxiang",
                                                      "UIBZzidanshengji"};

bool GameBZView::onTouchBegan(Touch* touch) {
    if (!press(pToShopZuanshi.get(), touch)) return true;
    // Moved out and cleared before the call, so a second press finds nothing left to run.
    std::function<void()> then = std::move(onDone);
    onDone = nullptr;
    setClosing();
    if (then) then();
    // The battle start may have replaced the scene; only a battle still showing the tip
    // removes it.
    if (GameLayer* battle = GameLayer::GameLayerInstance; battle && battle->pGameBZView == this)
        battle->removeGameBZ();
    return true;
}
