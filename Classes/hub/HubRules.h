// The hub's numbers as plain arithmetic: the tile-attack upgrade price, the experience bar,
// the props-shop prices and the props shop's select / deselect bookkeeping. The panels apply
// these to the profile and draw the results.
#pragma once

#include <array>

class HubRules {
  public:
    /// Carrot coins for the next tile-attack level from level `bullet`.
    static int tileUpgradePrice(int bullet);
    /// The experience bar's fill: EXP over the level's span (1/100 for none), at most 0.99.
    static double experienceFraction(int exp, int lv);
    /// The experience label: the integer part of 100 x the fraction.
    static int experiencePercent(int exp, int lv);
    /// Picture number of a tile-attack level (the pictures stop at 79).
    static int bulletPicture(int level);

    static constexpr int kPropKinds = 8;
    /// Carrot price of prop kind 0..7 (0 for other kinds).
    static int propPrice(int kind);

    /// What the props shop works on: owned counts (`Props0`..`Props7`, -1 while one is bought
    /// for the coming battle), carrot coins and the chosen kinds (`battleProps`).
    struct PropsCart {
        std::array<int, kPropKinds> counts{};
        int carrots = 0;
        std::array<bool, kPropKinds> selected{};
    };
    enum class Touch {
        Selected,
        Deselected,
        NeedCarrots,  // unowned and not affordable: the carrot shop opens, nothing changes
        NeedOwned,    // element power or brush with none owned: the shop's notice opens
        Ignored,      // not a prop kind
    };
    /// Toggles kind `kind` in the cart.
    static Touch touchProp(PropsCart& cart, int kind);
    /// Gives back every choice: counts up by 1, bought ones refunded, nothing chosen.
    static void undoAll(PropsCart& cart);
    /// The count a chosen kind is saved with when the battle starts (a bought one leaves 0).
    static int countToStore(const PropsCart& cart, int kind);

    /// True when none of the three team slots holds a pet (ids above 0).
    static bool teamIsEmpty(int slot0, int slot1, int slot2) {
        return slot0 <= 0 && slot1 <= 0 && slot2 <= 0;
    }

  private:
    static void deselect(PropsCart& cart, int kind);
    static int refundIfDeselected(const PropsCart& cart, int kind);
};
