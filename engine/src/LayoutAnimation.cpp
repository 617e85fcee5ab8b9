/*
 * Plays named timeline sequences on the nodes of a loaded layout. The manager collects sequences,
 * is then bound to the root, where it notes the starting value of each animated property, and from
 * then on plays one sequence at a time. Playing runs one action per track on that track's node,
 * plus a clock action on the root that reports time back to the manager, which fires timed
 * callbacks, loops or chains. A play counter makes reports from an earlier run harmless, and a
 * timer on the root tells the manager when the root goes away.
 */
#include "engine/LayoutAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The timer that ties a manager to its root never fires: it exists so that the root's clean-up
// and destruction (which drop the root's timers) tell the manager.
constexpr float kNever = 1e9f;
const char* const kAnchorKey = "engine.layoutAnimation";

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. The first ends
// at t = 1 / 2.75, where 7.5625 / 2.75² = 1; the second starts there with 0.25 + 0.75 = 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

bool isDiscrete(TrackProperty p) {
    return p == TrackProperty::Visible || p == TrackProperty::DisplayFrame;
}

TrackValue mix(TrackProperty p, const TrackValue& a, const TrackValue& b, float f) {
    // Flags and frames cannot be blended, so the earlier value holds until the fraction reaches 1.
    if (isDiscrete(p)) return f >= 1 ? b : a;
    TrackValue v = a;
    v.x = lerp(a.x, b.x, f);
    v.y = lerp(a.y, b.y, f);
    v.z = lerp(a.z, b.z, f);
    return v;
}

// Overshooting easings can push a blended colour or opacity out of range, so 270 becomes 255 and
// -4 becomes 0. The limits are long to match what lround returns.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

struct EasingName {
    Easing easing;
    const char* name;
};
constexpr EasingName kEasings[] = {
    {Easing::Linear, "linear"},       {Easing::Instant, "instant"},
    {Easing::SineIn, "sineIn"},       {Easing::SineOut, "sineOut"},
    {Easing::SineInOut, "sineInOut"}, {Easing::EaseIn, "easeIn"},
    {Easing::EaseOut, "easeOut"},     {Easing::EaseInOut, "easeInOut"},
    {Easing::BackIn, "backIn"},       {Easing::BackOut, "backOut"},
    {Easing::BackInOut, "backInOut"}, {Easing::BounceIn, "bounceIn"},
    {Easing::BounceOut, "bounceOut"}, {Easing::BounceInOut, "bounceInOut"},
    {Easing::ElasticIn, "elasticIn"}, {Easing::ElasticOut, "elasticOut"},
};

struct PropertyName {
    TrackProperty property;
    const char* name;
};
constexpr PropertyName kProperties[] = {
    {TrackProperty::Position, "position"},
    {TrackProperty::Scale, "scale"},
    {TrackProperty::Rotation, "rotation"},
    {TrackProperty::Opacity, "opacity"},
    {TrackProperty::Color, "color"},
    {TrackProperty::Visible, "visible"},
    {TrackProperty::DisplayFrame, "displayFrame"},
};

}  // namespace

// The input is clamped to 0..1, but the result may leave that range for the back and elastic
// curves. The rate is the exponent for the ease curves and the period for the elastic ones; zero
// or less selects the defaults 2 and 0.3.
float applyEasing(Easing e, float t, float rate) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = 1.70158f;  // the usual back overshoot (about 10 %)
    switch (e) {
        case Easing::Linear:
            return t;
        case Easing::Instant:
            return t >= 1 ? 1.0f : 0.0f;
        case Easing::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut:
            return std::sin(t * kPi / 2);
        case Easing::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Easing::EaseIn:
            return std::pow(t, rate > 0 ? rate : 2);
        case Easing::EaseOut:
            return 1 - std::pow(1 - t, rate > 0 ? rate : 2);
        case Easing::EaseInOut: {
            const float r = rate > 0 ? rate : 2;
            // Each half is a power curve squeezed into half the range; both give 0.5 at t = 0.5.
            return t < 0.5f ? 0.5f * std::pow(2 * t, r) : 1 - 0.5f * std::pow(2 - 2 * t, r);
        }
        case Easing::BackIn:
            return t * t * ((s + 1) * t - s);
        case Easing::BackOut: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Easing::BackInOut: {
            // The larger overshoot makes up for each half covering only half the distance.
            const float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * u * u * ((k + 1) * u - k);
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Easing::BounceIn:
            // Bounce-in is bounce-out run backwards and upside down.
            return 1 - bounceOut(1 - t);
        case Easing::BounceOut:
            return bounceOut(t);
        case Easing::BounceInOut:
            return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t))
                            : 0.5f * bounceOut(2 * t - 1) + 0.5f;
        case Easing::ElasticIn:
        case Easing::ElasticOut: {
            // The formulas miss the ends slightly: with period 0.3, ElasticOut at t = 1 would give
            // about 1.0005. Returning t makes the ends exact.
            if (t <= 0 || t >= 1) return t;
            const float period = rate > 0 ? rate : 0.3f;
            const float shift = period / 4;
            if (e == Easing::ElasticOut)
                return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
            const float u = t - 1;
            return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * 2 * kPi / period);
        }
    }
    return t;
}

std::optional<Easing> easingFromName(const std::string& name) {
    for (const auto& e : kEasings)
        if (name == e.name) return e.easing;
    return std::nullopt;
}

// An easing absent from the table is reported as linear.
const char* easingName(Easing e) {
    for (const auto& n : kEasings)
        if (n.easing == e) return n.name;
    return "linear";
}

std::optional<TrackProperty> trackPropertyFromName(const std::string& name) {
    for (const auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

const char* trackPropertyName(TrackProperty p) {
    for (const auto& n : kProperties)
        if (n.property == p) return n.name;
    return "?";
}

// Finds the segment around the given time and blends its ends, holding the first value before the
// track and the last one after it. Keyframes must be in ascending time order, because the first
// segment that ends after the given time is taken. A track without keyframes yields a default
// value.
TrackValue LayoutTrack::valueAt(float time) const {
    if (keyframes.empty()) return {};
    if (time <= keyframes.front().time) return keyframes.front().value;
    for (std::size_t i = 0; i + 1 < keyframes.size(); ++i) {
        const LayoutKeyframe& a = keyframes[i];
        const LayoutKeyframe& b = keyframes[i + 1];
        if (time >= b.time) continue;
        const float span = b.time - a.time;
        // Linear keyframes at 0 s (x = 0) and 2 s (x = 100) give f = 0.25 and x = 25 at 0.5 s.
        const float f = span > 0 ? (time - a.time) / span : 1;
        // The easing and rate of the earlier keyframe shape the whole segment up to the next one.
        return mix(property, a.value, b.value, applyEasing(a.easing, f, a.rate));
    }
    return keyframes.back().value;
}

// Uses x, y, z and flag in the same way as readTrackValue, so a value read from a node can be
// written back. Change both together.
void applyTrackValue(Node* node, TrackProperty p, const TrackValue& v) {
    if (!node) return;
    switch (p) {
        case TrackProperty::Position:
            node->setPosition(v.x, v.y);
            break;
        case TrackProperty::Scale:
            node->setScale(v.x, v.y);
            break;
        case TrackProperty::Rotation:
            node->setRotation(v.x);
            break;
        case TrackProperty::Opacity:
            node->setOpacity(toByte(v.x));
            break;
        case TrackProperty::Color:
            node->setColor({toByte(v.x), toByte(v.y), toByte(v.z)});
            break;
        case TrackProperty::Visible:
            node->setVisible(v.flag);
            break;
        case TrackProperty::DisplayFrame:
            // A frame track does nothing on a node that is not a Sprite, or when the value holds
            // no frame.
            if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && v.spriteFrame)
                sprite->setDisplayFrame(v.spriteFrame.get());
            break;
    }
}

TrackValue readTrackValue(const Node* node, TrackProperty p) {
    TrackValue v;
    if (!node) return v;
    switch (p) {
        case TrackProperty::Position:
            v.x = node->getPositionX();
            v.y = node->getPositionY();
            break;
        case TrackProperty::Scale:
            v.x = node->getScaleX();
            v.y = node->getScaleY();
            break;
        case TrackProperty::Rotation:
            v.x = node->getRotation();
            break;
        case TrackProperty::Opacity:
            v.x = node->getOpacity();
            break;
        case TrackProperty::Color:
            v.x = node->getColor().r;
            v.y = node->getColor().g;
            v.z = node->getColor().b;
            break;
        case TrackProperty::Visible:
            v.flag = node->isVisible();
            break;
        case TrackProperty::DisplayFrame:
            // Reading the frame shown does not change the sprite; the accessor is just not const.
            if (auto* sprite = dynamic_cast<Sprite*>(const_cast<Node*>(node)))
                v.spriteFrame = sprite->getSpriteFrame();
            break;
    }
    return v;
}

// Plays one track on its node. With a tween, the first `tween` seconds move from the value the
// node had at the start to the first keyframe; keyframe times count from the tween's end.
class LayoutTrackAction : public ActionInterval {
  public:
    static LayoutTrackAction* create(const LayoutTrack& track, float duration, float tween,
                                     float offset) {
        auto* a = new LayoutTrackAction();
        a->track_ = track;
        a->initWithDuration(duration);
        a->tween_ = tween;
        a->offset_ = offset;
        a->autorelease();
        return a;
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        node_ = target;
        // Read before the first applyAt, which would overwrite the value the tween has to start
        // from.
        from_ = readTrackValue(target, track_.property);
        // Set after the base class has started, so that the action begins at the offset and not at
        // zero.
        elapsed_ = offset_;
        applyAt(offset_);
    }

    // Turns the fraction back into seconds, counted from the start of the tween.
    void update(float t) override { applyAt(t * duration_); }

    // The copy carries only the settings; its node and starting value are read when it is started.
    Action* clone() const override { return create(track_, duration_, tween_, offset_); }

    /// Puts the node where the track ends (the sequence's clock may end a hair before it).
    void snapToEnd() { applyAt(duration_); }
    Node* node() const { return node_; }

  private:
    void applyAt(float time) {
        if (!node_) return;
        TrackValue v;
        // Being below tween_ at a time of zero or more means tween_ is positive, so the division
        // holds. At 0.25 s of a 0.5 s tween the node is halfway.
        if (time < tween_) {
            const TrackValue first = track_.valueAt(0);
            v = mix(track_.property, from_, first, time / tween_);
        } else {
            v = track_.valueAt(time - tween_);
        }
        applyTrackValue(node_, track_.property, v);
    }

    LayoutTrack track_;
    float tween_ = 0;
    float offset_ = 0;
    TrackValue from_;
    Node* node_ = nullptr;  // the track's node (kept alive by the manager)
};

// The clock of the sequence under way, run on the root. It holds its manager; the reference
// goes through the release pool because the action manager destroys actions while walking its
// own lists, where freeing the manager (and the nodes it keeps) must not happen.
class LayoutClockAction : public ActionInterval {
  public:
    static LayoutClockAction* create(LayoutAnimationManager* mgr, unsigned play, float duration,
                                     float offset) {
        auto* a = new LayoutClockAction();
        // The manager holds this clock as well, so the two keep each other alive until stopTracks
        // or rootGone resets clock_.
        a->mgr_ = mgr;
        mgr->retain();
        a->play_ = play;
        a->offset_ = offset;
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    ~LayoutClockAction() override { mgr_->autorelease(); }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        elapsed_ = offset_;
        finished_ = false;
    }

    void update(float) override {
        // Further updates after the end must not report the finish twice.
        if (finished_) return;
        // Uses elapsed_ rather than the fraction passed in, because the manager needs to know by
        // how much the end was overrun.
        if (elapsed_ >= duration_) {
            finished_ = true;
            // The manager may stop this clock and start another during the call, so finished_ is
            // set beforehand and nothing here is touched afterwards.
            mgr_->clockFinished(play_, elapsed_ - duration_);
        } else {
            mgr_->clockAdvanced(play_, elapsed_);
        }
    }

    Action* clone() const override { return create(mgr_, play_, duration_, offset_); }

  private:
    LayoutAnimationManager* mgr_ = nullptr;
    // The manager's play counter when this clock was made; a different number there marks the
    // clock as outdated.
    unsigned play_ = 0;
    float offset_ = 0;
    bool finished_ = false;
};

// Lives inside the root's never-firing timer: the scheduler drops it when the root is cleaned
// up or destroyed. Like the clock, it lets go of the manager through the release pool.
struct LayoutRootAnchor {
    explicit LayoutRootAnchor(LayoutAnimationManager* m) : mgr(m) { mgr->retain(); }
    ~LayoutRootAnchor() {
        // Must come before the reference is given up, as the manager has to be alive to clear its
        // state.
        mgr->rootGone();
        mgr->autorelease();
    }
    LayoutRootAnchor(const LayoutRootAnchor&) = delete;
    LayoutRootAnchor& operator=(const LayoutRootAnchor&) = delete;
    LayoutAnimationManager* mgr;
};

LayoutAnimationManager* LayoutAnimationManager::create(const std::string& fileName) {
    auto* m = new LayoutAnimationManager();
    m->file_ = fileName;
    m->autorelease();
    return m;
}

LayoutAnimationManager::~LayoutAnimationManager() = default;

void LayoutAnimationManager::addSequence(LayoutSequence sequence) {
    // Once bound, the list stays fixed: starting values have been gathered from it, and playing
    // code holds references into it.
    if (bound_) {
        log("layout %s: sequence \"%s\" added after loading; ignored", file_.c_str(),
            sequence.name.c_str());
        return;
    }
    // The stable sort keeps callbacks with equal times in the order they were given.
    std::stable_sort(sequence.callbacks.begin(), sequence.callbacks.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    sequences_.push_back(std::move(sequence));
}

const LayoutSequence* LayoutAnimationManager::getSequence(const std::string& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &sequences_[static_cast<std::size_t>(i)];
}

// Of several sequences with the same name, the first one is found.
int LayoutAnimationManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Records how the layout looks before anything plays, so it must run after the sequences are added
// and before the first play. Only the first call with a root counts.
void LayoutAnimationManager::bindRoot(Node* root) {
    if (bound_ || !root) return;
    bound_ = true;
    // A layout without timelines has nothing to play: leave its root alone.
    if (sequences_.empty()) return;
    root_ = root;
    for (const LayoutSequence& seq : sequences_) {
        for (const LayoutTrack& t : seq.tracks) {
            if (!t.node) continue;
            // A property animated by several sequences gets one entry, holding its value at load
            // time.
            const bool known = std::any_of(base_.begin(), base_.end(), [&](const BaseValue& b) {
                return b.node == t.node && b.property == t.property;
            });
            if (!known) base_.push_back({t.node, t.property, readTrackValue(t.node, t.property)});
            const bool kept = std::any_of(kept_.begin(), kept_.end(),
                                          [&](const RefPtr<Node>& n) { return n.get() == t.node; });
            // The root is left out on purpose: its timer keeps the manager alive, so a reference
            // back to it would form a cycle. Its raw pointer is cleared by rootGone instead.
            if (t.node != root && !kept) kept_.emplace_back(t.node);
        }
    }
    // Copies of the timer's function share this one anchor, so rootGone is called once, when the
    // last copy goes.
    auto anchor = std::make_shared<LayoutRootAnchor>(this);
    root->schedule([anchor](float) {}, kAnchorKey, kNever, -1, 0);
}

void LayoutAnimationManager::startAutoPlay() {
    if (!autoPlay_.empty()) runAnimationsForSequenceNamed(autoPlay_);
}

bool LayoutAnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    return runAnimationsForSequenceNamedTweenDuration(name, 0);
}

bool LayoutAnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name,
                                                                        float tween) {
    const int index = indexOf(name);
    if (index < 0) {
        log("layout %s: no sequence named \"%s\"", file_.c_str(), name.c_str());
        return false;
    }
    if (!root_) {
        log("layout %s: sequence \"%s\" not played: the layout's root is gone", file_.c_str(),
            name.c_str());
        return false;
    }
    // A negative tween counts as none.
    return play(index, std::max(0.0f, tween), 0);
}

const std::string& LayoutAnimationManager::getRunningSequenceName() const {
    static const std::string none;
    return running_ < 0 ? none : sequences_[static_cast<std::size_t>(running_)].name;
}

// Starts a sequence at the given offset, replacing whatever is running. The old tracks stop where
// they are, without snapping, so a tween can set out from the values on screen.
bool LayoutAnimationManager::play(int index, float tween, float offset) {
    stopTracks(false);
    // Outdates the previous clock and any callback loop still on the call stack.
    ++play_;
    const LayoutSequence& seq = sequences_[static_cast<std::size_t>(index)];
    running_ = index;
    tween_ = tween;
    clockTime_ = offset;
    // Below zero, so that a callback at time 0 still counts as due; so do those inside a skipped
    // offset.
    lastCallbackTime_ = -1;
    // What another sequence moved and this one leaves alone goes back to how the file had it.
    for (const BaseValue& b : base_) {
        const bool animated = std::any_of(seq.tracks.begin(), seq.tracks.end(), [&](auto& t) {
            return t.node == b.node && t.property == b.property;
        });
        if (!animated) applyTrackValue(b.node, b.property, b.value);
    }
    // A tween comes on top of the sequence: 0.5 s before a 2 s sequence makes 2.5 s.
    const float length = tween + seq.duration;
    for (const LayoutTrack& t : seq.tracks) {
        if (!t.node) continue;
        auto* action = LayoutTrackAction::create(t, length, tween, offset);
        tracks_.emplace_back(action);
        t.node->runAction(action);
    }
    auto* clock = LayoutClockAction::create(this, play_, length, offset);
    clock_ = clock;
    root_->runAction(clock);
    return true;
}

// Ends the tracks and the clock, leaving nodes at their current values or, when asked, at the
// exact end of their tracks. It does not touch the play counter; callers raise it when old
// callbacks must be cut off.
void LayoutAnimationManager::stopTracks(bool snapToEnd) {
    // Take the lists first: stopping an action can release the last reference to it.
    auto tracks = std::move(tracks_);
    tracks_.clear();
    RefPtr<LayoutClockAction> clock = std::move(clock_);
    clock_.reset();
    for (auto& a : tracks) {
        Node* n = a->node();
        // A track that was never started has no node to stop.
        if (!n) continue;
        if (snapToEnd) a->snapToEnd();
        n->stopAction(a.get());
    }
    if (clock && root_) root_->stopAction(clock.get());
    running_ = -1;
}

void LayoutAnimationManager::stopAnimations() {
    if (running_ < 0) return;
    // If a callback asked for the stop, this ends the loop that called it.
    ++play_;
    if (root_) {
        stopTracks(false);
    } else {
        tracks_.clear();
        clock_.reset();
        running_ = -1;
    }
}

// Fires callbacks later than the previous call's time and no later than this one, so each is due
// once per run. With a 0.5 s tween, a callback at 1 s is due at 1.5 s and fires in the step from
// 1.48 to 1.51.
void LayoutAnimationManager::fireCallbacksUpTo(float time) {
    if (running_ < 0) return;
    const unsigned playId = play_;
    const LayoutSequence& seq = sequences_[static_cast<std::size_t>(running_)];
    const float from = lastCallbackTime_;
    // Moved on before any callback runs, so the window is already closed if one of them calls back
    // into the manager.
    lastCallbackTime_ = time;
    for (const LayoutTimelineCallback& cb : seq.callbacks) {
        const float at = cb.time + tween_;
        if (at <= from || at > time) continue;
        if (cb.callback) {
            auto fn = cb.callback;  // the callback may replace the sequence that holds it
            fn(root_);
        }
        // A callback may start another sequence, stop this one or lose the root; the remaining
        // callbacks then no longer apply.
        if (playId != play_ || !root_) return;
    }
}

void LayoutAnimationManager::clockAdvanced(unsigned playId, float time) {
    if (playId != play_ || running_ < 0) return;
    clockTime_ = time;
    // Keeps the manager alive if a callback drops the last other reference to it.
    RefPtr<LayoutAnimationManager> self(this);
    fireCallbacksUpTo(time);
}

// Finishes a run in a fixed order: remaining callbacks, final values, the next sequence, then the
// completion handler.
void LayoutAnimationManager::clockFinished(unsigned playId, float overshoot) {
    if (playId != play_ || running_ < 0) return;
    RefPtr<LayoutAnimationManager> self(this);  // a callback may drop the last outside reference
    const LayoutSequence& seq = sequences_[static_cast<std::size_t>(running_)];
    // Uses the exact end and not the overrun time, which still lets callbacks placed right at the
    // end fire.
    clockTime_ = tween_ + seq.duration;
    fireCallbacksUpTo(clockTime_);
    if (playId != play_ || !root_) return;  // a callback started or stopped something
    stopTracks(true);
    lastCompleted_ = seq.name;
    // Looping takes precedence over chaining; a chained name that matches no sequence ends
    // playback.
    const int next = seq.loop ? indexOf(seq.name) : indexOf(seq.chainedSequence);
    // The next lap starts where this frame's time ran past the end, so laps do not drift.
    if (next >= 0) play(next, 0, overshoot);
    // Runs after the next sequence has started, so the handler sees that one as running and may
    // replace it. A looping sequence gets here on every completed lap.
    if (completed_) {
        auto cb = completed_;  // the callback may replace itself
        cb();
    }
}

void LayoutAnimationManager::rootGone() {
    // Called from inside the scheduler: change no node and free nothing here. The kept nodes
    // are handed to the release pool, which lets go of them after the frame.
    ++play_;
    root_ = nullptr;
    running_ = -1;
    tracks_.clear();
    // Lets go of the clock, which breaks the cycle of references between it and the manager.
    clock_.reset();
    // These entries hold plain node pointers, so they go before the references that keep the nodes
    // alive.
    base_.clear();
    for (auto& n : kept_) {
        // The extra reference outlives kept_ and is given back by the pool, so clearing the list
        // destroys no node on the spot.
        n->retain();
        n->autorelease();
    }
    kept_.clear();
}

}  // namespace engine
