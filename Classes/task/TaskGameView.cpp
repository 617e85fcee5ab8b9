/*
 * Builds the task game's scene and layer, and keeps a static pointer to the layer constructed
 * last.
 */
#include "task/TaskGameView.h"

using namespace engine;

TaskGameView* TaskGameView::TaskGameViewInstance = nullptr;

TaskGameView::TaskGameView() { TaskGameViewInstance = this; }

TaskGameView::~TaskGameView() {
    // A newer layer may already have taken the pointer; an older one must not clear it.
    if (TaskGameViewInstance == this) TaskGameViewInstance = nullptr;
}

Scene* TaskGameView::scene() {
    Scene* s = Scene::create();
    if (TaskGameView* layer = TaskGameView::create()) s->addChild(layer);
    return s;
}

bool TaskGameView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);  // the back key closes its panels
    return true;
}
