/*
 * Offers a team slot at the price `openSlotPrice` gives and, on confirm, stores the opened slot
 * and the lower diamond count together. Releasing either button closes the panel, whether or not a
 * slot was opened.
 */
#include "roster/PrtCallViewUI.h"

#include <string>

#include "data/UserContent.h"
#include "roster/PetTeam.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PrtCallViewUI::initView(int k) {
    slot = k;
    price = RosterRules::openSlotPrice(k);
    priceLabel = ui::digitsInPlaceOf(pPrtOpenNumber.get(), "Numberlv.png", 12, 14, "0");
    ui::setNumber(priceLabel, price);
}

bool PrtCallViewUI::confirm() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Diamond < price) {
        if (onNeedDiamonds) onNeedDiamonds();
        return false;
    }
    // Slots open in order, whichever locked one was offered.
    const int first = RosterRules::firstLockedSlot(PetTeam::saved());
    // The price is 0 until `initView` has run, and this keeps a slot from opening for nothing.
    if (first < 0 || price <= 0) return false;
    // One call carries both values, so slot and payment belong together: 50 diamonds at a price of
    // 20 stores 30.
    if (!uc->storeTogether({{"Prt" + std::to_string(first) + "ID", RosterRules::kOpen},
                            {"Diamond", uc->Diamond - price}}))
        return false;
    if (onOpened) onOpened();
    return true;
}

bool PrtCallViewUI::onTouchBegan(Touch* touch) {
    pressFirst({pExitPrtOpen.get(), pPrtOpenButton.get()}, touch);
    return true;
}

void PrtCallViewUI::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    if (b == pPrtOpenButton.get()) confirm();
    requestClose();
}
