// The daily task's panel in the battle: the settlement's help button shows today's task.
#include "battle/GameLayer.h"
#include "ui/TaskViewUI.h"

void GameLayer::initTaskView(int code) {
    pTaskViewUI.open([code](TaskViewUI* p) { p->initView(code); });
}

void GameLayer::removeTaskViewBack() { pTaskViewUI.close(); }
