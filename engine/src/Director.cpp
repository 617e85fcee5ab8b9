/*
 * Runs a game frame in three calls: step() polls the services, swaps scenes and advances the
 * scheduler and the notices, drawScene() paints the running scene with the notices on top, and
 * endFrame() drains the release pool. A scene given to replaceScene() waits in next_ until step()
 * swaps it in, so the old one isn't torn down in the middle of its own update. reset() drops the
 * scenes and rebuilds the systems.
 */
#include "engine/Director.h"

#include "engine/Host.h"
#include "engine/Http.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "engine/Toast.h"

namespace engine {

Director* Director::getInstance() {
    static Director* d = new Director();  // lives for the whole process
    return d;
}

Director::Director() { makeSystems(); }

void Director::makeSystems() {
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    touch_ = std::make_unique<TouchDispatcher>();
    ActionManager* am = actions_.get();
    // The lambda holds a raw pointer, so the two are replaced together, scheduler first: the old
    // one is gone before the manager it points to.
    scheduler_->addSystemUpdate([am](float dt) { am->update(dt); });
}

void Director::reset() {
    if (running_) {
        RefPtr<Scene> old = running_;
        running_.reset();
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    next_.reset();
    // Destructors may pool more objects; drain until nothing is left.
    for (int i = 0; i < 100 && ReleasePool::instance().size() > 0; ++i)
        ReleasePool::instance().drain();
    // Only now, because destructors run above may still unregister from the old systems, as an
    // edit box does.
    makeSystems();
    Toasts::instance().clear();
    frames_ = 0;
    gameSeconds_ = 0;
    animating_ = true;
    paused_ = false;
    dirty_ = true;
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    design_ = {w, h};
    dirty_ = true;
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    // Pixels count y from the top, the design from the bottom: with an 800x600 frame and a 400x300
    // design, pixel (200, 150) becomes (100, 225).
    return {pixel.x * design_.width / frame_.width,
            (frame_.height - pixel.y) * design_.height / frame_.height};
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    dirty_ = true;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    next_ = scene;
}

void Director::swapScene() {
    RefPtr<Scene> old = running_;
    running_ = next_;
    // Cleared before onEnter(), so a scene that asks for another one from there isn't forgotten.
    next_.reset();
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old.reset();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    dirty_ = true;
}

void Director::step(float dt) {
    if (!animating_) return;
    Services& sv = services();
    if (sv.http) sv.http->poll();
    if (sv.host) sv.host->poll();
    if (next_) swapScene();
    if (!paused_) {
        scheduler_->update(dt);
        gameSeconds_ += dt;
    }
    // A notice reads the same whether or not the game behind it is paused.
    Toasts::instance().update(dt);
    ++frames_;
    // Catches a scene requested during the update, so this frame already draws it.
    if (next_) swapScene();
}

void Director::dispatchBackKey() {
    if (!running_) return;
    const std::vector<Node*>& layers = running_->getChildren();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        auto* layer = dynamic_cast<Layer*>(*it);
        if (layer && layer->isKeypadEnabled()) {
            RefPtr<Layer> keep(layer);
            layer->keyBackClicked();
            return;
        }
    }
}

void Director::drawScene(Renderer& r) {
    r.setDesignSize(design_);
    r.clear({0, 0, 0, 255});
    if (running_) running_->visit(r, DrawState{});
    if (!Toasts::instance().empty()) Toasts::instance().draw(r, design_);
    dirty_ = false;
}

void Director::endFrame() { ReleasePool::instance().drain(); }

}  // namespace engine
