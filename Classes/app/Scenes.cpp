/*
 * Maps each scene kind to the class that builds it and hands the new scene to the director.
 */
#include "app/Scenes.h"

#include "app/MainMenu.h"
#include "battle/GameLayer.h"
#include "engine/Director.h"
#include "hub/PropsMenu.h"
#include "taskgame/TaskGameView.h"
#include "tutorial/PlayerGuide.h"

namespace scenes {

engine::Scene* make(Kind kind) {
    switch (kind) {
        case Kind::MainMenu:
            return MainMenu::scene();
        case Kind::PropsMenu:
            return PropsMenu::scene();
        case Kind::Battle:
            return GameLayer::scene();
        case Kind::HubBattle: {
            engine::Scene* s = GameLayer::hubBattleScene();
            // The guide finds the battle through GameLayerInstance, so the battle scene has to be
            // made first.
            PlayerGuide::attachToBattle(GameLayer::GameLayerInstance);
            return s;
        }
        case Kind::TaskGame:
            return TaskGameView::scene();
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

void go(Kind kind) { engine::Director::getInstance()->replaceScene(make(kind)); }

void enteredForeground() {
    if (GameLayer* battle = GameLayer::GameLayerInstance) battle->pressPause();
}

}  // namespace scenes
