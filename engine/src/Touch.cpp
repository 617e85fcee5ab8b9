/*
 * Offers each new touch to the registered delegates by priority and remembers, by touch id, who
 * claimed it; moves, ends and cancels reach only those. The handler list keeps its size while a
 * touch is being dispatched: additions wait in pending_, removals only mark their handler, and
 * applyPending() carries out both once the outermost dispatch ends. Dispatchers also enter
 * themselves in a shared set, through which a dying delegate is withdrawn from every one of them.
 */
#include "engine/Touch.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {
// Built on first use, so it is ready even for a dispatcher constructed during static
// initialization.
std::set<TouchDispatcher*>& liveDispatchers() {
    static std::set<TouchDispatcher*> s;
    return s;
}
}  // namespace

TouchDelegate::~TouchDelegate() {
    // A handler that dies without unregistering must never be called again.
    for (TouchDispatcher* d : liveDispatchers()) d->removeDelegate(this);
}

TouchDispatcher::TouchDispatcher() { liveDispatchers().insert(this); }
TouchDispatcher::~TouchDispatcher() { liveDispatchers().erase(this); }

void TouchDispatcher::forceAdd(TouchDelegate* d, int priority, bool swallows) {
    // A second registration is ignored, even with another priority. A handler marked removed does
    // not count.
    if (hasDelegate(d)) return;
    Handler h{d, priority, swallows, nextOrder_++, false, {}};
    // Among equal priorities the newest comes first: a panel opened over another of the same
    // priority is the one on top, and must see the touch before the one it covers.
    auto it = std::upper_bound(handlers_.begin(), handlers_.end(), h,
                               [](const Handler& a, const Handler& b) {
                                   // Lower numbers come first. With priorities 0, 0 and 5 in the
                                   // list, a new 0 has the highest order and goes to the front.
                                   if (a.priority != b.priority) return a.priority < b.priority;
                                   return a.order > b.order;
                               });
    handlers_.insert(it, h);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    // Inserting now would shift the indices dispatch() is using, so the new delegate does not see
    // the touch under way.
    if (dispatching_) {
        pending_.push_back({true, d, priority, swallows});
        return;
    }
    forceAdd(d, priority, swallows);
}

// Also cancels an addition still waiting, so adding and then removing within one dispatch leaves
// nothing behind, while removing and then adding leaves the delegate registered.
void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [d](const Pending& p) { return p.add && p.delegate == d; }),
                   pending_.end());
    for (auto& h : handlers_)
        if (h.delegate == d) h.removed = true;
    if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    pending_.clear();
    for (auto& h : handlers_) h.removed = true;
    if (!dispatching_) applyPending();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [d](const Handler& h) { return h.delegate == d && !h.removed; });
}

int TouchDispatcher::priorityOf(const TouchDelegate* d) const {
    for (auto& h : handlers_)
        if (h.delegate == d && !h.removed) return h.priority;
    return 0;
}

std::size_t TouchDispatcher::delegateCount() const {
    return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                  [](const Handler& h) { return !h.removed; }));
}

// A delegate removed and added again during one dispatch gets a fresh handler here, without its
// old claims.
void TouchDispatcher::applyPending() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    std::vector<Pending> todo;
    todo.swap(pending_);
    for (auto& p : todo)
        if (p.add) forceAdd(p.delegate, p.priority, p.swallows);
}

void TouchDispatcher::dispatch(Touch& t, Phase phase) {
    if (!enabled_) return;
    // A counter rather than a flag, because a callback may dispatch another touch; only the
    // outermost call may change the list.
    ++dispatching_;
    // The list does not change size during dispatch (changes are deferred), so indices hold.
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (handlers_[i].removed) continue;
        TouchDelegate* d = handlers_[i].delegate;
        if (phase == Phase::Began) {
            const bool claimed = d->onTouchBegan(&t);
            // The delegate may have been removed, or even destroyed, inside its own callback. It
            // then neither claims the touch nor swallows it, and d must not be used again.
            if (claimed && !handlers_[i].removed) {
                handlers_[i].claimed.push_back(t.id);
                if (handlers_[i].swallows) break;
            }
            continue;
        }
        auto& claims = handlers_[i].claimed;
        auto it = std::find(claims.begin(), claims.end(), t.id);
        if (it == claims.end()) continue;
        // The claim goes before the callback runs, so a nested dispatch cannot deliver the same
        // end twice.
        if (phase != Phase::Moved) claims.erase(it);
        if (phase == Phase::Moved)
            d->onTouchMoved(&t);
        else if (phase == Phase::Ended)
            d->onTouchEnded(&t);
        else
            d->onTouchCancelled(&t);
    }
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::touchBegan(Touch& t) { dispatch(t, Phase::Began); }
void TouchDispatcher::touchMoved(Touch& t) { dispatch(t, Phase::Moved); }
void TouchDispatcher::touchEnded(Touch& t) { dispatch(t, Phase::Ended); }
void TouchDispatcher::touchCancelled(Touch& t) { dispatch(t, Phase::Cancelled); }

}  // namespace engine
