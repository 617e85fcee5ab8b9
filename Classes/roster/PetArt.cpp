/*
 * Turns creature ids into frame names, puts those frames on sprites, and scales or tints them.
 * `showFitted` builds on `pictureOf` and `showFrame`, so a missing frame leaves the old picture
 * and scale alone.
 */
#include "roster/PetArt.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

std::string PetArt::pictureOf(int id) {
    char name[40];
    std::snprintf(name, sizeof name, "PetIDNumber%d.png", id);
    return name;
}

std::string PetArt::headOf(int id) {
    char name[40];
    std::snprintf(name, sizeof name, "PetHeadImage%d.png", id);
    return name;
}

bool PetArt::showFrame(Sprite* sprite, const std::string& name) {
    if (!sprite) return false;
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) {
        log("roster: no picture %s", name.c_str());
        return false;
    }
    sprite->setDisplayFrame(f);
    return true;
}

void PetArt::showFitted(Sprite* sprite, int id, float fit) {
    if (!sprite || !showFrame(sprite, pictureOf(id))) return;
    // Read after the frame is swapped, so the fit uses the new picture: 96 by 64 fitted to 48
    // gives a scale of 48 / 96 = 0.5.
    const Size s = sprite->getContentSize();
    const float scale = s.width > 0 && s.height > 0 ? fit / std::max(s.width, s.height) : 1.0f;
    // The pictures face right; on the roster's cards the pets face the player's way.
    sprite->setScaleX(-scale);
    sprite->setScaleY(scale);
}

void PetArt::darken(Node* node, int opacity) {
    if (!node) return;
    node->setColor({0, 0, 0});
    // Clamping before the cast keeps the value from wrapping: 300 becomes 255, not 44.
    node->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

void PetArt::lighten(Node* node) {
    if (!node) return;
    node->setColor({255, 255, 255});
    node->setOpacity(255);
}
