#include "battle/GameLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

GameLayer* GameLayer::GameLayerInstance = nullptr;

GameLayer::GameLayer() { GameLayerInstance = this; }

GameLayer::~GameLayer() {
    if (GameLayerInstance == this) GameLayerInstance = nullptr;
}

Scene* GameLayer::scene() {
    Scene* s = Scene::create();
    if (GameLayer* layer = GameLayer::create()) s->addChild(layer);
    return s;
}

bool GameLayer::init() { return Layer::init(); }
