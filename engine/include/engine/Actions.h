// Concrete actions: motion, scale, rotation, fade and tint over time, instant changes and
// callbacks, sequences, spawns, repeats, speed and easing wrappers.
//
// Every class is made with a static `create` that returns an autoreleased action; composite
// actions keep one reference to each inner action. Progress is driven by time, not by frame
// count, so the same total time gives the same end state whatever the frame split, and an
// action that has finished leaves its node exactly at the target value.
#pragma once

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

// Motion ----------------------------------------------------------------------------------

/// Moves the node to an absolute position.
class MoveTo : public ActionInterval {
  public:
    /// Autoreleased move to `position` over `duration` seconds.
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

  private:
    Vec2 end_;
    Vec2 start_;
};

/// Moves the node by an offset. Other changes to the position made meanwhile (another action,
/// game code) are kept: the offset is added on top of them.
class MoveBy : public ActionInterval {
  public:
    /// Autoreleased move by `delta` over `duration` seconds.
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

/// Jumps the node by an offset in `jumps` hops of `height` points; the hops add to the offset
/// and, like MoveBy, on top of other changes to the position.
class JumpBy : public ActionInterval {
  public:
    /// Autoreleased jump by `delta` over `duration` seconds.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  private:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

/// Jumps the node to an absolute position in `jumps` hops of `height` points.
class JumpTo : public ActionInterval {
  public:
    /// Autoreleased jump to `position` over `duration` seconds.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

  private:
    Vec2 end_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
};

// Scale and rotation ----------------------------------------------------------------------

/// Scales the node to absolute x and y factors.
class ScaleTo : public ActionInterval {
  public:
    /// Autoreleased uniform scale to `scale`.
    static ScaleTo* create(float duration, float scale);
    /// Autoreleased scale to `sx` by `sy`.
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

/// Multiplies the node's scale by x and y factors.
class ScaleBy : public ActionInterval {
  public:
    /// Autoreleased uniform scale by `factor`.
    static ScaleBy* create(float duration, float factor);
    /// Autoreleased scale by `fx` by `fy`.
    static ScaleBy* create(float duration, float fx, float fy);
    bool initWithDuration(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    /// Scales by the inverse factors (a clone when a factor is 0).
    ScaleBy* reverse() const override;

  private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

/// Turns the node to an angle in degrees (clockwise) along the shorter arc; ends on exactly
/// the given angle.
class RotateTo : public ActionInterval {
  public:
    /// Autoreleased turn to `degrees`.
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

  private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

/// Turns the node by an angle in degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
  public:
    /// Autoreleased turn by `degrees`.
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float angle_ = 0;
    float start_ = 0;
};

// Appearance ------------------------------------------------------------------------------

/// Fades the node's opacity to a value.
class FadeTo : public ActionInterval {
  public:
    /// Autoreleased fade to `opacity`.
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

/// Fades the node's opacity up to 255.
class FadeIn : public FadeTo {
  public:
    /// Autoreleased fade to fully opaque.
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    /// A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

/// Fades the node's opacity down to 0.
class FadeOut : public FadeTo {
  public:
    /// Autoreleased fade to fully transparent.
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    /// A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

/// Tints the node to a colour.
class TintTo : public ActionInterval {
  public:
    /// Autoreleased tint to `color`.
    static TintTo* create(float duration, const Color3B& color);
    /// Autoreleased tint to (r, g, b).
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

  private:
    Color3B end_;
    Color3B start_;
};

/// Shifts the node's colour by signed amounts per channel (each channel stays in 0..255).
class TintBy : public ActionInterval {
  public:
    /// Autoreleased tint by (dr, dg, db).
    static TintBy* create(float duration, int dr, int dg, int db);
    bool initWithDuration(float duration, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    int delta_[3] = {0, 0, 0};
    int start_[3] = {255, 255, 255};
    int end_[3] = {255, 255, 255};
};

/// Does nothing for a while (a pause inside a sequence).
class DelayTime : public ActionInterval {
  public:
    /// Autoreleased wait of `duration` seconds.
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

// Instant actions -------------------------------------------------------------------------

/// Calls a function.
class CallFunc : public ActionInstant {
  public:
    /// Autoreleased call of `fn`.
    static CallFunc* create(std::function<void()> fn);
    bool initWithFunction(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

  private:
    std::function<void()> fn_;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    /// Autoreleased call of `fn(node)`.
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool initWithFunction(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;

  private:
    std::function<void(Node*)> fn_;
};

/// Makes the node visible.
class Show : public ActionInstant {
  public:
    /// Autoreleased show.
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    /// A Hide.
    ActionInstant* reverse() const override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
  public:
    /// Autoreleased hide.
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    /// A Show.
    ActionInstant* reverse() const override;
};

/// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    /// Autoreleased visibility flip.
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
};

/// Puts the node at a position.
class Place : public ActionInstant {
  public:
    /// Autoreleased placement at `position`.
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

  private:
    Vec2 position_;
};

/// Removes the node from its parent; with `cleanup` its actions (this one included) and timers
/// stop, so nothing after it in a sequence runs.
class RemoveSelf : public ActionInstant {
  public:
    /// Autoreleased removal.
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

  private:
    bool cleanup_ = true;
};

// Composites ------------------------------------------------------------------------------

/// Base of actions made of other actions. They follow their own elapsed time rather than the
/// elapsed fraction, so the boundaries between parts fall exactly where the durations say.
class CompositeAction : public ActionInterval {
  public:
    void step(float dt) override;
    void update(float t) override;

  protected:
    /// Brings the parts to `now` seconds after the start; `finished` completes every part.
    virtual void seek(float now, bool finished) = 0;
};

/// Runs actions one after another. Time left over when a part ends carries into the next one,
/// and instant parts run once each per pass, however many parts one long frame covers.
class Sequence : public CompositeAction {
  public:
    /// Autoreleased sequence of `actions` (nulls are skipped).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// Autoreleased sequence of the arguments: `Sequence::create(a, b, c)`.
    template <class... Ts>
    requires(sizeof...(Ts) > 0 && (std::is_convertible_v<Ts, FiniteTimeAction*> &&
                                   ...)) static Sequence* create(Ts... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    Sequence* clone() const override;
    /// The reversed parts in reverse order.
    Sequence* reverse() const override;
    std::size_t size() const { return actions_.size(); }

  protected:
    void seek(float now, bool finished) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // end time of each part
    std::size_t current_ = 0;  // first part not finished
    bool currentStarted_ = false;
};

/// Runs actions side by side; lasts as long as the longest.
class Spawn : public CompositeAction {
  public:
    /// Autoreleased spawn of `actions` (nulls are skipped).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// Autoreleased spawn of the arguments: `Spawn::create(a, b, c)`.
    template <class... Ts>
    requires(sizeof...(Ts) > 0 && (std::is_convertible_v<Ts, FiniteTimeAction*> &&
                                   ...)) static Spawn* create(Ts... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    Spawn* clone() const override;
    /// The reversed parts, each delayed so that all of them end together as they began.
    Spawn* reverse() const override;

  protected:
    void seek(float now, bool finished) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

/// Runs an action a number of times; each pass restarts it from the node's state at that time.
class Repeat : public CompositeAction {
  public:
    /// Autoreleased repeat of `action` `times` times.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  protected:
    void seek(float now, bool finished) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned pass_ = 0;  // passes finished
};

/// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
  public:
    /// Autoreleased endless repeat of `action`.
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

/// Runs an action faster or slower.
class Speed : public Action {
  public:
    /// Autoreleased `action` at `speed` times its pace.
    static Speed* create(Action* action, float speed);
    bool initWithAction(Action* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    Action* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<Action> inner_;
    float speed_ = 1;
};

// Easing ----------------------------------------------------------------------------------

/// Easing curves: each maps 0 to 0 and 1 to 1 exactly; back and elastic curves leave [0, 1]
/// in between.
namespace easing {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
/// t to the power `rate`.
float in(float t, float rate);
/// t to the power 1/`rate`.
float out(float t, float rate);
/// The in curve over the first half, its mirror over the second.
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
/// Springs with oscillations of `period` (in units of the whole duration).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace easing

/// Base of easing wrappers: plays the inner action with its elapsed fraction bent by a curve.
class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { inner_->update(ease(t)); }
    /// The curve applied to the elapsed fraction.
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    RefPtr<ActionInterval> inner_;
};

using EaseCurve = float (*)(float);

/// Easing wrapper with a fixed curve; its reverse plays the reversed action with `Mirror`.
template <EaseCurve Curve, EaseCurve Mirror>
class EaseAction : public ActionEase {
  public:
    /// Autoreleased eased `action` (null when `action` is null).
    static EaseAction* create(ActionInterval* action) {
        return createWith<EaseAction>(&EaseAction::initWithAction, action);
    }
    float ease(float t) const override { return Curve(t); }
    EaseAction* clone() const override {
        return create(static_cast<ActionInterval*>(inner_->clone()));
    }
    ActionEase* reverse() const override {
        return EaseAction<Mirror, Curve>::create(dynamic_cast<ActionInterval*>(inner_->reverse()));
    }
};

using EaseRateCurve = float (*)(float, float);

/// Easing wrapper whose curve takes a parameter (a power, a period). The default rate is given
/// in thousandths: clang 14 (the clang-tidy of our checks) takes no float template argument.
template <EaseRateCurve Curve, EaseRateCurve Mirror, int DefaultRateThousandths>
class EaseRateAction : public ActionEase {
  public:
    static constexpr float kDefaultRate = static_cast<float>(DefaultRateThousandths) / 1000.0f;

    /// Autoreleased eased `action` (null when `action` is null).
    static EaseRateAction* create(ActionInterval* action, float rate = kDefaultRate) {
        auto* e = createWith<EaseRateAction>(&EaseRateAction::initWithAction, action);
        if (e) e->rate_ = rate;
        return e;
    }
    float ease(float t) const override { return Curve(t, rate_); }
    float getRate() const { return rate_; }
    EaseRateAction* clone() const override {
        return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
    }
    ActionEase* reverse() const override {
        return EaseRateAction<Mirror, Curve, DefaultRateThousandths>::create(
            dynamic_cast<ActionInterval*>(inner_->reverse()), rate_);
    }

  private:
    float rate_ = kDefaultRate;
};

using EaseSineIn = EaseAction<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseAction<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseAction<easing::sineInOut, easing::sineInOut>;
using EaseBackIn = EaseAction<easing::backIn, easing::backOut>;
using EaseBackOut = EaseAction<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseAction<easing::backInOut, easing::backInOut>;
using EaseBounceIn = EaseAction<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseAction<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = EaseAction<easing::bounceInOut, easing::bounceInOut>;
using EaseExponentialIn = EaseAction<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = EaseAction<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = EaseAction<easing::exponentialInOut, easing::exponentialInOut>;
/// `EaseIn::create(action, rate)`: t^rate.
using EaseIn = EaseRateAction<easing::in, easing::out, 2000>;
/// `EaseOut::create(action, rate)`: t^(1/rate).
using EaseOut = EaseRateAction<easing::out, easing::in, 2000>;
using EaseInOut = EaseRateAction<easing::inOut, easing::inOut, 2000>;
/// `EaseElasticOut::create(action, period = 0.3)`.
using EaseElasticIn = EaseRateAction<easing::elasticIn, easing::elasticOut, 300>;
using EaseElasticOut = EaseRateAction<easing::elasticOut, easing::elasticIn, 300>;
using EaseElasticInOut = EaseRateAction<easing::elasticInOut, easing::elasticInOut, 450>;

}  // namespace engine
