// What the shops sell and what a purchase changes in the profile. Every grant is stored in
// the same transaction as its payment, so a failed write never leaves diamonds paid for
// nothing (or stamina and carrot coins for free).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

class ShopRules {
  public:
    /// Diamonds of diamond-shop product 0..5 (the index the host is paid for).
    static constexpr std::array<int, 6> kDiamondProducts = {50, 120, 236, 466, 734, 15000};
    struct Offer {
        int price;   // diamonds
        int amount;  // stamina or carrot coins
    };
    static constexpr std::array<Offer, 6> kStaminaOffers = {
        {{20, 5}, {36, 10}, {136, 40}, {288, 90}, {480, 160}, {768, 320}}};
    static constexpr std::array<Offer, 5> kCarrotOffers = {
        {{100, 6000}, {600, 40000}, {1200, 90000}, {2500, 200000}, {5000, 500000}}};
    /// The pet the first purchase brings (owned, or one level up when already owned).
    static constexpr int kBonusPetId = 10;
    /// Stored setting: the first-purchase bonus is still to come.
    static constexpr const char* kFirstRechargeKey = "isFirstRecharge";

    enum class Buy {
        Done,
        ShortOfDiamonds,  // nothing changes; the diamond shop is the way on
        NotSaved,         // the save refused the write: nothing changes
        NoSuchOffer,
    };
    /// Stamina offer `k`: `Life` up, `Diamond` down, the stored `tiliTime` 0 when `Life` ends
    /// above 4 (the running countdown is left alone).
    static Buy buyStamina(int k);
    /// Carrot offer `k`: `GameGold` up, `Diamond` down.
    static Buy buyCarrots(int k);
    /// A paid diamond product: its diamonds added and stored; the diamonds added (0 for an
    /// index outside the shop).
    static int grantDiamondProduct(int k);
    /// The first-purchase bonus, once per save; true when it was given now.
    static bool giveFirstRechargeReward();
    /// A purchase answer of the host (any code but its two requests, -2 and -4). With a
    /// purchase waiting it sets the flags the shop polls; otherwise it is the late answer of
    /// an overdue purchase (a success grants that product once, unless a new purchase has
    /// started since) or fits none and changes
    /// nothing. Answers that fit no purchase, and codes other than 0..4 and the host's usual
    /// failure -1, are kept in the report. True when the diamonds changed here.
    static bool hostAnswered(int code);
};
