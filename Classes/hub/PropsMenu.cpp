#include "hub/PropsMenu.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

PropsMenu* PropsMenu::propsInstance = nullptr;

PropsMenu::PropsMenu() { propsInstance = this; }

PropsMenu::~PropsMenu() {
    if (propsInstance == this) propsInstance = nullptr;
}

Scene* PropsMenu::scene() {
    Scene* s = Scene::create();
    if (PropsMenu* layer = PropsMenu::create()) s->addChild(layer);
    return s;
}

bool PropsMenu::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const bool tall = Director::getInstance()->getFrameSize().height == 1136;
    if (Sprite* back = Sprite::create(tall ? "MenuBack_iphone5.png" : "MenuBack.png")) {
        back->setPosition(win.width / 2, win.height / 2);
        addChild(back, 0);
    }
    return true;
}
