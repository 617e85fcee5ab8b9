/*
 * Runs the handbook panel: it builds the list once, writes the page number, and passes the list
 * the touches that its exit button did not take. A tap comes back as a monster index, and a met
 * monster's card pulses before `onMonster` is called.
 */
#include "roster/EnemyTujianUI.h"

#include <string>

#include "roster/EnemySelectScrollView.h"
#include "roster/EnemykaUI.h"

using namespace engine;

void EnemyTujianUI::initView(int k) {
    kind = k;
    if (pList && !list) {
        list = EnemySelectScrollView::create();
        list->build(pList->getContentSize());
        list->onPageChanged = [this](int page) { showPage(page); };
        pList->addChild(list);
    }
    showPage(0);
}

void EnemyTujianUI::showPage(int page) {
    if (pNumber && list)
        pNumber->setString(std::to_string(page + 1) + "/" + std::to_string(list->pageCount()));
}

bool EnemyTujianUI::onTouchBegan(Touch* touch) {
    if (pressFirst({pExitView.get()}, touch)) return true;
    if (!isClosing() && list) list->touchBegan(touch);
    return true;
}

void EnemyTujianUI::onTouchMoved(Touch* touch) {
    if (list) list->touchMoved(touch);
}

void EnemyTujianUI::onTouchEnded(Touch* touch) {
    if (pExitView && releasedButton(touch) == pExitView.get()) {
        requestClose();
        return;
    }
    if (!list || isClosing()) return;
    // A drag or a miss gives -1, which becomes a null card and ends here.
    const int tapped = list->touchEnded(touch);
    EnemykaUI* card = tapped >= 0 ? list->cardOf(tapped) : nullptr;
    if (!card || !card->revealed) return;
    card->pulse([this, tapped] {
        // The panel may have started to close by the time the pulse calls back.
        if (onMonster && !isClosing()) onMonster(tapped);
    });
}
