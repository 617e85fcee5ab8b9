// The task game's end-of-game notice.
#include "app/Scenes.h"
#include "battle/JieshuView.h"
#include "task/TaskGameView.h"

void TaskGameView::TishiUI(int kind) {
    if (pJieshuView) return;
    pJieshuView.setup.file = JieshuView::fileForKind(kind);
    pJieshuView.open([kind](JieshuView* p) { p->initView(kind); });
}
void TaskGameView::tishiBack() { pJieshuView.back(); }
void TaskGameView::removeActionTishi() { pJieshuView.close(); }
void TaskGameView::removeTishi() { pJieshuView.remove(); }
void TaskGameView::keyBackClicked() {
    // With no panel to close the back key leads home: the scene is never a dead end.
    if (!panels::pressTopCloseButton(this) && !pJieshuView) scenes::go(scenes::Kind::PropsMenu);
}
