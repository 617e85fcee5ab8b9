// The task game's end-of-game notice through the one panel mechanism.
#include "app/PanelHost.h"
#include "battle/JieshuView.h"
#include "task/TaskGameView.h"

namespace {

const panels::PanelSetup kJieshu{
    .file = "", .className = "JieshuView", .zOrder = 20, .close = panels::CloseStyle::SlideOut};

}  // namespace

void TaskGameView::TishiUI(int kind) {
    panels::PanelSetup setup = kJieshu;
    setup.file = JieshuView::fileForKind(kind);
    panels::openPanel(
        this, pJieshuView, setup, [kind](JieshuView* p) { p->initView(kind); },
        [this] { tishiBack(); });
}
PANEL_HOST_ENTRY_POINTS(TaskGameView, pJieshuView, kJieshu, tishiBack, removeActionTishi,
                        removeTishi)
