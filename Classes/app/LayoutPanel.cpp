#include "app/LayoutPanel.h"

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

bool LayoutPanel::onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) {
    return bindMembers(name, node);
}

std::function<void(engine::Node*)> LayoutPanel::onResolveCallback(engine::Ref*,
                                                                  const std::string&) {
    return {};
}

void LayoutPanel::onExit() {
    // A panel that left the stage takes no more touches, even if it is put back.
    setTouchEnabled(false);
    Layer::onExit();
}

bool LayoutPanel::hit(const engine::Node* node, const engine::Touch* touch) {
    if (!node || !touch || !node->isVisible() || !node->getParent()) return false;
    const engine::Vec2 p = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(p);
}
