// The base of every dialog panel: a layer built from a layout file that binds its named nodes,
// takes touches at its own priority (claiming them, so it is modal for everything below it)
// and has a dimming backdrop that its host fades in and out.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/LayoutReader.h"

class LayoutPanel;

namespace panels {

/// One named layout node of a panel, declared with `LAYOUT_MEMBER`: it registers itself with
/// its panel, so the field and its layout name are written once.
class MemberBase {
  public:
    MemberBase(LayoutPanel* owner, const char* name, engine::CallSite where);
    MemberBase(const MemberBase&) = delete;
    MemberBase& operator=(const MemberBase&) = delete;
    const char* name() const { return name_; }
    /// Takes `node` (null when it is of another kind, which is logged with the declaration).
    virtual void bind(engine::Node* node) = 0;

  protected:
    ~MemberBase() = default;
    const char* name_;
    engine::CallSite where_;
};

/// `Button`: the node is one the panel presses, so tools list it as a control.
template <class T, bool Button = false>
class Member final : public MemberBase, public engine::RefPtr<T> {
  public:
    Member(LayoutPanel* owner, const char* name,
           engine::CallSite where = engine::CallSite::current())
        : MemberBase(owner, name, where) {}
    Member& operator=(T* node) {
        engine::RefPtr<T>::operator=(engine::RefPtr<T>(node));
        return *this;
    }
    void bind(engine::Node* node) override {
        engine::bindLayoutMember(name_, name_, node, static_cast<engine::RefPtr<T>&>(*this),
                                 where_);
        if (Button && this->get()) this->get()->setPressable(true);
    }
};

/// `engine::bindLayoutMember` for a numbered button a panel binds itself (`bindMembers`): the
/// node is marked pressable as a `LAYOUT_BUTTON` is.
template <class T>
bool bindLayoutButton(const std::string& name, const char* memberName, engine::Node* node,
                      engine::RefPtr<T>& member,
                      engine::CallSite where = engine::CallSite::current()) {
    if (!engine::bindLayoutMember(name, memberName, node, member, where)) return false;
    if (member) member->setPressable(true);
    return true;
}

}  // namespace panels

/// A field bound to the layout node of the same name: `LAYOUT_MEMBER(engine::Sprite, pExitView);`
// NOLINTBEGIN(bugprone-macro-parentheses): a type as a template argument takes no parentheses
#define LAYOUT_MEMBER(Type, name) \
    ::panels::Member<Type> name { this, #name }
/// A member the panel presses (a button): bound as `LAYOUT_MEMBER`, and listed as a control.
#define LAYOUT_BUTTON(Type, name) \
    ::panels::Member<Type, true> name { this, #name }
// NOLINTEND(bugprone-macro-parentheses)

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
    /// Set by the slot that opened the panel: the panel's own close buttons call it.
    std::function<void()> closeRequest;
    /// Asks the host to close this panel (nothing when no host holds it, or it is closing).
    void requestClose();
    /// The button that closes the panel, which the back key presses (null: the back key leaves
    /// the panel alone).
    virtual engine::Node* closeButton() const { return nullptr; }

    /// True when the touch lies inside `node`'s bounds (false for a null or hidden node).
    static bool hit(const engine::Node* node, const engine::Touch* touch);

  protected:
    /// Binds members the `LAYOUT_MEMBER` table cannot name (numbered rows); true when `name`
    /// was one of them.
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
    friend class panels::MemberBase;
    std::vector<panels::MemberBase*> members_;
    bool closing_ = false;
    engine::Node* pressedButton_ = nullptr;
};
