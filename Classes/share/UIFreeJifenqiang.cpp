/*
 * Opens the host's offer walls and, on the way out, asks the host for earned points. The button
 * tags hold the press state: onTouchBegan marks one button, onTouchEnded acts if that mark and the
 * finger agree, and initView puts the resting tags back.
 */
#include "share/UIFreeJifenqiang.h"

#include <array>

#include "data/UserContent.h"
#include "ui/Widgets.h"

using namespace engine;

void UIFreeJifenqiang::initView() {
    const std::array<Node*, 4> buttons = {m_free1.get(), m_free2.get(), m_free3.get(),
                                          m_exit.get()};
    // The button order here, in both touch methods and in the switch must stay the same, since the
    // index picks the tags and the action.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->setTag(kRestTags[i]);
}

void UIFreeJifenqiang::openWall(const char* method) {
    UserContent* uc = UserContent::usercontent();
    // The host takes the screen: the return from it is no new visit that offers the notices.
    uc->isSharing = true;
    uc->diaoyongJavaFuncAD(method);
}

void UIFreeJifenqiang::free1() { openWall("showDianleOffers"); }
void UIFreeJifenqiang::free2() { openWall("showWPOffers"); }
void UIFreeJifenqiang::free3() { openWall("showEasouOffers"); }

void UIFreeJifenqiang::exit() {
    requestClose();
    // Asked even when no wall was opened: points earned in an earlier visit are still owed.
    UserContent* uc = UserContent::usercontent();
    uc->diaoyongJavaFuncAD("getDianleMoney");
    uc->diaoyongJavaFuncAD("getWPMoney");
}

bool UIFreeJifenqiang::onTouchBegan(Touch* touch) {
    if (isClosing()) return true;
    const std::array<Node*, 4> buttons = {m_free1.get(), m_free2.get(), m_free3.get(),
                                          m_exit.get()};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* b = buttons[i];
        // The loop ends at the first button hit, so one touch marks at most one.
        if (!b || !ui::touches(b, touch->getLocation())) continue;
        b->setTag(kMarkTags[i]);
        ui::squash(b, ui::kPress);
        break;
    }
    return true;
}

void UIFreeJifenqiang::onTouchEnded(Touch* touch) {
    const std::array<Node*, 4> buttons = {m_free1.get(), m_free2.get(), m_free3.get(),
                                          m_exit.get()};
    int acted = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* b = buttons[i];
        // A press on the second wall tags it 222. Sliding to the first before release does
        // nothing: the first still has tag 1, not 111, and the second is no longer touched.
        if (b && b->getTag() == kMarkTags[i] && ui::touches(b, touch->getLocation()))
            acted = static_cast<int>(i);
    }
    initView();  // every button rests again, whatever the finger did
    // Tested after the reset, so a closing panel starts no action but keeps no mark either.
    if (isClosing()) return;
    switch (acted) {
        case 0:
            free1();
            break;
        case 1:
            free2();
            break;
        case 2:
            free3();
            break;
        case 3:
            exit();
            break;
        default:
            break;
    }
}
