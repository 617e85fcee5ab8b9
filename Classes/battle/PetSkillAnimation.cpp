/*
 * Plays a flash over a tile as numbered steps driven by the caller. init loads the frames hidden,
 * and each shanAction call draws one step, returning true at the landing step only.
 */
#include "battle/PetSkillAnimation.h"

#include <cstdio>

using namespace engine;

PetSkillAnimation* PetSkillAnimation::createFor(GameTile* tile) {
    PetSkillAnimation* flash = create();
    if (flash) flash->tile = tile;
    return flash;
}

bool PetSkillAnimation::init() {
    if (!Sprite::init()) return false;
    for (int i = 0; i < kFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "txguaiwujizhong%d.png", i + 1);
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        if (!s) s = Sprite::create();  // without the art the flash still keeps its time
        s->setVisible(false);
        addChild(s);
        frames[static_cast<size_t>(i)] = s;
    }
    return true;
}

bool PetSkillAnimation::shanAction() {
    for (auto& f : frames) f->setVisible(false);
    auto show = [this](int frame, float scale = 1.0f, int opacity = 255) {
        Sprite* s = frames[static_cast<size_t>(frame - 1)].get();
        s->setVisible(true);
        s->setScale(scale);
        s->setOpacity(static_cast<uint8_t>(opacity));
    };
    static constexpr float kGrowth[] = {1.15f, 1.25f, 1.4f, 1.6f};
    // Counts on past the last step, where nothing is shown and the result is false, so the landing
    // is reported once.
    const int s = step++;
    switch (s) {
        case 0:
            show(1);
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            // Step 1 uses kGrowth[0], 1.15, and step 4 uses kGrowth[3], 1.6.
            show(1, kGrowth[s - 1]);
            break;
        case 5:
            show(2);
            break;
        case 6:
            show(3);
            break;
        case 7:
            // Frame 3 drops to 102 of 255, or 40%, beneath frame 4 at full opacity.
            show(3, 1.0f, 102);
            show(4);
            break;
        case kLandingStep:
            show(4, 1.0f, 178);
            return true;
        default:
            break;
    }
    return false;
}
