/*
 * Ties the carrot shop's numbered layout nodes to arrays, draws each offer's price and reports how
 * a purchase ended. The shop opens no other panel itself: its owner reacts through onBought and
 * onShortOfDiamonds.
 */
#include "hub/ShopLuoboUI.h"

#include <string>

#include "hub/ShopRules.h"
#include "ui/Widgets.h"

using namespace engine;

bool ShopLuoboUI::bindMembers(const std::string& name, Node* node) {
    for (int k = 0; k < kOffers; ++k) {
        const auto i = static_cast<size_t>(k);
        // Button names count from 1 and price names from 0: k = 0 binds "plbButton1" and
        // "p_shoplbMoney0".
        if (panels::bindLayoutButton(name, ("plbButton" + std::to_string(k + 1)).c_str(), node,
                                     plbButton[i]) ||
            bindLayoutMember(name, ("p_shoplbMoney" + std::to_string(k)).c_str(), node,
                             p_shoplbMoney[i]))
            return true;
    }
    return false;
}

void ShopLuoboUI::initView() {
    for (size_t i = 0; i < kOffers; ++i)
        prices[i] = ui::digitsInPlaceOf(p_shoplbMoney[i].get(), "Numberjiangli.png", 13, 15,
                                        std::to_string(ShopRules::kCarrotOffers[i].price));
}

// `k` is the zero-based offer index, passed on when diamonds are short so the owner can tell
// offers apart. A purchase that was not saved, or an unknown offer, calls nothing back.
void ShopLuoboUI::addluoboNumber(int k) {
    switch (ShopRules::buyCarrots(k)) {
        case ShopRules::Buy::Done:
            if (onBought) onBought();
            break;
        case ShopRules::Buy::ShortOfDiamonds:
            if (onShortOfDiamonds) onShortOfDiamonds(k);
            break;
        case ShopRules::Buy::NotSaved:
        case ShopRules::Buy::NoSuchOffer:
            break;
    }
}
