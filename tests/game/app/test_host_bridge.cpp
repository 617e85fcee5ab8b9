// The host's three callbacks change the profile directly; each value has its own meaning.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/HostBridge.h"
#include "data/SaveLoader.h"

namespace {

// Calls the host's callbacks with plain integers and checks what the codes do to the purchase
// flags, the diamonds and the requests sent. SetUp makes a first-run save and notes the starting
// diamonds in base, so credits are checked as differences. The harness is a member, so it exists
// before SetUp runs and outlives the test body.
class HostCallbacks : public ::testing::Test {
  protected:
    void SetUp() override {
        // A save with its rows, so stored diamonds can be read back.
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::FirstRun);
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        HostBridge::pendingDianle = 0;
        uc = UserContent::usercontent();
        base = uc->Diamond;
    }
    GameHarness game;
    UserContent* uc = nullptr;
    int base = 0;
};

TEST_F(HostCallbacks, PurchaseResultsSetTheFlagsTheShopPolls) {
    const std::pair<int, bool> cases[] = {
        {0, true}, {4, true}, {5, false}, {-1, false}, {-3, false}};
    for (auto [code, ok] : cases) {
        uc->purchasePending = true;
        // Starts as the opposite of the expected result, so a callback that leaves the flag alone
        // fails.
        uc->purchaseSucceeded = !ok;
        HostBridge::goumaiCallBackByJava(code);
        EXPECT_FALSE(uc->purchasePending) << code;
        EXPECT_EQ(uc->purchaseSucceeded, ok) << code;
    }
}

TEST_F(HostCallbacks, MinusTwoAsksForInitAgainAndLeavesThePurchaseAlone) {
    game.setServer("127.0.0.1:9");
    uc->purchasePending = true;
    HostBridge::goumaiCallBackByJava(-2);
    EXPECT_TRUE(uc->purchasePending);
    ASSERT_FALSE(game.http.requests.empty());
    EXPECT_EQ(game.http.requests.back().tag, "0");
    bool opened = false;
    HostBridge::onOpenDailyTasks = [&] { opened = true; };
    HostBridge::goumaiCallBackByJava(-4);
    EXPECT_FALSE(opened) << "daily tasks open only while the hub is shown";
    uc->hubShown = true;
    HostBridge::goumaiCallBackByJava(-4);
    EXPECT_TRUE(opened);
    // The hook captures a local by reference, so it must be cleared before the test returns.
    HostBridge::onOpenDailyTasks = nullptr;
}

TEST_F(HostCallbacks, OfferWallPointsAreCreditedWhenTheHostClearsThem) {
    HostBridge::dianleCallBackByJava(30);
    HostBridge::dianleCallBackByJava(45);  // replaces, does not add
    EXPECT_EQ(uc->Diamond, base);
    HostBridge::dianleCallBackByJava(-2);
    HostBridge::dianleCallBackByJava(-999);
    EXPECT_EQ(uc->Diamond, base);
    // Pays out the waiting 45 and empties it; the -2 and -999 above paid nothing.
    HostBridge::dianleCallBackByJava(-1);
    EXPECT_EQ(uc->Diamond, base + 45);
    HostBridge::dianleCallBackByJava(-1);  // nothing left to credit
    EXPECT_EQ(uc->Diamond, base + 45);
    HostBridge::wpCallBackByJava(7);
    EXPECT_EQ(uc->Diamond, base + 52);
    // Stored, not only in memory.
    uc->resetProfile();
    // The reset wiped the profile in memory, so base + 45 + 7 now has to come from the save.
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(uc->Diamond, base + 52);
}

}  // namespace
