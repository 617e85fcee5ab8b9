/*
 * When the burst has played, starts the buff's effect at the burst's place, converted to the
 * battle's space, then runs onPlayed and removes the burst.
 */
#include "battle/TiiActionUI.h"

#include "battle/GameLayer.h"

using namespace engine;

void TiiActionUI::callback() {
    GameLayer* battle = GameLayer::GameLayerInstance;
    if (battle && getParent()) {
        const Vec2 world = getParent()->convertToWorldSpace(getPosition());
        battle->startTiiEffect(kind, battle->convertToNodeSpace(world));
    }
    // Moved out and cleared first, so a second callback cannot apply the buff again.
    std::function<void()> played = std::move(onPlayed);
    onPlayed = nullptr;
    if (played) played();
    removeThis();
}
