/*
 * Shows the pet's price in digit images and passes the answer to onAdopt or onFinish; refusing and
 * leaving both end in onFinish.
 */
#include "signin/BQPetView.h"

#include "engine/LabelTTF.h"
#include "ui/Widgets.h"

using namespace engine;

void BQPetView::initView() {
    const auto* text = dynamic_cast<const LabelTTF*>(pNumber.get());
    priceLabel = ui::digitsInPlaceOf(pNumber.get(), "Numbermoney.png", 12, 15,
                                     text ? text->getString() : "30");
}

bool BQPetView::onTouchBegan(Touch* touch) {
    pressFirst({plingyangButton.get(), pjujueButton.get(), pPrtExit.get()}, touch);
    return true;
}

void BQPetView::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    // The host may take the panel away in the call.
    std::function<void()> act = button == plingyangButton.get() ? onAdopt : onFinish;
    // Runs a local copy, so the function being called outlives the panel that held it.
    if (act) act();
}
