/*
 * Builds the purchase wait layer: a half-transparent black cover, a wheel that turns once in three
 * seconds, and a claim on touches.
 */
#include "hub/ShopZSLoadLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

bool ShopZSLoadLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 120), win.width, win.height));
    // Without the picture the layer still dims and blocks.
    if (Sprite* wheel = Sprite::create("ccbResources/loading.png")) {
        wheel->setPosition(Vec2(win.width / 2, win.height / 2));
        wheel->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
        addChild(wheel);
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}
