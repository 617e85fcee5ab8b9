#include "app/LayoutPanel.h"

#include "data/UserContent.h"
#include "engine/Log.h"
#include "online/LinkNewwork.h"

bool LayoutPanel::init() {
    if (!Layer::init()) return false;
    if (touchPriority() != kNoTouch) {
        setTouchPriority(touchPriority());
        setSwallowsTouches(true);
        setTouchEnabled(true);
    }
    return true;
}

bool LayoutPanel::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    return bindMembers(name, node);
}

std::function<void(engine::Node*)> LayoutPanel::onResolveCallback(engine::Ref*,
                                                                  const std::string&) {
    return {};
}

void LayoutPanel::onEnter() {
    Layer::onEnter();
    if (dismissesWaitOverlay()) {
        LinkNewwork* net = LinkNewwork::link();
        // Only an overlay that is up goes; with none there is nothing to wait for.
        if (net->waitOverlay) net->removeActionLoadUI();
    }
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
