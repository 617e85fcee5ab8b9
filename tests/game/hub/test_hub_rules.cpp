// The hub's arithmetic: the tile-attack price, the experience bar and the props shop's
// bookkeeping of choices, refunds and the bundle's exclusions.
#include <gtest/gtest.h>

#include "hub/HubRules.h"

namespace {

using Cart = HubRules::PropsCart;
using Touch = HubRules::Touch;

// The prices lie on 200 + 10 * level * (level - 1), except that 5, 10 and 20 come out one lower:
// level 5 would give 400 and costs 399. A rewrite that rounds differently changes what players
// pay, so these rows pin the exact values.
TEST(TileUpgradePrice, FollowsThePriceTablePlayersKnow) {
    const std::pair<int, int> table[] = {{1, 200}, {2, 220},   {3, 260},  {5, 399},
                                         {6, 500}, {10, 1099}, {20, 3999}};
    for (auto [level, price] : table)
        EXPECT_EQ(HubRules::tileUpgradePrice(level), price) << "level " << level;
}

// The picture number is held within 1 to 79 at both ends, so level 0 still has a picture.
TEST(TileUpgradePrice, PicturesStopAtTheLastFruit) {
    EXPECT_EQ(HubRules::bulletPicture(79), 79);
    EXPECT_EQ(HubRules::bulletPicture(80), 79);
    EXPECT_EQ(HubRules::bulletPicture(0), 1);
}

TEST(ExperienceBar, FractionOfTheLevelSpanWithAFloorForNoneAndACap) {
    struct Case {
        int exp, lv;
        double fraction;
        int percent;
    };
    // Level 1 spans 10 points; the later levels here span 100 * (lv - 1) + 10, so level 4 spans
    // 310. The percent drops its decimals: 300 / 310 is 96.77 and shows 96. No experience, a
    // negative one or level 0 gives the fixed 0.01, while 1 point of 110 keeps its true 0.009 and
    // so shows 0.
    const Case cases[] = {
        {0, 1, 0.01, 1},                                // none yet: a sliver
        {5, 1, 0.5, 50},                                // level 1 spans 10
        {1, 2, 1.0 / 110, 0},                           // a little is less than the sliver
        {55, 2, 0.5, 50},          {109, 2, 0.99, 99},  // 0.9909 is capped
        {500, 2, 0.99, 99},                             // more than the level needs
        {300, 4, 300.0 / 310, 96}, {100, 5, 100.0 / 410, 24}, {-3, 2, 0.01, 1},  // a damaged save
        {10, 0, 0.01, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "EXP " << c.exp << " LV " << c.lv);
        EXPECT_NEAR(HubRules::experienceFraction(c.exp, c.lv), c.fraction, 1e-9);
        EXPECT_EQ(HubRules::experiencePercent(c.exp, c.lv), c.percent);
    }
}

Cart cart(int carrots, std::array<int, 8> counts = {}) {
    Cart c;
    c.carrots = carrots;
    c.counts = counts;
    return c;
}

std::array<bool, 8> chosen(std::initializer_list<int> kinds) {
    std::array<bool, 8> s{};
    for (int k : kinds) s[static_cast<size_t>(k)] = true;
    return s;
}

TEST(PropsShop, BuyingAnUnownedItemTakesItsPriceAndMarksItBought) {
    Cart c = cart(2000);
    EXPECT_EQ(HubRules::touchProp(c, 0), Touch::Selected);
    EXPECT_EQ(c.carrots, 0);
    // -1 means paid for in this visit. It is a mark and not a stock, which is why countToStore
    // turns it into 0 before it is saved.
    EXPECT_EQ(c.counts[0], -1);
    EXPECT_EQ(c.selected, chosen({0}));
    EXPECT_EQ(HubRules::countToStore(c, 0), 0) << "the battle starts with none left in stock";
}

TEST(PropsShop, AnOwnedItemCostsNothingAndComesBackWhenDeselected) {
    Cart c = cart(50, {2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(HubRules::touchProp(c, 0), Touch::Selected);
    EXPECT_EQ(c.carrots, 50);
    EXPECT_EQ(c.counts[0], 1);
    EXPECT_EQ(HubRules::countToStore(c, 0), 1);
    EXPECT_EQ(HubRules::touchProp(c, 0), Touch::Deselected);
    EXPECT_EQ(c.carrots, 50);
    EXPECT_EQ(c.counts[0], 2);
    EXPECT_EQ(c.selected, chosen({}));
}

// Kind 3 costs 300. The -1 left by buying tells the deselect to pay that back and return the count
// to 0; an owned item only gets its piece back.
TEST(PropsShop, DeselectingABoughtItemRefundsIt) {
    Cart c = cart(400);
    ASSERT_EQ(HubRules::touchProp(c, 3), Touch::Selected);
    EXPECT_EQ(c.carrots, 100);
    EXPECT_EQ(HubRules::touchProp(c, 3), Touch::Deselected);
    EXPECT_EQ(c.carrots, 400);
    EXPECT_EQ(c.counts[3], 0);
}

TEST(PropsShop, NotEnoughCarrotsChangesNothing) {
    Cart c = cart(1999);
    const Cart before = c;
    EXPECT_EQ(HubRules::touchProp(c, 0), Touch::NeedCarrots);
    EXPECT_EQ(c.carrots, before.carrots);
    EXPECT_EQ(c.counts, before.counts);
    EXPECT_EQ(c.selected, before.selected);
}

TEST(PropsShop, TheBundleReplacesTheSuperBombAndTheSprint) {
    // Both bought: 5000 spent, nothing left; the bundle is paid for by what comes back.
    Cart c = cart(5000);
    ASSERT_EQ(HubRules::touchProp(c, 0), Touch::Selected);
    ASSERT_EQ(HubRules::touchProp(c, 4), Touch::Selected);
    ASSERT_EQ(c.carrots, 0);
    // Kinds 0 and 4 cost 2000 and 3000, and the bundle 5000. With 0 carrots in hand it can only be
    // chosen if dropping the two parts pays their price back before the purse is checked.
    EXPECT_EQ(HubRules::touchProp(c, 5), Touch::Selected);
    EXPECT_EQ(c.selected, chosen({5}));
    EXPECT_EQ(c.counts[0], 0);
    EXPECT_EQ(c.counts[4], 0);
    EXPECT_EQ(c.counts[5], -1);
    EXPECT_EQ(c.carrots, 0);

    // Owned ones go back to stock instead.
    Cart owned = cart(6000, {1, 0, 0, 0, 3, 0, 0, 0});
    HubRules::touchProp(owned, 0);
    HubRules::touchProp(owned, 4);
    // The two parts came from stock, so dropping them brings back no carrots: 6000 - 5000 leaves
    // 1000.
    HubRules::touchProp(owned, 5);
    EXPECT_EQ(owned.selected, chosen({5}));
    EXPECT_EQ(owned.counts[0], 1);
    EXPECT_EQ(owned.counts[4], 3);
    EXPECT_EQ(owned.carrots, 1000);
}

TEST(PropsShop, ExclusionsWorkBothWaysAndLeaveTheShieldAlone) {
    struct Case {
        std::initializer_list<int> touches;
        std::array<bool, 8> left;
    };
    const Case cases[] = {
        {{5, 1}, chosen({1})},     // a part after the bundle drops the bundle
        {{3, 5}, chosen({3, 5})},  // the shield goes with anything
        {{0, 1, 2, 4, 3}, chosen({0, 1, 2, 3, 4})},
        {{6, 7}, chosen({7})},  // element power or the brush
        {{7, 6}, chosen({6})},
        {{5, 6}, chosen({5, 6})},
    };
    for (const Case& c : cases) {
        // Kinds 6 and 7 cannot be bought, so one of each is in stock, and the purse is large
        // enough that no touch is refused for its price. What is left then depends on the
        // exclusions alone, where the later touch wins.
        Cart k = cart(100000, {0, 0, 0, 0, 0, 0, 1, 1});
        for (int t : c.touches)
            ASSERT_EQ(HubRules::touchProp(k, t), Touch::Selected) << "kind " << t;
        EXPECT_EQ(k.selected, c.left);
    }
}

TEST(PropsShop, ElementPowerAndBrushAreNeverBought) {
    Cart c = cart(100000);
    EXPECT_EQ(HubRules::touchProp(c, 6), Touch::NeedOwned);
    EXPECT_EQ(HubRules::touchProp(c, 7), Touch::NeedOwned);
    EXPECT_EQ(c.carrots, 100000);
    Cart owned = cart(0, {0, 0, 0, 0, 0, 0, 0, 2});
    EXPECT_EQ(HubRules::touchProp(owned, 7), Touch::Selected);
    EXPECT_EQ(owned.counts[7], 1);
    EXPECT_EQ(HubRules::countToStore(owned, 7), 1);
}

TEST(PropsShop, UndoAllGivesEverythingBack) {
    Cart c = cart(9000, {0, 2, 0, 0, 0, 0, 1, 0});
    // A mix of both ways to choose: 0 and 3 are bought, which leaves 6700 of the 9000, while 1 and
    // 6 come from stock. The undo has to tell them apart to restore carrots and counts alike.
    for (int k : {0, 1, 3, 6}) ASSERT_EQ(HubRules::touchProp(c, k), Touch::Selected);
    HubRules::undoAll(c);
    EXPECT_EQ(c.carrots, 9000);
    EXPECT_EQ(c.counts, (std::array<int, 8>{0, 2, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(c.selected, chosen({}));
}

}  // namespace
