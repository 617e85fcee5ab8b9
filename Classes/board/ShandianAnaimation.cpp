#include "board/ShandianAnaimation.h"

#include <cmath>
#include <string>

#include "engine/Actions.h"
#include "engine/Sprite.h"

using namespace engine;

ShandianAnaimation* ShandianAnaimation::create(int colour, const Vec2& from, const Vec2& to,
                                               std::function<void(ShandianAnaimation*)> done) {
    auto* bolt = new ShandianAnaimation();
    bolt->autorelease();
    bolt->build(colour, from, to);
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < kFlickerSteps; ++i) {
        steps.push_back(DelayTime::create(kStepTime));
        steps.push_back(CallFunc::create([bolt] { bolt->flicker(); }));
    }
    steps.push_back(CallFunc::create([bolt, done = std::move(done)] {
        if (done) done(bolt);
    }));
    steps.push_back(RemoveSelf::create(true));
    bolt->runAction(Sequence::create(steps));
    return bolt;
}

void ShandianAnaimation::build(int colour, const Vec2& from, const Vec2& to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    boltLength = std::sqrt(dx * dx + dy * dy);
    // The node's origin is the bomb's centre; the segments stand on it pointing up, and the
    // rotation (clockwise from straight up) turns them toward the target.
    setPosition(from);
    setRotation(static_cast<float>(std::atan2(dx, dy) * 180.0 / M_PI));
    const std::string frame = "shandian" + std::to_string(colour) + ".png";
    float base = 0;
    while (base < boltLength) {
        Sprite* seg = Sprite::createWithSpriteFrameName(frame);
        if (!seg) break;
        Rect rect = seg->getTextureRect();
        const float full = rect.size.height;
        if (full <= 1) break;  // a segment must advance the bolt
        const float h = std::min(full, boltLength - base);
        if (h < full) {
            rect.size.height = h;
            seg->setTextureRect(rect);
        }
        Sprite* copy = Sprite::createWithSpriteFrameName(frame);
        if (h < full) copy->setTextureRect(rect);
        copy->setOpacity(0);
        for (Sprite* s : {seg, copy}) {
            s->setAnchorPoint({0.5f, 0});
            s->setPosition(0, base);
            addChild(s, s == seg ? 0 : 1);
        }
        segments.push_back(seg);
        copies.push_back(copy);
        base += full - 1;  // each segment overlaps the one below by a point
    }
}

void ShandianAnaimation::flicker() {
    ++step;
    // Alternate segments swap between the bolt and its copy, so the light seems to run along it.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool lit = (step + static_cast<int>(i)) % 2 == 0;
        segments[i]->setOpacity(lit ? 255 : 120);
        copies[i]->setOpacity(lit ? 0 : 200);
    }
}
