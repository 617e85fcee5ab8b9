#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = d < 0 ? 0 : d;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void ActionInterval::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    // Frame times summed in floats fall a hair short of round durations (12 x 1/60 < 0.2):
    // treat that hair as done so an action ends on the frame a player would expect.
    if (elapsed_ + 1e-5f >= duration_) elapsed_ = std::max(elapsed_, duration_);
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

namespace {

// A removed action is told with stop(), so a sequence whose own callback stopped it goes no
// further. A node being destroyed (no references left) only drops its actions: stop() may look
// at the target, which is half gone by then.
void dropAction(Action* a, const Node* target) {
    if (target && target->getReferenceCount() > 0) a->stop();
    a->release();
}

}  // namespace

ActionManager::~ActionManager() {
    for (auto& e : elements_)
        for (Action* a : e->actions)
            if (a) a->release();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        e->paused = paused;
        index_[target] = e;
    }
    action->retain();
    action->startedPass_ = updating_ ? pass_ : 0;
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // By index: a stop() may start another action on the target and grow the list.
    const std::size_t n = e->actions.size();
    for (std::size_t i = 0; i < n; ++i) {
        Action* dead = e->actions[i];
        if (!dead) continue;
        e->actions[i] = nullptr;
        dropAction(dead, target);
    }
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (Action*& a : e->actions) {
        if (a == action) {
            a = nullptr;
            dropAction(action, e->target);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action*& a : e->actions) {
        if (a && a->getTag() == tag) {
            Action* dead = a;
            a = nullptr;
            dropAction(dead, target);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<int>(std::count_if(e->actions.begin(), e->actions.end(),
                                          [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

std::size_t ActionManager::actionCount() const {
    std::size_t n = 0;
    for (auto& e : elements_)
        for (Action* a : e->actions)
            if (a) ++n;
    return n;
}

void ActionManager::update(float dt) {
    ++pass_;
    updating_ = true;
    const std::size_t n = elements_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Element* e = elements_[i].get();
        if (e->paused) continue;
        // Keep the node alive while its actions run, whatever their callbacks do to it.
        RefPtr<Node> guard(e->target);
        for (std::size_t j = 0; j < e->actions.size(); ++j) {
            Action* a = e->actions[j];
            if (!a || a->startedPass_ == pass_) continue;
            RefPtr<Action> keep(a);
            a->step(dt);
            if (e->actions[j] == a && a->isDone()) {
                a->stop();
                e->actions[j] = nullptr;
                a->release();
            }
            if (e->paused) break;
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (auto it = elements_.begin(); it != elements_.end();) {
        Element* e = it->get();
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                         e->actions.end());
        if (e->actions.empty()) {
            index_.erase(e->target);
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
