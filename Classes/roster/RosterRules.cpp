/*
 * Works out the roster's rules from the arguments alone, without reading the profile or touching a
 * node. Callers pass in slots and pet lists and save or draw the results themselves. The slot
 * methods share one coding, in which a value's sign tells locked, open and filled apart, so
 * `slotFrame`, `placeInSlot` and `chooseForSlot` must change together if it does. Only the summon
 * draw uses chance, through the generator it is given.
 */
#include "roster/RosterRules.h"

#include <algorithm>

#include "engine/Random.h"

int RosterRules::summonPrice(int kind) {
    return kind == kDiamonds ? kDiamondSummonPrice : kCarrotSummonPrice;
}

const char* RosterRules::summonCurrency(int kind) {
    return kind == kDiamonds ? "Diamond" : "GameGold";
}

int RosterRules::openSlotPrice(int slot) {
    switch (slot) {
        case 1:
            return 300;
        case 2:
            return 450;
        default:
            return 0;
    }
}

// Of the ten values of `r`, a diamond summon gives silver for seven and gold for three. A carrot
// summon gives bronze for seven, silver for two and gold for one.
int RosterRules::rarityOfDraw(int r, int kind) {
    if (kind == kDiamonds) return r <= 6 ? 2 : 3;
    if (r <= 6) return 1;
    return r <= 8 ? 2 : 3;
}

RosterRules::Pick RosterRules::drawSummon(const std::vector<Listed>& pets, int kind,
                                          engine::Random& random) {
    Pick pick;
    // A list of nothing but the calendar's pet would be drawn again for ever.
    const bool anyGiven =
        std::any_of(pets.begin(), pets.end(), [](const Listed& p) { return p.id != kCalendarPet; });
    // Returns index -1 before any random number is used.
    if (!anyGiven) return pick;
    pick.rarity = rarityOfDraw(random.below(10), kind);
    const int n = static_cast<int>(pets.size());
    for (;;) {
        const int i = random.below(n);
        ++pick.draws;
        const Listed& p = pets[static_cast<size_t>(i)];
        if (p.id == kCalendarPet) continue;
        // Draws of the calendar's pet count as well, so a list without the wanted rarity still
        // ends: from draw 201 on the first other pet is taken, and its rarity may differ from
        // `pick.rarity`.
        if (p.rarity == pick.rarity || pick.draws > kPatientDraws) {
            pick.index = i;
            return pick;
        }
    }
}

int RosterRules::placedCount(const Slots& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int v) { return v > 0; }));
}

int RosterRules::firstLockedSlot(const Slots& slots) {
    for (int k = 0; k < 3; ++k)
        if (slots[static_cast<size_t>(k)] == kLocked) return k;
    return -1;
}

bool RosterRules::offerable(const Slots& slots, int k) {
    // The range test comes first because it guards the array access after it.
    if (k < 0 || k > 2 || slots[static_cast<size_t>(k)] != kLocked) return false;
    return k == 0 || slots[static_cast<size_t>(k - 1)] != kLocked;
}

std::string RosterRules::slotFrame(const Slots& slots, int k) {
    if (k < 0 || k > 2) return {};
    const int v = slots[static_cast<size_t>(k)];
    if (v > kOpen) return {};
    if (v == kOpen) return "CWshop0.png";
    return offerable(slots, k) ? "CWshop1.png" : "CWshop2.png";
}

// Putting pet 9 into slot 0 of {7, 9, 0} gives {9, 7, 0}, so no pet stands in two slots. A pet
// already in slot `k` stays there and the result is still true.
bool RosterRules::placeInSlot(Slots& slots, int k, int prtId) {
    if (k < 0 || k > 2 || prtId <= 0 || slots[static_cast<size_t>(k)] < kOpen) return false;
    const int old = slots[static_cast<size_t>(k)];
    for (int j = 0; j < 3; ++j)
        if (j != k && slots[static_cast<size_t>(j)] == prtId) slots[static_cast<size_t>(j)] = old;
    slots[static_cast<size_t>(k)] = prtId;
    return true;
}

bool RosterRules::chooseForSlot(Slots& slots, int k, int id) {
    if (k < 0 || k > 2 || id < 0 || slots[static_cast<size_t>(k)] < kOpen) return false;
    // The empty card skips the search. Otherwise clearing slot 0 of {7, 0, 0} would swap pet 7
    // into slot 1 instead of taking it out.
    if (id > 0)
        for (int j = 0; j < 3; ++j)
            if (j != k && slots[static_cast<size_t>(j)] == id) {
                std::swap(slots[static_cast<size_t>(j)], slots[static_cast<size_t>(k)]);
                return true;
            }
    slots[static_cast<size_t>(k)] = id;
    return true;
}

// One pass per rarity keeps list order within it. Rarities {1, 3, 2, 3} give 1, 3, 2, 0. Clamping
// counts a rarity below 1 as bronze and one above 3 as gold, so no owned pet drops out of the
// chooser.
std::vector<int> RosterRules::chooserCards(const std::vector<Listed>& owned, const Slots& slots) {
    std::vector<int> cards;
    for (int rarity = 3; rarity >= 1; --rarity)
        for (size_t i = 0; i < owned.size(); ++i)
            if (std::clamp(owned[i].rarity, 1, 3) == rarity) cards.push_back(static_cast<int>(i));
    // The last pet of the team cannot be taken out: the empty card needs two placed.
    if (placedCount(slots) >= 2) cards.push_back(-1);
    return cards;
}

const char* RosterRules::medalFrame(int rarity) {
    switch (rarity) {
        case 3:
            return "UITYjinjiang.png";
        case 2:
            return "UITYyinjiang.png";
        default:
            return "UITYtongjiang.png";
    }
}

// Codes 1 to 5 are their own number, 12 to 14 become 1 to 3, and 15 has a fixed 2. Any other code
// gets -1, which the detail card takes as a sign to hide the number.
RosterRules::Talent RosterRules::talentLine(int talent) {
    if (talent >= 1 && talent <= 5) return {"萝卜:", talent};
    if (talent >= 12 && talent <= 14) return {"普通炸弹:", talent - 11};
    if (talent == 15) return {"彩色炸弹:", 2};
    return {"无", -1};
}

// Card 13 is the sixth of the second page: column 1, row 1, page 1. `i` must not be negative.
RosterRules::Place RosterRules::wallPlace(int i) {
    const int perPage = kWallColumns * kWallRows;
    return {i % kWallColumns, (i % perPage) / kWallColumns, i / perPage};
}

float RosterRules::handbookScale(int id) {
    if (id >= 11 && id <= 15) return 0.7f;
    if (id >= 16 && id <= 30) return 0.5f;
    return 1.0f;
}

// Uses the same id ranges as `handbookScale`, both ends included, but enlarges where that one
// shrinks.
float RosterRules::monsterCardScale(int id) {
    if (id >= 11 && id <= 15) return 1.5f;
    if (id >= 16 && id <= 30) return 1.2f;
    return 1.0f;
}
