// Interval and instant actions on a node's position, scale, rotation, opacity, colour and
// visibility, and the callbacks.
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

// At t == 1 the end value is returned as given, not recomputed: start + (end - start) need not
// round back to end, and a finished action must leave its node exactly on the target.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
// Each axis goes through the float version, so at t == 1 both coordinates are exactly those of b.
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest whole number, halves away from zero, and only then limits the result to
// 0..255: 127.5 gives 128, 300 gives 255 and -3 gives 0. Without the clamp the cast would wrap,
// turning 256 into 0.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Height above the straight path of `jumps` parabolic hops at fraction t.
float hopHeight(float t, float height, int jumps) {
    // The whole run is cut into equal hops and frac is the progress within the present one. With 2
    // jumps, t = 0.25 gives 0.5, the top of the first hop, while t = 0.5 and t = 1 give 0, back on
    // the path.
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in its middle, so the peak is exactly
    // height.
    return height * 4 * frac * (1 - frac);
}

}  // namespace

// MoveTo ------------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWith<MoveTo>(&MoveTo::initWithDuration, duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

// The start is read when the action starts, not when it is created, so the path begins wherever
// the node is by then. Starting the action again measures a new path to the same end_.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// The position depends on start_, end_ and t alone, so a move made by something else between two
// updates is overwritten, unlike in MoveBy.
void MoveTo::update(float t) { target_->setPosition(lerp(start_, end_, t)); }

// Passes on the settings but not start_, so a copy of a running action reads its own start once it
// is started. The other clones here work the same way.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// MoveBy ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWith<MoveBy>(&MoveBy::initWithDuration, duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

// previous_ is where this action last left the node. Setting it to the start makes the first
// update find a shift of zero if nothing has moved the node in between.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last update shifts the whole path, so a MoveBy and a
    // JumpBy in a Spawn add up instead of overwriting each other.
    const Vec2 now = target_->getPosition();
    // For x with a start of 0 and a delta of 100: t = 0.5 puts the node at 50. If something else
    // then moves it to 60, the next update raises start_ by 10 and the move ends at 110.
    start_ += now - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
// The reverse is relative too: it goes back by delta_ from wherever the node is when the reverse
// starts, so it needs no record of the first start.
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

// JumpBy / JumpTo ---------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWith<JumpBy>(&JumpBy::initWithDuration, duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // There is at least one hop: a count of 0 or below becomes 1.
    jumps_ = std::max(1, jumps);
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// Uses the scheme of MoveBy::update with the hop added to y. previous_ includes the hop height, so
// the action does not take its own hop for an outside move. hopHeight is 0 at t = 1, so the node
// lands on start_ + delta_.
void JumpBy::update(float t) {
    const Vec2 now = target_->getPosition();
    start_ += now - previous_;
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + hopHeight(t, height_, jumps_));
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the path is turned round. The height keeps its sign, so the hops still bend to the same
// side on the way back.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createWith<JumpTo>(&JumpTo::initWithDuration, duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    height_ = height;
    jumps_ = std::max(1, jumps);
    return ActionInterval::initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Places the node absolutely, like MoveTo: the straight path first, then the hop on y. Outside
// moves made while it runs are overwritten.
void JumpTo::update(float t) {
    Vec2 p = lerp(start_, end_, t);
    if (t != 1.0f) p.y += hopHeight(t, height_, jumps_);
    target_->setPosition(p);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// ScaleTo / ScaleBy -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return createWith<ScaleTo>(&ScaleTo::initWithDuration, duration, sx, sy);
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return ActionInterval::initWithDuration(duration);
}

// The two axes are kept apart throughout, so a node with unequal scales reaches each target along
// its own line.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return createWith<ScaleBy>(&ScaleBy::initWithDuration, duration, fx, fy);
}

bool ScaleBy::initWithDuration(float duration, float fx, float fy) {
    factorX_ = fx;
    factorY_ = fy;
    return ActionInterval::initWithDuration(duration);
}

// The factors turn into absolute end values here, because they apply to the scale the node has at
// the start: a scale of 2 with a factor of 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Works from the values fixed at the start, so scale changes made by others during the run are
// replaced and not added in.
void ScaleBy::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// Multiplying by 1 / factor undoes the scaling: a factor of 4 is answered by 0.25. A zero on
// either axis makes the whole action play forwards, since dividing by it would give an infinite
// factor.
ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) {
        log("ScaleBy::reverse: a factor of 0 has no inverse; playing it forwards");
        return clone();
    }
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

// RotateTo / RotateBy -----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWith<RotateTo>(&RotateTo::initWithDuration, duration, degrees);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the plain difference is -340; remainder turns it into 20, so the node goes on
    // through 360 and not back through 180.
    diff_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]: the shorter way round
}

// start_ + diff_ can differ from end_ by whole turns: in the case of 350 to 10 it runs up to 370.
// Setting end_ itself at t == 1 leaves the node with the angle that was asked for.
void RotateTo::update(float t) { target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t); }

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return createWith<RotateBy>(&RotateBy::initWithDuration, duration, degrees);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    angle_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is not reduced to the shorter way round, so 720 makes two full turns and leaves the
// rotation 720 higher than at the start.
void RotateBy::update(float t) { target_->setRotation(start_ + angle_ * t); }

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

// Fades -------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWith<FadeTo>(&FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

// The blend is done in float, so a falling fade such as 200 to 50 works like a rising one. Halfway
// from 0 to 255 is 127.5, which toByte rounds to 128.
void FadeTo::update(float t) {
    target_->setOpacity(t == 1.0f ? end_ : toByte(lerp(start_, end_, t)));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) {
    // The end is fixed at 255 but the start is whatever opacity the node has, so a node that is
    // already opaque shows no change.
    return createWith<FadeIn>(&FadeIn::initWithDuration, duration, uint8_t{255});
}
FadeIn* FadeIn::clone() const { return create(duration_); }
// Fades to 0, not to the opacity the node had before the FadeIn, because that value is not passed
// on.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createWith<FadeOut>(&FadeOut::initWithDuration, duration, uint8_t{0});
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// Tints -------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createWith<TintTo>(&TintTo::initWithDuration, duration, color);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    end_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    // Each channel is blended and rounded by itself, so the three can change their byte value at
    // different updates.
    target_->setColor({toByte(lerp(start_.r, end_.r, t)), toByte(lerp(start_.g, end_.g, t)),
                       toByte(lerp(start_.b, end_.b, t))});
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

TintBy* TintBy::create(float duration, int dr, int dg, int db) {
    return createWith<TintBy>(&TintBy::initWithDuration, duration, dr, dg, db);
}

// The changes are signed and may go beyond what a byte holds. They are stored as given; the limits
// are applied in startWithTarget and update.
bool TintBy::initWithDuration(float duration, int dr, int dg, int db) {
    delta_[0] = dr;
    delta_[1] = dg;
    delta_[2] = db;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    start_[0] = c.r;
    start_[1] = c.g;
    start_[2] = c.b;
    // Clamped here so that the cast at the end of update cannot wrap: 200 + 100 is kept as 255.
    for (int i = 0; i < 3; ++i) end_[i] = std::clamp(start_[i] + delta_[i], 0, 255);
}

// On the way the full delta_ is used and toByte limits the result. A channel at 200 with a change
// of 100 therefore reaches 255 at t = 0.55 and stays there, and does not slow down to arrive at t
// = 1.
void TintBy::update(float t) {
    uint8_t ch[3];
    for (int i = 0; i < 3; ++i)
        ch[i] = t == 1.0f
                    ? static_cast<uint8_t>(end_[i])
                    : toByte(static_cast<float>(start_[i]) + static_cast<float>(delta_[i]) * t);
    target_->setColor({ch[0], ch[1], ch[2]});
}

TintBy* TintBy::clone() const { return create(duration_, delta_[0], delta_[1], delta_[2]); }
TintBy* TintBy::reverse() const { return create(duration_, -delta_[0], -delta_[1], -delta_[2]); }

// DelayTime ---------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return createWith<DelayTime>(&DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const { return create(duration_); }

// Instant actions ---------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createWith<CallFunc>(&CallFunc::initWithFunction, std::move(fn));
}

// There is no duration to set up, so this cannot fail, and an empty function is accepted.
bool CallFunc::initWithFunction(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

// The fraction is ignored: each call of update runs the function once, and an empty function is
// skipped, since calling it would throw.
void CallFunc::update(float) {
    if (fn_) fn_();
}

// Copies the function object: what it captured by value is duplicated, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createWith<CallFuncN>(&CallFuncN::initWithFunction, std::move(fn));
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

// Without a target the call is left out, so the function never gets a null node from here.
void CallFuncN::update(float) {
    if (fn_ && target_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const { return create(fn_); }

Show* Show::create() { return createAndInit<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
// The opposite is fixed: the reverse hides the node even if it was already visible before the
// Show.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAndInit<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAndInit<ToggleVisibility>(); }
// The present state is read when the action runs, so two toggles in a row leave the node as it
// was.
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }

Place* Place::create(const Vec2& position) {
    return createWith<Place>(&Place::initWithPosition, position);
}

bool Place::initWithPosition(const Vec2& position) {
    position_ = position;
    return true;
}

// The old position is not recorded, so nothing here can bring the node back to it.
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAndInit<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

// The removal happens when the action runs, with the cleanup choice stored at creation. Nothing
// here touches target_ after the call.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

}  // namespace engine
