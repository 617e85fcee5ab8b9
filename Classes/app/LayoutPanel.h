// The base of every dialog panel: a layer built from a layout file that binds its named nodes,
// takes touches at its own priority (claiming them, so it is modal for everything below it)
// and has a dimming backdrop that its host fades in and out.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/Layer.h"
#include "engine/LayoutReader.h"

class LayoutPanel : public engine::Layer,
                    public engine::MemberBinder,
                    public engine::CallbackResolver,
                    public engine::NodeLoadedListener {
  public:
    /// Layer set-up, then touch at `touchPriority()` (nothing when it is `kNoTouch`).
    bool init() override;
    /// Touch priority of the panel; `kNoTouch` for panels that take no touches themselves.
    virtual int touchPriority() const { return kNoTouch; }
    static constexpr int kNoTouch = 1 << 30;
    /// True for the few panels whose handler lives exactly while they are on stage: they
    /// register again whenever they come back. Other panels stop taking touches for good
    /// once they have left the stage.
    virtual bool registersOnStage() const { return false; }
    /// True for a panel that takes the screen from the network-wait overlay when it enters.
    virtual bool dismissesWaitOverlay() const { return false; }

    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    std::function<void(engine::Node*)> onResolveCallback(engine::Ref* target,
                                                         const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::LayoutReader* reader) override {}

    /// Claims every touch: nothing under an open panel can be pressed.
    bool onTouchBegan(engine::Touch* touch) override { return true; }
    void onEnter() override;
    void onExit() override;

    /// The dimming colour layer the host fades (null when the layout has none).
    virtual engine::Node* backdrop() const { return nullptr; }
    /// True once a close has started; a second close is ignored.
    bool isClosing() const { return closing_; }
    void setClosing() { closing_ = true; }

    /// True when the touch lies inside `node`'s bounds (false for a null or hidden node).
    static bool hit(const engine::Node* node, const engine::Touch* touch);

  protected:
    /// Binds the panel's own members; return true when `name` was one of them.
    virtual bool bindMembers(const std::string& name, engine::Node* node) { return false; }
    /// Touch began: true when it is on `button` of a panel that is not closing, after the
    /// standard press feedback (tint and squash; `squashOnly` leaves the colour alone).
    bool press(engine::Node* button, const engine::Touch* touch, bool squashOnly = false);
    /// Touch ended: true when it is on `button` of a panel that is not closing.
    bool released(const engine::Node* button, const engine::Touch* touch) const;
    /// Touch began: the first of `buttons` that `press` takes (with its feedback) is remembered
    /// and returned; null when none is under the touch.
    engine::Node* pressFirst(std::initializer_list<engine::Node*> buttons,
                             const engine::Touch* touch);
    /// Touch ended: the button remembered at touch-down when the touch lifts on it, else null;
    /// it is forgotten either way.
    engine::Node* releasedButton(const engine::Touch* touch);

  private:
    bool closing_ = false;
    engine::Node* pressedButton_ = nullptr;
};
