#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

bool Scheduler::runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback cb, float interval,
                         int repeat, float delay, bool paused) {
    // Replacing marks the old timer dead instead of editing it: it may be the one whose
    // callback is running right now.
    if (Timer* old = find(target, key)) old->dead = true;
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->cb = std::move(cb);
    t->interval = interval < 0 ? 0 : interval;
    t->repeat = repeat;
    t->delay = delay < 0 ? 0 : delay;
    t->nextFire = t->delay + t->interval;
    timers_.push_back(std::move(t));
    paused_[target] = paused;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    paused_.erase(target);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    for (auto& u : updates_)
        if (u.target == target && !u.dead) return;
    UpdateEntry e{target, priority, nextOrder_++};
    if (updating_) {
        // Inserting in the middle would shift the pass under way; append, sort after the pass.
        updates_.push_back(e);
        updatesUnsorted_ = true;
    } else {
        auto it = std::upper_bound(updates_.begin(), updates_.end(), e, runsBefore);
        updates_.insert(it, e);
    }
    if (!paused_.count(target)) paused_[target] = paused;
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Node* target) { paused_[target] = true; }

void Scheduler::resumeTarget(Node* target) {
    auto it = paused_.find(target);
    if (it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::update(float rawDt) {
    const float dt = rawDt * timeScale_;
    updating_ = true;
    for (auto& s : systemUpdates_) s(dt);

    const std::size_t nUpdates = updates_.size();
    for (std::size_t i = 0; i < nUpdates; ++i) {
        UpdateEntry e = updates_[i];
        if (e.dead || isTargetPaused(e.target)) continue;
        e.target->update(dt);
    }

    // Timers created during this pass wait for the next one.
    const std::size_t nTimers = timers_.size();
    for (std::size_t i = 0; i < nTimers; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        // Frame times and intervals arrive as floats: 0.1f x 5 overshoots 0.5 by a hair. A tick
        // due within that hair fires now rather than a frame late.
        constexpr double kSlack = 1e-5;
        auto fire = [t](float arg) {
            ++t->fired;
            if (t->repeat >= 0 && t->fired > t->repeat) t->dead = true;
            // Copy: the callback may replace or drop this very timer.
            Callback cb = t->cb;
            cb(arg);
        };
        if (t->interval <= 0) {
            if (t->elapsed + kSlack >= t->delay)
                fire(t->fired == 0 ? static_cast<float>(t->elapsed) : dt);
            continue;
        }
        // Catch up on every interval this frame covered, so long frames lose no ticks.
        while (!t->dead && t->elapsed + kSlack >= t->nextFire && !isTargetPaused(t->target)) {
            t->nextFire += t->interval;
            fire(static_cast<float>(t->interval));
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& u) { return u.dead; }),
                   updates_.end());
    // Only entries appended during a pass can be out of order; most frames have none.
    if (!updatesUnsorted_) return;
    updatesUnsorted_ = false;
    std::stable_sort(updates_.begin(), updates_.end(), runsBefore);
}

}  // namespace engine
