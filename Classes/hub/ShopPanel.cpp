/*
 * Turns touches into shop actions: a press marks one button, and the release closes the shop,
 * reports an offer's index or hands the button to the subclass.
 */
#include "hub/ShopPanel.h"

using namespace engine;

bool ShopPanel::onTouchBegan(Touch* touch) {
    if (pressFirst({exitButton()}, touch)) return true;
    // Asked one by one, so the close button wins over offers, and a lower index over a higher.
    for (const auto& offer : offerButtons())
        if (pressFirst({offer.get()}, touch)) return true;
    for (Node* other : otherButtons())
        if (pressFirst({other}, touch)) return true;
    return true;
}

void ShopPanel::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    if (b == exitButton()) {
        requestClose();
        return;
    }
    const auto offers = offerButtons();
    for (size_t k = 0; k < offers.size(); ++k)
        if (b == offers[k].get()) {
            offerTouched(static_cast<int>(k));
            return;
        }
    otherTouched(b);
}
