// Action base classes and the action manager. Concrete actions live in Actions.h.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    /// Binds the action to the node it will change and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Called when the action finishes or is stopped.
    virtual void stop();
    /// True when the action has nothing left to do.
    virtual bool isDone() const { return true; }
    /// Advances by `dt` seconds.
    virtual void step(float dt) {}
    /// Applies progress `t` in [0, 1].
    virtual void update(float t) {}
    /// A fresh copy with the same parameters, not started.
    virtual Action* clone() const = 0;
    /// The reverse action (a clone when the action has no direction).
    virtual Action* reverse() const { return clone(); }
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;

    friend class ActionManager;
    unsigned startedPass_ = 0;
};

/// An action with a duration.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

  protected:
    float duration_ = 0;
};

/// An action spread over its duration: `update` gets the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

  protected:
    float elapsed_ = 0;
    bool started_ = false;
};

/// An action that happens at once (callbacks, show/hide, place).
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  protected:
    bool done_ = false;
};

/// Runs the actions of every node, in the order their nodes first got an action.
class ActionManager {
  public:
    ~ActionManager();
    /// Starts `action` on `target` (paused targets keep it waiting).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Advances every action; actions started during this pass wait for the next.
    void update(float dt);
    /// Actions alive in total.
    std::size_t actionCount() const;

  private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // each holds one reference; null = removed mid-pass
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    unsigned pass_ = 0;
    bool updating_ = false;
};

}  // namespace engine
