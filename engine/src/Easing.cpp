// Easing curves and the easing wrapper.
//
// Each curve returns its end points as given: the formulas reach 0 and 1 only up to rounding
// (cos(pi/2) is not 0 in floats, 2^-10 is not 0), and an eased action must still land exactly
// on its target.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Log.h"

namespace engine {

namespace easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kOvershoot = 1.70158f;  // back curves dip about 10% past their ends
bool isEnd(float t) { return t == 0.0f || t == 1.0f; }
}  // namespace

float sineIn(float t) { return isEnd(t) ? t : 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return isEnd(t) ? t : std::sin(t * kPi / 2); }
float sineInOut(float t) { return isEnd(t) ? t : -0.5f * (std::cos(kPi * t) - 1); }

float in(float t, float rate) { return isEnd(t) ? t : std::pow(t, rate); }
float out(float t, float rate) { return isEnd(t) ? t : std::pow(t, 1 / rate); }

float inOut(float t, float rate) {
    if (isEnd(t)) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float backIn(float t) {
    if (isEnd(t)) return t;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
    if (isEnd(t)) return t;
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backInOut(float t) {
    if (isEnd(t)) return t;
    const float s = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t) {
    if (isEnd(t)) return t;
    // Four parabolas, each hop lower than the last, meeting 1 at their peaks.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return isEnd(t) ? t : 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    if (isEnd(t)) return t;
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float exponentialIn(float t) { return isEnd(t) ? t : std::exp2(10 * (t - 1)); }
float exponentialOut(float t) { return isEnd(t) ? t : 1 - std::exp2(-10 * t); }

float exponentialInOut(float t) {
    if (isEnd(t)) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::exp2(10 * (t - 1));
    return 0.5f * (2 - std::exp2(-10 * (t - 1)));
}

float elasticOut(float t, float period) {
    if (isEnd(t)) return t;
    const float s = period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticIn(float t, float period) { return isEnd(t) ? t : 1 - elasticOut(1 - t, period); }

float elasticInOut(float t, float period) {
    if (isEnd(t)) return t;
    if (t < 0.5f) return 0.5f * elasticIn(t * 2, period);
    return 0.5f * elasticOut(t * 2 - 1, period) + 0.5f;
}

}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("easing: null action");
        return false;
    }
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
