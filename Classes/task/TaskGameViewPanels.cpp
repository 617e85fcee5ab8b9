// The task game's end-of-game notice.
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
void TaskGameView::keyBackClicked() { panels::pressTopCloseButton(this); }
