// Actions made of actions: sequences, spawns, repeats and speed.
//
// A callback inside a composite may stop the composite (stopAllActions, a removal with
// clean-up). The action manager then calls stop(), which clears target_: every loop below checks
// target_ after running a part and returns at once, so nothing after the stop touches the node.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The same allowance ActionInterval::step makes: float frame times summed fall a hair short of
// round durations, and a part due within that hair ends now rather than a frame late.
constexpr float kSlack = 1e-5f;

// An endless repeat of something that takes no time would never leave the frame: such a part
// runs once a frame. A frame covering more passes than this is cut short.
constexpr int kMaxPassesPerStep = 100000;

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* who) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (a) {
            out.push_back(a);
        } else {
            log("%s: null action skipped", who);
        }
    }
    return out;
}

template <class T>
T* copyAs(const Action* a) {
    return dynamic_cast<T*>(a->clone());
}

template <class T>
T* reverseAs(const Action* a) {
    return dynamic_cast<T*>(a->reverse());
}

}  // namespace

// CompositeAction ---------------------------------------------------------------------------

void CompositeAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    if (elapsed_ + kSlack >= duration_) elapsed_ = std::max(elapsed_, duration_);
    seek(elapsed_, elapsed_ >= duration_);
}

void CompositeAction::update(float t) {
    // Only an exact 1 finishes: an easing that overshoots (back, elastic) passes values above 1
    // in the middle of its run and must find the parts still running afterwards.
    seek(t * duration_, t == 1.0f);
}

// Sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Sequence>(&Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float end = 0;
    for (FiniteTimeAction* a : withoutNulls(actions, "Sequence")) {
        actions_.emplace_back(a);
        end += a->getDuration();
        ends_.push_back(end);
    }
    return ActionInterval::initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    CompositeAction::stop();
}

void Sequence::seek(float now, bool finished) {
    const std::size_t n = actions_.size();
    while (target_ && current_ < n) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            // Parts start when their turn comes, from the node as the previous part left it.
            currentStarted_ = true;
            a->startWithTarget(target_);
        }
        const float begin = current_ == 0 ? 0.0f : ends_[current_ - 1];
        // Parts that end with the sequence end only when it does, so an overshooting easing can
        // still bring them back.
        const bool endsLast = ends_[current_] + kSlack >= duration_;
        if (!finished && (endsLast || now + kSlack < ends_[current_])) {
            const float d = a->getDuration();
            if (d > 0) a->update((now - begin) / d);
            return;
        }
        a->update(1);
        if (!target_) return;  // the part stopped this sequence
        a->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (auto& a : actions_) copies.push_back(copyAs<FiniteTimeAction>(a.get()));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        parts.push_back(reverseAs<FiniteTimeAction>(it->get()));
    return create(parts);
}

// Spawn -------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Spawn>(&Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : withoutNulls(actions, "Spawn")) {
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), 0);
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            finished_[i] = 1;
            actions_[i]->stop();
        }
    CompositeAction::stop();
}

void Spawn::seek(float now, bool finished) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const float d = a->getDuration();
        // Like a sequence's last part, the longest parts end only with the spawn.
        if (!finished && (d + kSlack >= duration_ || now + kSlack < d)) {
            if (d > 0) a->update(now / d);
            continue;
        }
        a->update(1);
        if (!target_) return;
        finished_[i] = 1;
        a->stop();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (auto& a : actions_) copies.push_back(copyAs<FiniteTimeAction>(a.get()));
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions_.size());
    for (auto& a : actions_) {
        FiniteTimeAction* r = reverseAs<FiniteTimeAction>(a.get());
        const float wait = duration_ - a->getDuration();
        if (r && wait > 0) r = Sequence::create(DelayTime::create(wait), r);
        parts.push_back(r);
    }
    return create(parts);
}

// Repeat ------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWith<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    pass_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (pass_ < times_ && target_) inner_->stop();
    pass_ = times_;
    CompositeAction::stop();
}

void Repeat::seek(float now, bool finished) {
    const float d = inner_->getDuration();
    while (target_ && pass_ < times_) {
        const bool last = pass_ + 1 == times_;
        const float passEnd = d * static_cast<float>(pass_ + 1);
        if (!finished && (last || now + kSlack < passEnd)) {
            if (d > 0) inner_->update((now - d * static_cast<float>(pass_)) / d);
            return;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++pass_;
        if (pass_ < times_) inner_->startWithTarget(target_);
    }
}

Repeat* Repeat::clone() const { return create(copyAs<FiniteTimeAction>(inner_.get()), times_); }
Repeat* Repeat::reverse() const {
    return create(reverseAs<FiniteTimeAction>(inner_.get()), times_);
}

// RepeatForever -----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWith<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    for (int passes = 0; target_ && inner_->isDone(); ++passes) {
        // The time the pass ran over its end belongs to the next pass, so the rhythm holds
        // whatever the frame times.
        const float over = std::max(0.0f, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= kSlack || passes >= kMaxPassesPerStep) return;
        inner_->step(over);
    }
}

RepeatForever* RepeatForever::clone() const { return create(copyAs<ActionInterval>(inner_.get())); }

RepeatForever* RepeatForever::reverse() const {
    return create(reverseAs<ActionInterval>(inner_.get()));
}

// Speed -------------------------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) {
    return createWith<Speed>(&Speed::initWithAction, action, speed);
}

bool Speed::initWithAction(Action* action, float speed) {
    if (!action) {
        log("Speed: null action");
        return false;
    }
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::step(float dt) {
    if (target_) inner_->step(dt * speed_);
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }
Speed* Speed::reverse() const { return create(inner_->reverse(), speed_); }

}  // namespace engine
