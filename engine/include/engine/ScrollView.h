// A clipped viewport onto a larger container that the player drags around.
//
// The container sits at the "content offset" inside the view (offset 0,0: the container's
// bottom-left corner at the view's). Dragging moves it; on release it glides to a stop and,
// when bounceable, springs back into range. All motion runs on the node's update with the
// frame time it is given, never on a clock.
#pragma once

#include "engine/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    /// Called after every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* view) {}
    /// Kept for callers that zoom; scroll views here do not.
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Layer {
  public:
    enum class Direction { None, Horizontal, Vertical, Both };

    /// A 200 x 200 view with an empty container.
    static ScrollView* create();
    /// A view of `viewSize` showing `container` (a new empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;
    std::string getClassName() const override { return "ScrollView"; }
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);

    /// Size of the visible window (what is clipped to), in the view's own space.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    /// Replaces the scrolled node (the old one is removed); null is ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    /// Sets the container's size (what can be scrolled over); getContentSize reports it.
    void setContentSize(const Size& size) override;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    /// Whether dragging may pull past the ends (springing back on release); default true.
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    /// Moves the container to `offset` (into range along the scrolling axes unless bounceable),
    /// at once or over a short glide.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Glides the container to `offset` over `seconds`.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    /// Smallest offset along each axis: the container's far end at the view's edge.
    Vec2 minContainerOffset() const;
    /// Largest offset: the container's start at the view's start. Content smaller than the view
    /// rests at the view's top left.
    Vec2 maxContainerOffset() const;

    /// True while a finger holds the view.
    bool isDragging() const { return dragging_; }
    /// True once the holding finger has moved beyond a tap.
    bool isTouchMoved() const { return touchMoved_; }
    /// True while the content glides after a release or an animated move.
    bool isScrolling() const { return decelerating_ || animating_; }
    /// True when part of `node` (a descendant of the container) shows in the view.
    bool isNodeVisible(Node* node) const;

    /// Children added through a ScrollView go into the container.
    void addChild(Node* child) { container_->addChild(child); }
    void addChild(Node* child, int zOrder) { container_->addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) { container_->addChild(child, zOrder, tag); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// Movement (points) a finger may make and still count as a tap.
    static constexpr float kTapSlop = 6;

  protected:
    /// Runs after every offset change; tells the delegate.
    virtual void onScrolled();
    /// Puts the container at `offset` and reports it (no clamping).
    void moveContainer(const Vec2& offset);
    /// `offset` brought into range along the scrolling axes.
    Vec2 clampedOffset(const Vec2& offset) const;
    /// `offset` limited to how far a drag may pull past the ends; fixed axes stay put.
    Vec2 overscrollLimited(const Vec2& offset) const;
    /// Springs back into range when outside it.
    void relocateContainer(bool animated);
    bool visibleOnStage() const;
    void endTouch();

    Node* container_ = nullptr;  // a child of this view
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    int touchId_ = -1;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;  // view space
    Vec2 lastTouch_;
    float sinceLastMove_ = 0;
    Vec2 velocity_;  // points per second
    bool decelerating_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animDuration_ = 0;
};

}  // namespace engine
