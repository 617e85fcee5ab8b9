#include "app/LayoutPanel.h"

#include "app/Network.h"
#include "data/UserContent.h"
#include "engine/Log.h"

bool LayoutPanel::init() {
    if (!Layer::init()) return false;
    if (touchPriority() != kNoTouch) {
        setTouchPriority(touchPriority());
        setSwallowsTouches(true);
        setTouchEnabled(true);
    }
    return true;
}

panels::MemberBase::MemberBase(LayoutPanel* owner, const char* name, engine::CallSite where)
    : name_(name), where_(where) {
    owner->members_.push_back(this);
}

bool LayoutPanel::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    for (panels::MemberBase* m : members_) {
        if (name == m->name()) {
            m->bind(node);
            return true;
        }
    }
    return bindMembers(name, node);
}

void LayoutPanel::requestClose() {
    if (closing_ || !closeRequest) return;
    // The host may drop the panel at once; the request must not outlive its own call.
    std::function<void()> close = closeRequest;
    close();
}

std::function<void(engine::Node*)> LayoutPanel::onResolveCallback(engine::Ref*,
                                                                  const std::string&) {
    return {};
}

void LayoutPanel::onEnter() {
    Layer::onEnter();
    // Only an overlay that is up goes; with none there is nothing to wait for.
    if (dismissesWaitOverlay()) network::dismissWait();
}

void LayoutPanel::onExit() {
    // A panel that left the stage takes no more touches, even if it is put back; the layer
    // itself unregisters, and comes back registered, for the panels that want that.
    if (!registersOnStage()) setTouchEnabled(false);
    Layer::onExit();
}

bool LayoutPanel::hit(const engine::Node* node, const engine::Touch* touch) {
    if (!node || !touch || !node->isVisible() || !node->getParent()) return false;
    const engine::Vec2 p = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(p);
}

bool LayoutPanel::press(engine::Node* button, const engine::Touch* touch, bool squashOnly) {
    if (closing_ || !hit(button, touch)) return false;
    UserContent* uc = UserContent::usercontent();
    if (squashOnly)
        uc->setSpriteImage2(button);
    else
        uc->setSpriteImage(button);
    return true;
}

bool LayoutPanel::released(const engine::Node* button, const engine::Touch* touch) const {
    return !closing_ && hit(button, touch);
}

engine::Node* LayoutPanel::pressFirst(std::initializer_list<engine::Node*> buttons,
                                      const engine::Touch* touch) {
    pressedButton_ = nullptr;
    for (engine::Node* button : buttons) {
        if (press(button, touch)) {
            pressedButton_ = button;
            break;
        }
    }
    return pressedButton_;
}

engine::Node* LayoutPanel::releasedButton(const engine::Touch* touch) {
    engine::Node* button = pressedButton_;
    pressedButton_ = nullptr;
    return button && released(button, touch) ? button : nullptr;
}
