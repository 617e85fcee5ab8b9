/*
 * Builds a bullet with its fruit picture as a child sprite, which `picture` also holds. Levels
 * outside 1..79 are clamped: 0 shows shuiguo1.png and 120 shows shuiguo79.png.
 */
#include "battle/GameBullet.h"

#include <algorithm>
#include <string>

#include "engine/SpriteFrameCache.h"

using namespace engine;

int GameBullet::pictureFor(int bulletLevel) { return std::clamp(bulletLevel, 1, 79); }

GameBullet* GameBullet::createWithLevel(int bulletLevel) {
    GameBullet* b = create();
    if (!b) return nullptr;
    const std::string name = "shuiguo" + std::to_string(pictureFor(bulletLevel)) + ".png";
    Sprite* p = SpriteFrameCache::getInstance()->hasSpriteFrame(name)
                    ? Sprite::createWithSpriteFrameName(name)
                    : nullptr;
    if (!p) p = Sprite::create();
    b->picture = p;
    b->addChild(p);
    return b;
}
