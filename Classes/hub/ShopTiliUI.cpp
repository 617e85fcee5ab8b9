/*
 * Runs the stamina shop's panel: it binds the buttons and price labels, draws the prices from
 * ShopRules and turns a touched offer into a purchase. ShopRules changes the profile; the panel
 * only passes the outcome on through onBought or onShortOfDiamonds.
 */
#include "hub/ShopTiliUI.h"

#include <string>

#include "hub/ShopRules.h"
#include "ui/Widgets.h"

using namespace engine;

bool ShopTiliUI::bindMembers(const std::string& name, Node* node) {
    for (int k = 0; k < kOffers; ++k) {
        const auto i = static_cast<size_t>(k);
        const std::string n = std::to_string(k);
        // The names count from 0 here, plbButton0 to plbButton5, while the carrot shop's buttons
        // count from 1.
        if (panels::bindLayoutButton(name, ("plbButton" + n).c_str(), node, plbButton[i]) ||
            bindLayoutMember(name, ("p_shoptlMoney" + n).c_str(), node, p_shoptlMoney[i]))
            return true;
    }
    return false;
}

void ShopTiliUI::initView(int from) {
    origin = from;
    for (size_t i = 0; i < kOffers; ++i)
        prices[i] = ui::digitsInPlaceOf(p_shoptlMoney[i].get(), "Numberjiangli.png", 13, 15,
                                        std::to_string(ShopRules::kStaminaOffers[i].price));
}

void ShopTiliUI::setTiliDate(int k) {
    switch (ShopRules::buyStamina(k)) {
        case ShopRules::Buy::Done:
            if (onBought) onBought();
            break;
        case ShopRules::Buy::ShortOfDiamonds:
            if (onShortOfDiamonds) onShortOfDiamonds();
            break;
        case ShopRules::Buy::NotSaved:
        case ShopRules::Buy::NoSuchOffer:
            break;
    }
}
