/*
 * Ties the life of an effect node to its layout animation: the end of a sequence that does not
 * loop runs callback, which by default removes the node. The manager's completion callback holds a
 * bare this, so it is cleared whenever the manager is replaced or the effect dies.
 */
#include "app/LayoutEffect.h"

#include "engine/Log.h"

using namespace engine;

LayoutEffect::~LayoutEffect() {
    // The manager may be kept by others; it must not call into a node that is gone.
    if (manager_) manager_->setAnimationCompletedCallback({});
}

void LayoutEffect::setAnimationManager(LayoutAnimationManager* manager) {
    if (manager_ == manager) return;
    if (manager_) manager_->setAnimationCompletedCallback({});
    manager_ = manager;
    if (manager_) manager_->setAnimationCompletedCallback([this] { animationEnded(); });
}

void LayoutEffect::animationEnded() {
    const LayoutSequence* done = manager_->getSequence(manager_->getLastCompletedSequenceName());
    // A sequence that cannot be found counts as an end, so the effect still goes away.
    if (done && done->loop) return;
    callback();
}

void LayoutEffect::callback() { removeThis(); }

void LayoutEffect::removeThis() {
    stopAllActions();
    unscheduleAllSelectors();
    removeAllChildren(true);
    // Kept last because the parent may hold the last reference, and the effect could be destroyed
    // here.
    removeFromParent(true);
}

bool LayoutEffect::onAssignMember(Ref*, const std::string& name, Node* node) {
    return bindMembers(name, node);
}

void LayoutEffect::logLoadFailure(const std::string& file, const std::string& className,
                                  const std::string& error) {
    log("effect %s (%s) could not be read: %s", file.c_str(), className.c_str(),
        error.empty() ? "root is of another class" : error.c_str());
}
