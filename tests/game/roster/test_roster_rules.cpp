// The roster's rules without a screen: the summon draw and its odds, what a slot shows, the
// order slots open in and their prices, the editor's and the chooser's moves, the cards.
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "roster/RosterRules.h"

namespace {

using R = RosterRules;
using Slots = R::Slots;

// Every rarity once, with the calendar's pet among them.
const std::vector<R::Listed> kMixed = {{1, 1}, {2, 1}, {39, 3}, {5, 2}, {8, 3}, {3, 1}, {9, 2}};

TEST(SummonDraw, RaritiesComeAtTheirOddsOverManySeededDraws) {
    struct Case {
        int kind;
        std::map<int, double> share;  // rarity -> expected share
    };
    // Carrots roll bronze, silver and gold at 70, 20 and 10 percent. Diamonds leave bronze out and
    // split 70 to 30 between silver and gold.
    for (const Case& c : {Case{R::kCarrots, {{1, 0.7}, {2, 0.2}, {3, 0.1}}},
                          Case{R::kDiamonds, {{1, 0.0}, {2, 0.7}, {3, 0.3}}}}) {
        // A fixed seed makes the run repeatable, and a new generator for each kind keeps one case
        // from shifting the other's numbers.
        engine::Random random(20240611);
        constexpr int kDraws = 20000;
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const R::Pick p = R::drawSummon(kMixed, c.kind, random);
            ASSERT_GE(p.index, 0);
            const R::Listed& pet = kMixed[static_cast<size_t>(p.index)];
            // The calendar's pet is the first of the two gold entries in kMixed, so every gold
            // roll has to pass over it and end at pet 8.
            ASSERT_NE(pet.id, R::kCalendarPet);
            ASSERT_EQ(pet.rarity, p.rarity) << "every rarity is listed: the first match is taken";
            ++seen[pet.rarity];
        }
        // At 20000 draws the standard deviation of a 0.7 share is about 0.003, so 0.015 leaves
        // room for chance and still notices odds that are a few percent off. A rarity that was
        // never drawn reads as 0, because operator[] creates it.
        for (auto [rarity, share] : c.share)
            EXPECT_NEAR(seen[rarity] / double(kDraws), share, 0.015)
                << "kind " << c.kind << ", rarity " << rarity;
    }
}

// A diamond summon rolls silver or gold, and the one gold entry here is the calendar's pet, so no
// roll can match. Once the patient draws are used up the rarity is given up and a bronze pet is
// taken. draws above kPatientDraws proves that the fallback was reached and not taken early.
TEST(SummonDraw, ADiamondSummonWithOnlyBronzeListedTakesABronzePetAfterThe200thDraw) {
    const std::vector<R::Listed> bronze = {{1, 1}, {2, 1}, {39, 3}, {4, 1}};
    engine::Random random(3);
    for (int i = 0; i < 50; ++i) {
        const R::Pick p = R::drawSummon(bronze, R::kDiamonds, random);
        ASSERT_GE(p.index, 0);
        EXPECT_EQ(bronze[static_cast<size_t>(p.index)].rarity, 1);
        EXPECT_NE(bronze[static_cast<size_t>(p.index)].id, R::kCalendarPet);
        EXPECT_GT(p.draws, R::kPatientDraws);
    }
}

// Most carrot rolls are bronze and match nothing here but the calendar's pet, so both the ordinary
// match and the fallback have to pass over it. Pet 7 at index 3 is the one answer left.
TEST(SummonDraw, TheCalendarPetIsNeverGivenAndAListOfOnlyItGivesNothing) {
    const std::vector<R::Listed> mostly39 = {{39, 1}, {39, 1}, {39, 1}, {7, 3}};
    engine::Random random(11);
    for (int i = 0; i < 500; ++i) {
        const R::Pick p = R::drawSummon(mostly39, R::kCarrots, random);
        ASSERT_EQ(p.index, 3) << "draw " << i;
    }
    // With nothing to give, the index is -1, for an empty list as well. Callers have to test it
    // before using it as a place in the list.
    EXPECT_EQ(R::drawSummon({{39, 1}, {39, 2}}, R::kCarrots, random).index, -1);
    EXPECT_EQ(R::drawSummon({}, R::kDiamonds, random).index, -1);
}

TEST(TeamSlots, SlotsOpenInOrderAtTheirPricesAndShowWhatTheyCanDo) {
    EXPECT_EQ(R::openSlotPrice(1), 300);
    EXPECT_EQ(R::openSlotPrice(2), 450);
    // The first slot has no price, as it is open from the start.
    EXPECT_EQ(R::openSlotPrice(0), 0);
    struct Case {
        Slots slots;
        int firstLocked;
        std::array<const char*, 3> frames;
        std::array<bool, 3> offerable;
    };
    // In {5, 0, -1} slot 0 holds a pet and needs no frame, slot 1 is open and empty and shows
    // CWshop0.png, and slot 2 is the next to open and shows CWshop1.png. A locked slot behind
    // another locked one gets CWshop2.png, as in the first row. firstLocked is -1 when no slot is
    // locked.
    const Case cases[] = {
        {{0, -1, -1}, 1, {"CWshop0.png", "CWshop1.png", "CWshop2.png"}, {false, true, false}},
        {{5, 0, -1}, 2, {"", "CWshop0.png", "CWshop1.png"}, {false, false, true}},
        {{5, 0, 3}, -1, {"", "CWshop0.png", ""}, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::firstLockedSlot(c.slots), c.firstLocked);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(R::slotFrame(c.slots, k), c.frames[static_cast<size_t>(k)]) << "slot " << k;
            // Just the first locked slot can be bought, which is what keeps the slots opening in
            // order.
            EXPECT_EQ(R::offerable(c.slots, k), c.offerable[static_cast<size_t>(k)])
                << "slot " << k;
        }
    }
}

TEST(TeamSlots, ADamagedSaveShowsAsEmptyOrLockedSlots) {
    // Ownership is passed in as a function, so the rule needs no save. Pets 4 and 7 are the owned
    // ones here.
    auto owned = [](int id) { return id == 4 || id == 7; };
    EXPECT_EQ(R::shownSlots({4, 7, -1}, owned), (Slots{4, 7, -1}));
    // An id that is not owned becomes 0 and not -1: the slot was opened and stays open, it merely
    // holds nothing.
    EXPECT_EQ(R::shownSlots({25, 4, 99}, owned), (Slots{0, 4, 0})) << "not owned: empty";
    EXPECT_EQ(R::shownSlots({-1, -5, -1}, owned), (Slots{0, -1, -1}))
        << "the first slot is open from the start; other negatives are locked";
}

TEST(TeamEditor, PlacingAPetMovesItAndGivesItsOldSlotTheTappedSlotsValue) {
    struct Case {
        const char* what;
        Slots before;
        int slot, pet;
        bool placed;
        Slots after;
    };
    // Traced for the swap: pet 4 stands in slot 0 of {4, 7, 0} and slot 1 is tapped, so slot 0
    // receives 7 and slot 1 receives 4. A pet from outside has no old slot to hand the value to,
    // so the one it replaces leaves the team.
    const Case cases[] = {
        {"slot 1's pet into an empty slot 2 leaves slot 1 empty",
         {4, 0, -1},
         1,
         4,
         true,
         {0, 4, -1}},
        {"onto another pet: the two swap", {4, 7, 0}, 1, 4, true, {7, 4, 0}},
        {"a pet from outside the team replaces", {4, 7, 0}, 0, 9, true, {9, 7, 0}},
        {"the first slot open and empty takes it", {0, -1, -1}, 0, 9, true, {9, -1, -1}},
        {"a locked slot takes nothing", {4, 0, -1}, 2, 4, false, {4, 0, -1}},
    };
    for (const Case& c : cases) {
        // placeInSlot changes its argument, so it works on a copy. When it returns false the copy
        // must still equal the slots before.
        Slots s = c.before;
        EXPECT_EQ(R::placeInSlot(s, c.slot, c.pet), c.placed) << c.what;
        EXPECT_EQ(s, c.after) << c.what;
    }
}

TEST(SlotChooser, CardsSwapOrGoStraightInAndTheEmptyCardNeedsTwoPlaced) {
    // The same slots run through all three choices, so each expected value builds on the one
    // before it.
    Slots s{4, 7, 0};
    EXPECT_TRUE(R::chooseForSlot(s, 2, 4));
    EXPECT_EQ(s, (Slots{0, 7, 4})) << "a pet of another slot swaps with the chosen slot";
    // Id 0 is the empty card. It also stands in slot 0 at this moment, and the result is still
    // just slot 1 cleared.
    EXPECT_TRUE(R::chooseForSlot(s, 1, 0));
    EXPECT_EQ(s, (Slots{0, 0, 4})) << "the empty card empties the slot";
    EXPECT_TRUE(R::chooseForSlot(s, 0, 9));
    EXPECT_EQ(s, (Slots{9, 0, 4}));

    const std::vector<R::Listed> owned = {{1, 1}, {20, 3}, {5, 2}, {2, 1}, {30, 3}};
    // The numbers are places in owned, not pet ids: gold at 1 and 4, silver at 2, bronze at 0 and
    // 3.
    EXPECT_EQ(R::chooserCards(owned, {1, 0, -1}), (std::vector<int>{1, 4, 2, 0, 3}))
        << "gold, silver, bronze, list order within each; one pet placed: no empty card";
    // Pets 1 and 20 fill two slots, so -1, the empty card, is added at the end. Slots holding 0 or
    // -1 do not count as placed.
    EXPECT_EQ(R::chooserCards(owned, {1, 20, -1}), (std::vector<int>{1, 4, 2, 0, 3, -1}));
}

TEST(RosterCards, TalentLinesMedalsWallPlacesAndPictureScales) {
    struct TalentCase {
        int talent;
        const char* label;
        int number;
    };
    // Up to 5 the number is the talent itself. 12 gives 1 and 14 gives 3, the talent less 11,
    // while 15 has its own label with 2. Values outside these groups get the last label and -1,
    // which means there is no number.
    for (const TalentCase& c : {TalentCase{1, "萝卜:", 1},
                                {5, "萝卜:", 5},
                                {12, "普通炸弹:", 1},
                                {14, "普通炸弹:", 3},
                                {15, "彩色炸弹:", 2},
                                {0, "无", -1},
                                {6, "无", -1},
                                {16, "无", -1}}) {
        EXPECT_EQ(R::talentLine(c.talent).label, c.label) << c.talent;
        EXPECT_EQ(R::talentLine(c.talent).number, c.number) << c.talent;
    }
    // Compared as text, because the frames are C strings and EXPECT_EQ would compare their
    // addresses.
    EXPECT_STREQ(R::medalFrame(1), "UITYtongjiang.png");
    EXPECT_STREQ(R::medalFrame(2), "UITYyinjiang.png");
    EXPECT_STREQ(R::medalFrame(3), "UITYjinjiang.png");

    struct PlaceCase {
        int i, column, row, page;
    };
    // Eight cards to a page in two rows of four: 13 is 5 past the first page, and 5 is one row and
    // one card, giving page 1, row 1, column 1.
    for (const PlaceCase& c : {PlaceCase{0, 0, 0, 0},
                               {3, 3, 0, 0},
                               {4, 0, 1, 0},
                               {7, 3, 1, 0},
                               {8, 0, 0, 1},
                               {13, 1, 1, 1}}) {
        const R::Place p = R::wallPlace(c.i);
        EXPECT_EQ(p.column, c.column) << c.i;
        EXPECT_EQ(p.row, c.row) << c.i;
        EXPECT_EQ(p.page, c.page) << c.i;
    }
    // 30 and 31 here, and 15 and 16 below, are neighbours on either side of a change of scale, so
    // a limit moved by one is noticed.
    EXPECT_FLOAT_EQ(R::handbookScale(11), 0.7f);
    EXPECT_FLOAT_EQ(R::handbookScale(30), 0.5f);
    EXPECT_FLOAT_EQ(R::handbookScale(31), 1.0f);
    EXPECT_FLOAT_EQ(R::monsterCardScale(15), 1.5f);
    EXPECT_FLOAT_EQ(R::monsterCardScale(16), 1.2f);
    EXPECT_FLOAT_EQ(R::monsterCardScale(38), 1.0f);
}

}  // namespace
