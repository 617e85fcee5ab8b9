/*
 * Shows one of two pictures once the layout is loaded: "normal" up to 480 points of height, "tall"
 * above.
 */
#include "battle/GameBackgroundUI.h"

#include "engine/Director.h"

using namespace engine;

void GameBackgroundUI::onNodeLoaded(Node*, LayoutReader*) {
    const bool tall = Director::getInstance()->getWinSize().height > 480;
    if (Node* normal = getChildByName("normal")) normal->setVisible(!tall);
    if (Node* high = getChildByName("tall")) high->setVisible(tall);
}
