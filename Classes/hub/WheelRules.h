// The lucky wheel as plain rules: the sixteen prizes with their weights and amounts, the
// shuffle of the ring, the draw, what the spin button may do, and the highlight's walk round
// the ring step by step. `ChoujiangView` runs these on the engine's clock and draws them.
#pragma once

#include <array>
#include <functional>
#include <string>

class WheelRules {
  public:
    static constexpr int kSlots = 16;
    static constexpr int kPrice = 50;            // diamonds a paid spin costs
    static constexpr int kFreeAfterRounds = 10;  // battles started that earn one free spin
    static constexpr int kWeightTotal = 10000;

    enum class Grants { Prop, Carrots, Diamonds };
    struct Prize {
        int id;  // 1..16
        Grants grants;
        const char* column;  // the profile value it adds to
        const char* icon;
        int weight;      // out of 10000
        int paidAmount;  // carrots and diamonds; props go by their place on the ring
        int freeAmount;
    };
    static constexpr std::array<Prize, kSlots> kPrizes = {{
        {1, Grants::Prop, "Props0", "CJ2.png", 700, 0, 0},
        {2, Grants::Prop, "Props1", "CJ4.png", 700, 0, 0},
        {3, Grants::Prop, "Props7", "CJ0.png", 300, 0, 0},
        {4, Grants::Prop, "Props4", "CJ6.png", 100, 0, 0},
        {5, Grants::Prop, "Props6", "CJ3.png", 700, 0, 0},
        {6, Grants::Prop, "Props3", "CJ5.png", 700, 0, 0},
        {7, Grants::Prop, "Props2", "CJ1.png", 700, 0, 0},
        {8, Grants::Carrots, "GameGold", "CJ8.png", 2100, 100, 100},
        {9, Grants::Carrots, "GameGold", "CJ8.png", 1000, 300, 300},
        {10, Grants::Carrots, "GameGold", "CJ8.png", 1000, 600, 600},
        {11, Grants::Carrots, "GameGold", "CJ8.png", 600, 1000, 1000},
        {12, Grants::Carrots, "GameGold", "CJ8.png", 500, 3000, 3000},
        {13, Grants::Carrots, "GameGold", "CJ8.png", 300, 6000, 6000},
        {14, Grants::Diamonds, "Diamond", "CJ7.png", 300, 300, 80},
        {15, Grants::Diamonds, "Diamond", "CJ7.png", 200, 3000, 120},
        {16, Grants::Diamonds, "Diamond", "CJ7.png", 100, 30000, 250},
    }};
    /// The k-th prop met walking the ring from slot 1 gets entry k.
    static constexpr std::array<int, 7> kPaidPropAmounts = {1, 2, 2, 2, 3, 3, 3};
    static constexpr std::array<int, 7> kFreePropAmounts = {1, 1, 1, 1, 2, 2, 3};
    /// Seconds between the accelerating steps; the slowing steps wait them in reverse.
    static constexpr std::array<float, 7> kStepDelays = {0.8f, 0.7f, 0.5f, 0.4f, 0.3f, 0.1f, 0.05f};
    /// Seconds the won prize shows before the ring is shuffled anew.
    static constexpr float kRefreshDelay = 1.2f;

    /// The prize of `id` (1..16); null for any other.
    static const Prize* prize(int id);
    /// Free mode: the spin costs nothing and the smaller diamond amounts apply.
    static bool freeMode(int round) { return round >= kFreeAfterRounds; }

    using Ring = std::array<int, kSlots>;  // prize IDs, slot 1 first
    /// Prize IDs 1..16 in a uniformly shuffled order; `roll(n)` gives 0..n-1.
    static Ring shuffle(const std::function<int(int)>& roll);
    /// What each slot of `ring` shows and grants.
    static std::array<int, kSlots> slotAmounts(const Ring& ring, bool freeMode);
    /// The prize ID drawn for `r` (0..9999) by cumulative weight in table order.
    static int drawPrize(int r);
    /// 0-based slot of prize `id` on `ring`; -1 when it is not there.
    static int slotOf(const Ring& ring, int id);
    /// Highlight steps for the drawn slot `j`: 9, 10 or 11 full turns (by `turnsRoll` mod 3)
    /// before it, so the last of them lands on `j`.
    static int stepsFor(int j, int turnsRoll);

    /// What a touch of the spin button does.
    enum class Press {
        ToDiamondShop,  // too few diamonds and no free spin: nothing else happens
        Ignored,        // a spin is under way
        Paid,
        Free,
    };
    static Press press(int diamonds, int round, bool spinning);

    /// The highlight's walk: one `advance` per scheduled call of the step.
    struct Walk {
        int delayIndex = 0;
        int stepsLeft = 0;
        int stepCount = 0;  // slots advanced so far
        bool slowing = false;
    };
    struct Step {
        bool sound = false;  // the step sound plays
        int slot = 0;        // 0-based slot the highlight stands on after the call
        float wait = 0;      // seconds until the next call (0: the next frame)
        bool grant = false;  // the walk is over: the prize under the highlight is won
    };
    static Step advance(Walk& walk);
};
