/*
 * Scrolls a container node inside a clipped view, driven by a finger, by a glide after release or
 * by a timed animation. The touch handlers turn finger movement into container offsets and a
 * velocity; on release that velocity starts a glide, or the container is drawn back within its
 * limits. update() advances the animation or the glide and so depends on the scheduling done in
 * onEnter. All these moves end in moveContainer, which also tells the delegate.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr float kGlideDecayPerFrame = 0.95f;  // velocity kept per 1/60 s of glide
// A throw at 600 points per second drops below this after 45 frames of decay, about 0.75 s.
constexpr float kStopSpeed = 60;              // points per second: the glide ends below this
constexpr float kOverscrollRatio = 0.2f;      // how far past an end a drag may pull (of the view)
constexpr float kBounceDuration = 0.15f;
constexpr float kRestingFinger = 0.1f;  // a finger still this long before release throws nothing
}  // namespace

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize({200, 200}, nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setClippingToBounds(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setClippingRect({0, 0, size.width, size.height});
}

void ScrollView::setContainer(Node* container) {
    // Passing the present container again changes nothing: it is not removed, and its scroll
    // position is kept.
    if (!container || container == container_) return;
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    // With the anchor at the lower left corner, the container's position is the content offset
    // itself, which the limit calculations rely on.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    Node::addChild(container_);
    contentSize_ = container_->getContentSize();
    moveContainer({0, 0});
}

void ScrollView::setContentSize(const Size& size) {
    // Layer set-up asks for the design size before any container exists.
    contentSize_ = size;
    // The scroll limits read the container's own size, so it has to be passed on. The offset is
    // not clamped again here.
    if (container_) container_->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2{};
}

// The lowest offset shows the top right of the content. A view 200 high over content 500 high
// gives y = -300, and maxContainerOffset gives 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size& c = container_->getContentSize();
    const float w = c.width * container_->getScaleX(), h = c.height * container_->getScaleY();
    // Unlike x, y is not capped at 0: content 120 high in a view of 200 gives 80 here and in
    // maxContainerOffset, which pins short content to the top. Narrow content stays at x = 0.
    return {std::min(viewSize_.width - w, 0.0f), viewSize_.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!container_) return {};
    const float h = container_->getContentSize().height * container_->getScaleY();
    return {0, std::max(viewSize_.height - h, 0.0f)};
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 r = offset;
    // Only the scrolling axes: a horizontal strip keeps whatever height offset it was given.
    if (direction_ == Direction::Horizontal || direction_ == Direction::Both)
        r.x = std::clamp(r.x, lo.x, hi.x);
    if (direction_ == Direction::Vertical || direction_ == Direction::Both)
        r.y = std::clamp(r.y, lo.y, hi.y);
    return r;
}

void ScrollView::moveContainer(const Vec2& offset) {
    if (!container_) return;
    container_->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// Stops any glide or animation under way. A bounceable view takes the offset as given, even
// outside the limits; otherwise it is clamped first.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    decelerating_ = animating_ = false;
    moveContainer(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    const Vec2 target = bounceable_ ? offset : clampedOffset(offset);
    decelerating_ = false;
    // Finishing at once also keeps update() from dividing by a zero duration.
    if (seconds <= 0) {
        animating_ = false;
        moveContainer(target);
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animTime_ = 0;
    animDuration_ = seconds;
}

// Brings the container back within its limits. The target is clamped here, so this works for
// bounceable views too, whose setters skip clamping. If nothing is out of range, the delegate
// hears nothing.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 now = getContentOffset();
    const Vec2 target = clampedOffset(now);
    if (target == now) return;
    if (animated)
        setContentOffsetInDuration(target, kBounceDuration);
    else
        setContentOffset(target, false);
}

// Limits drags and glides. A bounceable view 200 wide lets x go 40 points past either end; one
// that does not bounce stops at the end. An axis that does not scroll keeps its present position.
Vec2 ScrollView::overscrollLimited(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const float slackX = bounceable_ ? viewSize_.width * kOverscrollRatio : 0;
    const float slackY = bounceable_ ? viewSize_.height * kOverscrollRatio : 0;
    Vec2 r = offset;
    const Vec2 now = getContentOffset();
    if (direction_ == Direction::Horizontal || direction_ == Direction::Both)
        r.x = std::clamp(r.x, lo.x - slackX, hi.x + slackX);
    else
        r.x = now.x;
    if (direction_ == Direction::Vertical || direction_ == Direction::Both)
        r.y = std::clamp(r.y, lo.y - slackY, hi.y + slackY);
    else
        r.y = now.y;
    return r;
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node || !container_) return false;
    // The node's corners through the container into this view's space.
    AffineTransform t = node->nodeToParentTransform();
    for (Node* p = node->getParent(); p && p != this; p = p->getParent())
        t = t.concat(p->nodeToParentTransform());
    const Size& s = node->getContentSize();
    const Rect box = rectApplyTransform({0, 0, s.width, s.height}, t);
    return box.intersectsRect({0, 0, viewSize_.width, viewSize_.height});
}

bool ScrollView::visibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: a touchId_ of -1 means none is held, and a second finger is refused
    // until endTouch.
    if (touchId_ >= 0 || !visibleOnStage()) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    touchId_ = touch->getId();
    dragging_ = true;
    touchMoved_ = false;
    // A finger on the view catches a gliding list.
    decelerating_ = animating_ = false;
    touchStart_ = lastTouch_ = p;
    velocity_ = {};
    sinceLastMove_ = 0;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_ || !dragging_) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!touchMoved_) {
        // lastTouch_ stays at the starting point until the slop is exceeded, so the first move
        // that counts carries the whole distance from there.
        if (p.distance(touchStart_) <= kTapSlop) return;
        touchMoved_ = true;
    }
    Vec2 delta = p - lastTouch_;
    lastTouch_ = p;
    if (direction_ == Direction::Horizontal)
        delta.y = 0;
    else if (direction_ == Direction::Vertical)
        delta.x = 0;
    else if (direction_ == Direction::None)
        delta = {};

    const Vec2 next = overscrollLimited(getContentOffset() + delta);

    // Several moves may arrive within one frame: spread them over at least a frame.
    velocity_ = delta * (1 / std::max(sinceLastMove_, kFrame));
    // Reset only after the velocity has used it. update() then adds frame times, so at release it
    // tells how long the finger has rested.
    sinceLastMove_ = 0;
    moveContainer(next);
}

void ScrollView::endTouch() {
    touchId_ = -1;
    dragging_ = false;
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    // A touch that stayed within the slop must not glide.
    const bool moved = touchMoved_;
    endTouch();
    if (moved && sinceLastMove_ < kRestingFinger && velocity_.length() >= kStopSpeed) {
        decelerating_ = true;
        return;
    }
    relocateContainer(true);
}

// A cancelled touch never glides; the container only returns within its limits.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    endTouch();
    relocateContainer(true);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    // Forgetting the finger here lets onTouchBegan accept a new one later, even if the end of this
    // touch never arrives.
    endTouch();
    touchMoved_ = false;
    Layer::onExit();
}

void ScrollView::update(float dt) {
    // Counted before the early returns, so a finger's rest is measured whatever else is moving.
    sinceLastMove_ += dt;
    if (animating_) {
        animTime_ += dt;
        const float f = std::min(1.0f, animTime_ / animDuration_);
        // Fast at first, then slowing: half the time covers 0.75 of the way.
        const float eased = 1 - (1 - f) * (1 - f);
        // Cleared before the move, so an animation the delegate starts from its callback is not
        // switched off again.
        if (f >= 1) animating_ = false;
        // The last frame lands exactly on the target, whatever the rounding on the way.
        moveContainer(f >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased);
        return;
    }
    if (!decelerating_) return;
    const Vec2 next = getContentOffset() + velocity_ * dt;
    const Vec2 limited = overscrollLimited(next);
    const bool hitLimit = !(limited == next);
    // The exponent makes the decay independent of frame rate: one step of 1/30 s keeps 0.95
    // squared, 0.9025, the same as two steps of 1/60 s.
    velocity_ = velocity_ * std::pow(kGlideDecayPerFrame, dt / kFrame);
    moveContainer(limited);
    if (hitLimit || velocity_.length() < kStopSpeed) {
        decelerating_ = false;
        // The glide may have stopped in the overscroll zone, so it hands over to the short
        // animation back to the nearest end.
        relocateContainer(true);
    }
}

}  // namespace engine
