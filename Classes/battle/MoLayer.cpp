/*
 * Covers the window with a gradient and stars that rise, spin and start again from below. For kind
 * 0 a keyed timer also steps the gradient's colours every 0.1 s. A star's rise ends in riseAgain,
 * which starts the next one, so the motion sustains itself until the star is removed. Pausing
 * removes stars and timer but leaves the gradient in place, and resuming brings both back.
 */
#include "battle/MoLayer.h"

#include <algorithm>

#include "app/GameServices.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Services.h"

using namespace engine;

namespace {

constexpr const char* kCycleKey = "cycleColours";
constexpr uint8_t kGradientOpacity = 110;

// The stars are eye candy: they draw from the cosmetic stream so the battle's own draws stay
// the same whatever the overlay does.
float cosmetic01() { return GameServices::cosmeticRandom().uniform01(); }

// A rise of "0 to 4 s"; a star that rose in no time at all would only flicker.
float riseSeconds() { return std::max(0.3f, 4.0f * cosmetic01()); }

}  // namespace

MoLayer* MoLayer::create(int kind) {
    auto* m = new MoLayer();
    if (!m->initWithKind(kind)) {
        // Not autoreleased yet, so a failed layer is deleted directly.
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool MoLayer::initWithKind(int k) {
    if (!Layer::init()) return false;
    kind = k;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    if (kind == 0) {
        gradient = LayerGradient::create(Color4B(colours.start, kGradientOpacity),
                                         Color4B(colours.end, kGradientOpacity));
    } else {
        gradient = LayerGradient::create(Color4B(0, 0, 0, 170), Color4B(0, 0, 0, 40));
    }
    if (gradient) {
        gradient->setContentSize(win);
        addChild(gradient, 0);
    }
    addStars();
    if (kind == 0) schedule([this](float dt) { cycleColours(dt); }, kCycleKey, 0.1f);
    return true;
}

void MoLayer::cycleColours(float) {
    colours.step();
    if (!gradient) return;
    gradient->setStartColor(colours.start);
    gradient->setEndColor(colours.end);
}

void MoLayer::addStars() {
    const Size win = getContentSize();
    for (int i = 0; i < kStars; ++i) {
        Sprite* star = Sprite::create("Star.png");
        if (!star) return;
        // The first rise starts at a random height, so the stars are spread over the screen at
        // once; x is kept for a vertical path.
        const float x = cosmetic01() * win.width;
        star->setPosition(x, cosmetic01() * win.height);
        addChild(star, 1);
        stars.push_back(star);
        star->runAction(Sequence::create(MoveTo::create(riseSeconds(), Vec2(x, win.height + 20)),
                                         CallFuncN::create([this](Node* n) { riseAgain(n); })));
        star->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.5f, 220), RotateTo::create(0.5f, 0))));
    }
}

void MoLayer::riseAgain(Node* star) {
    const Size win = getContentSize();
    const float x = cosmetic01() * win.width;
    // The spin repeats forever, so without this each rise would add another spin on top of the old
    // one.
    star->stopAllActions();
    star->setPosition(x, -20);
    star->setRotation(0);
    star->runAction(Sequence::create(MoveTo::create(riseSeconds(), Vec2(x, win.height + 20)),
                                     CallFuncN::create([this](Node* n) { riseAgain(n); })));
    star->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(1.0f, 220), RotateTo::create(1.0f, 0))));
}

void MoLayer::pauseOverlay() {
    if (paused) return;
    paused = true;
    // Removal with cleanup stops the actions, whose callbacks hold this layer. The list holds
    // plain pointers, so it must be emptied along with the stars.
    for (Sprite* s : stars) s->removeFromParent(true);
    stars.clear();
    unschedule(kCycleKey);
}

void MoLayer::resumeOverlay() {
    // Without this check a second resume would add another set of stars. The colours go on from
    // where the pause left them.
    if (!paused) return;
    paused = false;
    addStars();
    if (kind == 0) schedule([this](float dt) { cycleColours(dt); }, kCycleKey, 0.1f);
}
