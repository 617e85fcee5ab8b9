/*
 * Runs the slot chooser: `initView` builds the list once and sizes the page indicator, touches
 * that miss the exit button go to the list, and a page turn comes back through `onPageChanged` to
 * move the indicator. A tap gives a wall position, which `cardTapped` turns into a pet id and
 * applies to a copy of the shown slots; once that is stored it calls `onTeamChanged` and closes.
 */
#include "roster/PrtGHXuanzeUI.h"

#include <string>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "roster/PetTeam.h"
#include "roster/PrtGHKaUI.h"
#include "roster/PrtGHSelectScrollView.h"
#include "roster/RosterRules.h"

using namespace engine;

namespace {
// Lets `showPage` stop its own earlier slide and leave other actions alone.
constexpr int kIndicatorTag = 0x71a;
}

void PrtGHXuanzeUI::initView(int k) {
    slot = k;
    if (pList && !list) {
        list = PrtGHSelectScrollView::create();
        list->build(pList->getContentSize());
        list->onPageChanged = [this](int page) { showPage(page); };
        pList->addChild(list);
    }
    if (ptiaoback && list && ptiaoback->getParent()) {
        // The indicator is one page's share of its track.
        const float track = ptiaoback->getParent()->getContentSize().width;
        const Size s = ptiaoback->getContentSize();
        // A track of 300, 3 pages and an indicator 50 wide give 300 / 3 / 50 = 2. A zero width
        // would divide by zero.
        if (s.width > 0)
            ptiaoback->setScaleX(track / static_cast<float>(list->pageCount()) / s.width);
    }
    showPage(0);
}

void PrtGHXuanzeUI::showPage(int page) {
    if (!list) return;
    if (pNumber)
        pNumber->setString(std::to_string(page + 1) + "/" + std::to_string(list->pageCount()));
    if (!ptiaoback || !ptiaoback->getParent()) return;
    const float track = ptiaoback->getParent()->getContentSize().width;
    const float x = track / static_cast<float>(list->pageCount()) * static_cast<float>(page);
    // Without this, a page turned within 0.3 s of the last would leave two slides moving the
    // indicator at once.
    ptiaoback->stopActionByTag(kIndicatorTag);
    Action* slide = MoveTo::create(0.3f, Vec2(x, ptiaoback->getPositionY()));
    slide->setTag(kIndicatorTag);
    ptiaoback->runAction(slide);
}

bool PrtGHXuanzeUI::onTouchBegan(Touch* touch) {
    if (pressFirst({pPrtExit.get()}, touch)) return true;
    if (!isClosing() && list) list->touchBegan(touch);
    return true;
}

void PrtGHXuanzeUI::onTouchMoved(Touch* touch) {
    if (list) list->touchMoved(touch);
}

void PrtGHXuanzeUI::onTouchEnded(Touch* touch) {
    // The second check is needed because with no exit button bound, a release on nothing would
    // compare null with null and close the panel.
    if (releasedButton(touch) == pPrtExit.get() && pPrtExit) {
        requestClose();
        return;
    }
    if (!list || isClosing()) return;
    // In the tutorial's choosing step any release picks the card it began on.
    const bool everyEndTaps = UserContent::usercontent()->teachMode == 4;
    const int position = list->touchEnded(touch, everyEndTaps);
    if (position >= 0) cardTapped(position);
}

void PrtGHXuanzeUI::cardTapped(int position) {
    const PrtGHKaUI* card = list->cardAtPosition(position);
    if (!card) return;
    RosterRules::Slots slots = PetTeam::shown();
    // An id of 0 comes from the empty card. `store` runs only when `chooseForSlot` accepts the
    // choice.
    if (!RosterRules::chooseForSlot(slots, slot, card->cardId()) || !PetTeam::store(slots)) return;
    if (onTeamChanged) onTeamChanged();
    requestClose();
}
