/*
 * Keeps a tree of nodes in which a parent holds a reference to each child and a child points back
 * without one. Adding to a running parent, or the parent's own onEnter, starts a child; detaching
 * stops it. Entering and leaving resume and pause the timers and actions that the Director's
 * scheduler and action manager hold for the node. Drawing walks down the tree, combining
 * transform, opacity and colour on the way, with children sorted by z order and then by arrival.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// One counter serves the whole program: each insertion or reordering takes the next number, which
// settles the order of siblings with equal z.
unsigned g_arrival = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Timers and actions refer to this node by pointer: they must go before it does.
    Director* d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    for (Node* c : children_) {
        // A child that someone else retains outlives this node, so its back pointer must be
        // cleared before the reference is dropped.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

Scheduler& Node::scheduler() const { return *Director::getInstance()->getScheduler(); }
ActionManager& Node::actionManager() const { return *Director::getInstance()->getActionManager(); }

// The anchor point of the content lands on position_, and rotation and scale turn about it. For a
// 100 x 50 node with anchor (0.5, 0.5) at (10, 20), unrotated and unscaled, ap is (50, 25) and the
// translation is (-40, -5). With ignoreAnchor_ set, ap is added back and the translation is (10,
// 20), so position_ places the lower left corner instead.
AffineTransform Node::nodeToParentTransform() const {
    const float rad = rotation_ * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    AffineTransform t;
    // Rotation is clockwise, so +x turns towards -y.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 offset = ignoreAnchor_ ? ap : Vec2{};
    t.tx = position_.x + offset.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y + offset.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own transform applies first, then each ancestor's, up to the root; concat is not
    // commutative, so the order matters.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return rectApplyTransform({0, 0, contentSize_.width, contentSize_.height},
                              nodeToParentTransform());
}

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A node is not moved between parents implicitly: the caller must remove it from the old one
    // first.
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    if (child == this) return;
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    insertChild(child, zOrder);
    // A parent that is not running leaves this to its own onEnter, which starts the children it
    // finds.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    markChanged();
}

void Node::markScreenChanged() { Director::getInstance()->markDirty(); }

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    reorderDirty_ = true;
}

// Sorting waits until the order is needed, so adding many children in a row costs one sort.
void Node::sortChildrenIfNeeded() const {
    if (!reorderDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

// Returns the live vector, not a copy: adding or removing children while looping over it can
// invalidate the loop's iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh number puts the child last among its equals: with A and B both at z 0, reordering A
    // to 0 again draws B first, then A.
    child->arrival_ = ++g_arrival;
    reorderDirty_ = true;
    child->markChanged();
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    child->markChanged();
    // The callbacks run while parent_ is still set, so they can reach the parent. Without cleanup
    // the node keeps its timers and actions, paused by onExit, and onEnter resumes them if it is
    // added again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // The parent's reference moves to the release pool: the child survives the callback that
    // removed it and goes at the end of the frame unless someone else keeps it.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children, not deeper ones; among duplicates the first in draw order wins.
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::onEnter() {
    // Set before the children are walked, so that a child added by a callback is started by
    // addChild; the running_ test below then keeps it from being entered twice.
    running_ = true;
    resume();
    // A child's onEnter may add or remove siblings: walk a retained copy.
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    pause();
    running_ = false;
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
}

// Reaches the whole subtree, whether or not the nodes are running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) c->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // Started on a node that is not running, the action waits until onEnter resumes the node's
    // actions.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback cb, const std::string& key, float interval, int repeat,
                    float delay) {
    scheduler().schedule(this, key, std::move(cb), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    scheduler().schedule(this, key, std::move(cb), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }
void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, 0, !running_); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::pause() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

DrawState Node::childState(const DrawState& parent) const {
    DrawState s;
    s.transform = nodeToParentTransform().concat(parent.transform);
    // Integer division rounds down: 128 under a parent at 128 gives 16384 / 255 = 64, while 255
    // leaves the other factor unchanged.
    s.opacity = static_cast<uint8_t>(opacity_ * parent.opacity / 255);
    s.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255),
               static_cast<uint8_t>(color_.g * parent.color.g / 255),
               static_cast<uint8_t>(color_.b * parent.color.b / 255)};
    return s;
}

void Node::visit(Renderer& r, const DrawState& parent) {
    if (!visible_) return;
    const DrawState me = childState(parent);
    DrawState inherited = me;
    // Switching a cascade off affects what the children receive; the node itself still draws with
    // its parent's opacity and colour applied.
    if (!cascadeOpacity_) inherited.opacity = 255;
    if (!cascadeColor_) inherited.color = Color3B::white();
    bool clipped = false;
    if (clip_) {
        // A clip rectangle without width stands for the whole content box.
        Rect local = clipRect_.size.width > 0 ? clipRect_
                                              : Rect{0, 0, contentSize_.width, contentSize_.height};
        r.pushClip(rectApplyTransform(local, me.transform));
        clipped = true;
    }
    sortChildrenIfNeeded();
    visiting_ = true;
    std::size_t i = 0;
    // Children with negative z are drawn behind the node's own content, the rest in front. One
    // index can split them because the list has just been sorted.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(r, inherited);
    draw(r, me);
    for (; i < children_.size(); ++i) children_[i]->visit(r, inherited);
    visiting_ = false;
    if (clipped) r.popClip();
}

}  // namespace engine
