// The pet roster's rules without a screen: prices, the summon draw, what a team slot shows,
// how slots are opened, filled and swapped, the order of the slot chooser, the talent line of
// the detail card and where cards sit on the walls. The panels apply them to the profile.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class Random;
}

class RosterRules {
  public:
    // ---- Prices ----
    static constexpr int kCarrotSummonPrice = 6000;
    static constexpr int kDiamondSummonPrice = 80;
    /// While the tutorial still runs, a player short of the carrot price is given this much.
    static constexpr int kTutorialCarrots = 6688;
    /// Summon kinds: paid with carrot coins or with diamonds.
    enum Kind { kCarrots = 0, kDiamonds = 1 };
    /// The price of a summon of `kind` (in `GameGold` for carrots, `Diamond` for diamonds).
    static int summonPrice(int kind);
    /// The profile column a summon of `kind` is paid from.
    static const char* summonCurrency(int kind);
    /// Diamonds to open team slot `slot` (counted from 0): 300 for the second, 450 for the
    /// third, 0 for any other.
    static int openSlotPrice(int slot);

    // ---- The summon draw ----
    /// The pet that the calendar gives and a summon never does.
    static constexpr int kCalendarPet = 39;
    /// After this many draws any pet (but the calendar's) is taken.
    static constexpr int kPatientDraws = 200;
    /// Rarity (1 bronze, 2 silver, 3 gold) of the rarity draw `r` (0..9) for a summon of `kind`.
    static int rarityOfDraw(int r, int kind);
    struct Listed {
        int id = 0;
        int rarity = 0;
    };
    struct Pick {
        int index = -1;  // into the list; -1 when it holds no pet a summon may give
        int rarity = 0;  // the rarity drawn
        int draws = 0;   // index draws made
    };
    /// Draws the rarity, then list indices until one of that rarity comes up (after
    /// `kPatientDraws` draws, any); the calendar's pet is always drawn again.
    static Pick drawSummon(const std::vector<Listed>& pets, int kind, engine::Random& random);
    /// The tutorial's summon step always gives the first pet of the list.
    static bool tutorialPick(int teachMode, int teachStep) {
        return teachMode == 4 && teachStep == 2;
    }

    // ---- Team slots: -1 locked, 0 open and empty, else the id of the pet in it ----
    static constexpr int kLocked = -1;
    static constexpr int kOpen = 0;
    using Slots = std::array<int, 3>;
    /// Slots as read from the save, with what cannot stand: an id that names no owned pet
    /// shows as open and empty, any other negative value as locked, and the first slot, open
    /// from the start, is never locked.
    template <class Owned>
    static Slots shownSlots(const Slots& saved, Owned&& owned) {
        Slots out = saved;
        for (int& v : out) {
            if (v < kLocked) v = kLocked;
            if (v > kOpen && !owned(v)) v = kOpen;
        }
        if (out[0] == kLocked) out[0] = kOpen;
        return out;
    }
    /// Slots holding a pet.
    static int placedCount(const Slots& slots);
    /// The first locked slot in order, -1 when none is.
    static int firstLockedSlot(const Slots& slots);
    /// A locked slot whose offer may open: the first slot, or one after a slot not locked.
    static bool offerable(const Slots& slots, int k);
    /// The picture of an empty or locked slot: "CWshop0.png" open, "CWshop1.png" locked but
    /// offerable, "CWshop2.png" locked behind another locked slot; empty for a slot with a pet.
    static std::string slotFrame(const Slots& slots, int k);
    /// The team editor puts pet `prtId` into slot `k` (not locked): a slot it already sat in
    /// takes slot k's old value. False (nothing changed) for a locked slot or a bad index.
    static bool placeInSlot(Slots& slots, int k, int prtId);
    /// The slot chooser's card `id` (0 = the empty card) for slot `k`: a pet in another slot
    /// swaps with slot k, anything else goes straight in.
    static bool chooseForSlot(Slots& slots, int k, int id);
    /// The chooser's cards: owned pets' list indices gold first, then silver, then bronze (list
    /// order within a rarity), then -1 for the empty card when two or more slots hold pets.
    static std::vector<int> chooserCards(const std::vector<Listed>& owned, const Slots& slots);

    // ---- Cards ----
    /// The medal frame of a rarity (bronze for anything unknown).
    static const char* medalFrame(int rarity);
    struct Talent {
        std::string label;
        int number = -1;  // -1: the line shows no number
    };
    /// The detail card's talent line of talent code `talent`.
    static Talent talentLine(int talent);
    /// Where card `i` sits on a pet wall: pages of 4 columns by 2 rows side by side.
    struct Place {
        int column = 0, row = 0, page = 0;  // row 0 on top
    };
    static Place wallPlace(int i);
    static constexpr int kWallColumns = 4, kWallRows = 2;
    /// A touch that moved less than this in x and y is a tap.
    static constexpr float kTapSlop = 10;
    /// A drag of more than this turns the page; a shorter one snaps back.
    static constexpr float kPageTurn = 50;
    /// Scale of a monster's picture on its handbook card and on its monster card.
    static float handbookScale(int id);
    static float monsterCardScale(int id);
};
