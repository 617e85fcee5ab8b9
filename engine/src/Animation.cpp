/*
 * Plays a list of sprite frames on a Sprite over time. An Animation holds the frames, the delay
 * and the loop count, and an Animate turns the fraction it gets in update into a frame index. The
 * sprite is touched only when that index changes. startWithTarget records the frame on display so
 * that stop can put it back if the Animation asks for it.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

Animation* Animation::create() { return createAndInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* a = create();
    // Null entries are dropped by addSpriteFrame, so the animation can end up with fewer frames
    // than the list.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    SpriteFrame* f = SpriteFrame::create(file);
    if (!f) return false;
    addSpriteFrame(f);
    return true;
}

Animate* Animate::create(Animation* animation) {
    return createWith<Animate>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    animation_ = animation;
    // The duration covers all loops and is fixed here, while update reads the frames and loop
    // count afresh on each call.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update always sets one.
    shown_ = -1;
    original_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->displayFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    const int units = n * static_cast<int>(animation_->getLoops());
    // Frame k shows from k/units of the way on; the last one holds at the very end.
    const int unit =
        std::min(units - 1, static_cast<int>(std::floor(t * static_cast<float>(units))));
    // With 4 frames and 2 loops there are 8 units: t = 0.7 gives unit 5, which is frame 1, and t =
    // 1 is held at unit 7, frame 3. With 0 loops unit is -1, which max raises to the first frame.
    const int index = std::max(0, unit) % n;
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        if (animation_->getRestoreOriginalFrame() && original_)
            sprite->setDisplayFrame(original_.get());
    original_.reset();
    ActionInterval::stop();
}

// The copy plays the same Animation object, so frames added to it later show up in both.
Action* Animate::clone() const { return create(animation_.get()); }

Action* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* back = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(),
                                                        animation_->getLoops());
    // Set separately because createWithSpriteFrames does not take this flag.
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

}  // namespace engine
