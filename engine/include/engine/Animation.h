// Frame animation: a list of sprite frames shown one after another, and the action that plays
// it on a sprite.
#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
  public:
    /// An animation with no frames yet.
    static Animation* create();
    /// An animation of `frames`, each shown `delayPerUnit` seconds, played `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds a whole picture resource as a frame; false (logged) when missing.
    bool addSpriteFrameWithFileName(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    /// Seconds each frame is shown.
    void setDelayPerUnit(float d) { delay_ = d < 0 ? 0 : d; }
    float getDelayPerUnit() const { return delay_; }
    /// Times the frames are played in a row (at least 1).
    void setLoops(unsigned n) { loops_ = n == 0 ? 1 : n; }
    unsigned getLoops() const { return loops_; }
    /// Whether the sprite goes back to the frame it had once the animation stops.
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    /// Seconds for all frames once.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

/// Plays an animation on a sprite: frame after frame over the duration x loops.
class Animate : public ActionInterval {
  public:
    /// The action for `animation`; null without one.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    /// The same frames backwards.
    Action* reverse() const override;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace engine
