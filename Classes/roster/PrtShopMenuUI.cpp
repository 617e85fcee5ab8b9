/*
 * Runs the pet shop's main panel: it binds the numbered slot nodes, draws slots, wall and prices,
 * and sorts each touch into a button press or a wall gesture. The panel opens no other screen
 * itself; it checks what a press may do and then calls one of the host's callbacks. Slot states
 * come from `PetTeam::shown`, read anew for each redraw and each press, so nothing here caches
 * them. After a change to the team or the pets the host calls `setPetImage` or `refreshCards` to
 * bring the display up to date.
 */
#include "roster/PrtShopMenuUI.h"

#include <string>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "roster/PetArt.h"
#include "roster/PetTeam.h"
#include "roster/PrtKaUI.h"
#include "roster/PrtSelectScrollView.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {

// Puts 0, 1 and 2 in place of the '#' in `stem` and tries each result against the node's name.
// "pPrt#Point" is tried as "pPrt0Point", "pPrt1Point" and "pPrt2Point", and the number is also the
// index into `slots`. The stem must hold a '#', or `replace` throws. `buttons` selects the binder
// that registers a button.
template <class T>
bool bindNumbered(const std::string& name, const char* stem, Node* node,
                  std::array<RefPtr<T>, 3>& slots, bool buttons = false) {
    for (int k = 0; k < 3; ++k) {
        const std::string expected =
            std::string(stem).replace(std::string(stem).find('#'), 1, std::to_string(k));
        RefPtr<T>& slot = slots[static_cast<size_t>(k)];
        if (buttons ? panels::bindLayoutButton(name, expected.c_str(), node, slot)
                    : bindLayoutMember(name, expected.c_str(), node, slot))
            return true;
    }
    return false;
}

// Both scales are absolute, so the size swings between 1.05 and 0.95 every 0.9 seconds without
// drifting.
void pulseForever(Node* button) {
    if (!button) return;
    button->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.4f, 1.05f), ScaleTo::create(0.5f, 0.95f))));
}

}  // namespace

bool PrtShopMenuUI::bindMembers(const std::string& name, Node* node) {
    return bindNumbered(name, "pPrt#Point", node, pPrtPoint) ||
           bindNumbered(name, "pPrt#Tray", node, pPrtTray) ||
           bindNumbered(name, "pPrt#Button", node, pPrtButton, true) ||
           bindNumbered(name, "pPetB#", node, pPetB);
}

void PrtShopMenuUI::initView() {
    // The wall takes its size from `pWall`, and the check on `wall` keeps a second call from
    // stacking another one on top.
    if (pWall && !wall) {
        wall = PrtSelectScrollView::create();
        wall->build(pWall->getContentSize());
        pWall->addChild(wall);
    }
    carrotPrice = ui::digitsInPlaceOf(pPrtOpenlb.get(), "Numberlv.png", 12, 14,
                                      std::to_string(RosterRules::kCarrotSummonPrice));
    diamondPrice = ui::digitsInPlaceOf(pPrtOpenZS.get(), "Numberlv.png", 12, 14,
                                       std::to_string(RosterRules::kDiamondSummonPrice));
    pulseForever(pPrtNewlb.get());
    pulseForever(pPrtNewZS.get());
    setPetImage();
}

// Slots {12, 0, -1} show pet 12 with "CWshop3.png", then "CWshop0.png" for the open slot, then
// "CWshop1.png", because the slot before the locked one is not locked.
void PrtShopMenuUI::setPetImage() {
    const RosterRules::Slots slots = PetTeam::shown();
    for (int k = 0; k < 3; ++k) {
        const int v = slots[static_cast<size_t>(k)];
        Sprite* picture = pPrtPoint[static_cast<size_t>(k)].get();
        Sprite* button = pPrtButton[static_cast<size_t>(k)].get();
        if (picture) {
            picture->setVisible(v > 0);
            if (v > 0) PetArt::showFitted(picture, v, 48);
        }
        PetArt::showFrame(button, v > 0 ? "CWshop3.png" : RosterRules::slotFrame(slots, k));
    }
}

void PrtShopMenuUI::refreshCards() {
    if (wall) wall->refresh();
}

bool PrtShopMenuUI::onTouchBegan(Touch* touch) {
    // Once a button takes the press the wall is not told of the touch, so a button press cannot
    // also start a drag.
    if (pressFirst({pExitView.get(), pPrtNewlb.get(), pPrtNewZS.get(), pPrtButton[0].get(),
                    pPrtButton[1].get(), pPrtButton[2].get()},
                   touch))
        return true;
    if (!isClosing() && wall) wall->touchBegan(touch);
    return true;
}

void PrtShopMenuUI::onTouchMoved(Touch* touch) {
    if (wall) wall->touchMoved(touch);
}

void PrtShopMenuUI::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) {
        // The wall answers with the tapped card's index, or a negative number when the touch was
        // no tap.
        const int tapped = wall && !isClosing() ? wall->touchEnded(touch) : -1;
        if (tapped < 0) return;
        if (PrtKaUI* card = wall->cardOf(tapped))
            card->pulse([this, tapped] {
                // The pulse lasts 0.55 seconds and the panel may have begun to close meanwhile, so
                // this is checked again.
                if (onPetCard && !isClosing()) onPetCard(tapped);
            });
        return;
    }
    if (b == pExitView.get()) {
        requestClose();
    } else if (b == pPrtNewlb.get()) {
        carrotSummon();
    } else if (b == pPrtNewZS.get()) {
        diamondSummon();
    } else {
        for (int k = 0; k < 3; ++k)
            if (b == pPrtButton[static_cast<size_t>(k)].get()) slotPressed(k);
    }
}

// Open slots and filled ones both lead to the chooser, as a pet's id is above `kOpen`. With {5,
// -1, -1} slot 1 makes the offer, while slot 2 does nothing until slot 1 is open.
void PrtShopMenuUI::slotPressed(int k) {
    const RosterRules::Slots slots = PetTeam::shown();
    if (slots[static_cast<size_t>(k)] >= RosterRules::kOpen) {
        if (onChooseSlot) onChooseSlot(k);
    } else if (RosterRules::offerable(slots, k)) {
        if (onOfferSlot) onOfferSlot(k);
    }
}

void PrtShopMenuUI::diamondSummon() {
    // Exactly 80 diamonds are enough. This only checks the balance; nothing is deducted here.
    if (UserContent::usercontent()->Diamond >= RosterRules::kDiamondSummonPrice) {
        if (onSummon) onSummon(RosterRules::kDiamonds);
    } else if (onNeedDiamonds) {
        onNeedDiamonds();
    }
}

void PrtShopMenuUI::carrotSummon() {
    UserContent* uc = UserContent::usercontent();
    // The tutorial's summon must not fail for want of carrot coins.
    if (uc->Teaching <= 6 && uc->GameGold < RosterRules::kCarrotSummonPrice) {
        // The store sets the balance and does not add to it: a player with 500 coins ends with
        // 6688, which leaves 688 after the summon.
        if (uc->storeTogether({{"GameGold", RosterRules::kTutorialCarrots}}) && onCarrotsGiven)
            onCarrotsGiven();
    }
    // The balance is read again after the top-up, so a refused store ends at `onNeedCarrots`.
    if (uc->GameGold >= RosterRules::kCarrotSummonPrice) {
        if (onSummon) onSummon(RosterRules::kCarrots);
    } else if (onNeedCarrots) {
        onNeedCarrots();
    }
}
