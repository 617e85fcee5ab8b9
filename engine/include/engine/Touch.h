// Targeted single-touch dispatch: handlers registered at a priority (lower number first; among
// equal numbers the one registered last first) may claim a touch on `began`; moved/ended/cancelled
// go only to the handlers that claimed it; a swallowing handler that claims hides the touch from
// every handler after it. Handlers added or removed while a touch is being dispatched take effect
// after that dispatch.
#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class Touch {
  public:
    int getId() const { return id; }
    /// Current location in design points (origin bottom left).
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return location - previous; }

    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

class TouchDelegate {
  public:
    virtual ~TouchDelegate();
    /// Return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
};

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    /// Registers `d` (a second registration of the same handler is ignored).
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    /// Unregisters `d`; it gets no further events, also from the dispatch under way.
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* d) const;
    /// Priority of a registered handler (0 when unknown).
    int priorityOf(const TouchDelegate* d) const;

    void touchBegan(Touch& t);
    void touchMoved(Touch& t);
    void touchEnded(Touch& t);
    void touchCancelled(Touch& t);
    /// Turns dispatch off (events are dropped) or on.
    void setDispatchEvents(bool on) { enabled_ = on; }
    std::size_t delegateCount() const;

  private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned order;
        bool removed = false;
        std::vector<int> claimed;  // touch ids
    };
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Touch& t, Phase phase);
    void applyPending();
    void forceAdd(TouchDelegate* d, int priority, bool swallows);

    std::vector<Handler> handlers_;
    struct Pending {
        bool add;
        TouchDelegate* delegate;
        int priority;
        bool swallows;
    };
    std::vector<Pending> pending_;
    int dispatching_ = 0;
    bool enabled_ = true;
    unsigned nextOrder_ = 0;
    friend class TouchDelegate;
};

}  // namespace engine
