// The scene graph node: geometry, appearance, children, actions and timers.
//
// A parent owns its children (one reference each). Removing a child parks it in the release
// pool, so a node that removes itself from inside its own callback lives until that callback
// has returned. Actions and timers belong to their node: clean-up stops them, and they run only
// while the node is part of the running scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

/// What a node's drawing sees: the node-to-screen transform and the inherited appearance.
struct DrawState {
    AffineTransform transform;  // node space -> design points
    uint8_t opacity = 255;      // displayed opacity (inherited multiplied in)
    Color3B color;              // displayed tint
};

class Node : public Ref {
  public:
    /// Makes an empty autoreleased node.
    static Node* create();
    Node();
    ~Node() override;
    /// Hook for subclasses; called by `create`.
    virtual bool init() { return true; }

    // Geometry -------------------------------------------------------------------------------
    void setPosition(const Vec2& p) { assign(position_, p); }
    void setPosition(float x, float y) { assign(position_, Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { assign(position_.x, x); }
    void setPositionY(float y) { assign(position_.y, y); }
    /// Anchor point in fractions of the content size (0,0 bottom left; 0.5,0.5 centre).
    void setAnchorPoint(const Vec2& a) { assign(anchor_, a); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    /// When set, the anchor point is ignored for placement (layers and scenes work this way).
    void setIgnoreAnchorPointForPosition(bool v) { assign(ignoreAnchor_, v); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& s) { assign(contentSize_, s); }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        assign(scaleX_, sx);
        assign(scaleY_, sy);
    }
    /// Uniform scale (the x scale; meaningful when both axes agree).
    float getScale() const { return scaleX_; }
    void setScaleX(float s) { assign(scaleX_, s); }
    void setScaleY(float s) { assign(scaleY_, s); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    void setRotation(float deg) { assign(rotation_, deg); }
    float getRotation() const { return rotation_; }

    /// Transform from this node's space to its parent's.
    AffineTransform nodeToParentTransform() const;
    /// Transform from this node's space to the scene's (design points).
    AffineTransform nodeToWorldTransform() const;
    /// Converts a scene point into this node's space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// Converts a point of this node's space into the scene's.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Bounds of the content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Appearance -----------------------------------------------------------------------------
    virtual void setOpacity(uint8_t o) { assign(opacity_, o); }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { assign(color_, c); }
    const Color3B& getColor() const { return color_; }
    /// Children multiply their opacity by this node's (on by default).
    void setCascadeOpacityEnabled(bool v) { assign(cascadeOpacity_, v); }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Children multiply their tint by this node's (off by default).
    void setCascadeColorEnabled(bool v) { assign(cascadeColor_, v); }
    void setVisible(bool v) { assign(visible_, v); }
    bool isVisible() const { return visible_; }
    /// Restricts the drawing of this node and its children to its content rectangle.
    void setClippingToBounds(bool v) { assign(clip_, v); }
    bool isClippingToBounds() const { return clip_; }
    /// Clip rectangle in node space used instead of the content rectangle (when non-empty).
    void setClippingRect(const Rect& r) { assign(clipRect_, r); }
    const Rect& getClippingRect() const { return clipRect_; }

    // Identity -------------------------------------------------------------------------------
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    /// Free-form user pointer (not owned).
    void setUserData(void* d) { userData_ = d; }
    void* getUserData() const { return userData_; }
    /// Name of the class for reports and debugging ("Sprite", "MainMenuUI", ...).
    virtual std::string getClassName() const { return "Node"; }
    /// Layout file this node is the root of ("" for nodes made in code or inside a layout).
    void setLayoutFile(const std::string& file) { layoutFile_ = file; }
    const std::string& getLayoutFile() const { return layoutFile_; }
    /// The member name a layout bound this node under, or code gave a control it made itself,
    /// so tools find controls by name ("" for every other node).
    void setMemberName(const std::string& name) { memberName_ = name; }
    const std::string& getMemberName() const { return memberName_; }
    /// A finger can press it: its panel acts on a touch there (a button, not a picture beside
    /// one). Tools list only these as controls.
    void setPressable(bool on) { pressable_ = on; }
    bool isPressable() const { return pressable_; }

    // Children -------------------------------------------------------------------------------
    /// Adds a child (keeps its z-order and tag).
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Removes a child; with `cleanup` its actions and timers (and its children's) stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }
    /// Removes this node from its parent (nothing when it has none).
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    /// First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// First child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (z then insertion).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return zOrder_; }
    int getZOrder() const { return zOrder_; }
    void reorderChild(Node* child, int zOrder);

    // Life on stage --------------------------------------------------------------------------
    /// Called when the node becomes part of the running scene.
    virtual void onEnter();
    /// Called after onEnter, once the whole subtree has entered.
    virtual void onEnterTransitionDidFinish() {}
    /// Called when the node leaves the running scene.
    virtual void onExit();
    /// True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    /// Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // Actions --------------------------------------------------------------------------------
    /// Runs an action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Timers ---------------------------------------------------------------------------------
    using TimerCallback = std::function<void(float)>;
    /// Calls `cb` every `interval` seconds (0 = every frame), `repeat` extra times after the
    /// first (-1 = forever), first after `delay` + `interval`. A timer with the same key is
    /// replaced.
    void schedule(TimerCallback cb, const std::string& key, float interval = 0, int repeat = -1,
                  float delay = 0);
    /// Calls `cb` once after `delay` seconds.
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Stops every timer (and the per-frame update) of this node.
    void unscheduleAllSelectors();
    void unscheduleAllCallbacks() { unscheduleAllSelectors(); }
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Per-frame hook for `scheduleUpdate`.
    virtual void update(float dt) {}
    /// Pauses this node's actions and timers (not its children's).
    void pause();
    /// Resumes this node's actions and timers.
    void resume();
    void pauseSchedulerAndActions() { pause(); }
    void resumeSchedulerAndActions() { resume(); }

    // Drawing --------------------------------------------------------------------------------
    /// Draws this node and its subtree.
    virtual void visit(Renderer& r, const DrawState& parent);
    /// Draws this node's own content (children excluded).
    virtual void draw(Renderer& r, const DrawState& state) {}
    /// True when this node or one below it has something to draw (sprites, labels).
    virtual bool hasContent() const { return false; }

  protected:
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    void sortChildrenIfNeeded() const;
    /// Tells the director the screen needs drawing again, when this node is on stage (a node
    /// off stage shows nothing, and adding it marks the screen anyway).
    void markChanged() const {
        if (running_) markScreenChanged();
    }
    /// Sets `field` to `value`; a real change marks the screen.
    template <class T, class U>
    void assign(T& field, const U& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    DrawState childState(const DrawState& parent) const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool visible_ = true;
    bool clip_ = false;
    Rect clipRect_;
    int tag_ = -1;
    std::string name_;
    std::string layoutFile_;
    std::string memberName_;
    bool pressable_ = false;
    void* userData_ = nullptr;
    int zOrder_ = 0;
    unsigned arrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // each holds one reference
    mutable bool reorderDirty_ = false;
    bool running_ = false;
    bool visiting_ = false;

  private:
    static void markScreenChanged();
};

/// Declares `static T* create()` that runs `init()` and autoreleases.
#define ENGINE_CREATE_FUNC(T)                                   \
    static T* create() { return ::engine::createAndInit<T>(); } \
    std::string getClassName() const override { return #T; }

}  // namespace engine
