// The revive offer after the team's first defeat: its count, refusing or letting it run out,
// buying the revive, and pressing revive with too few diamonds.
#include "FlowFixture.h"
#include "app/HostBridge.h"
#include "battle/GameOverTime.h"
#include "data/UserContent.h"
#include "hub/ShopZSLoadLayer.h"
#include "hub/ShopZuanshiUI.h"
#include "ui/TishiNotify.h"

namespace {

// The cases drive a live battle and read the offer and the settlement from the layer's own
// pointers, where null means that the panel is not open.
class Revive : public FlowFixture {
  protected:
    // The settlement has opened.
    bool settled() const { return layer->settlement().pGameJieSuan != nullptr; }

    /// Plays into the battle on an empty board (no special left to fire) and loses the team;
    /// the offer has slid in when this returns.
    void loseTheTeam(int diamonds, int best = 0) {
        launchBattle();
        // The balances are set after the launch, so that nothing the launch writes can replace
        // them.
        UserContent::usercontent()->Diamond = diamonds;
        UserContent::usercontent()->GameBigNumber = best;
        paint({"......", "......", "......", "......", "......", "......"});
        layer->setGameOverDate();
        // The offer must still be missing 2.3 s after the defeat and is expected 2.8 s after it.
        // This helper checks the first half; the callers assert the second.
        game.advance(2.3);
        EXPECT_EQ(layer->revive().pGameOverTime, nullptr) << "the defeat notice comes first";
        game.advance(0.5);
    }
    // Fetched anew on each call, since the pointer goes back to null once the offer has slid away.
    GameOverTime* offer() const { return layer->revive().pGameOverTime; }

    /// The offer shows the battle, then closes as refused by its button or by the count.
    void refuseCase(bool byButton) {
        UserContent* uc = UserContent::usercontent();
        loseTheTeam(500, 5678);
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getTag(), 20);
        EXPECT_EQ(offer()->getLocalZOrder(), 20);
        EXPECT_EQ(battleui::shownNumber(offer()->scoreLabel), uc->battleScore);
        EXPECT_EQ(battleui::shownNumber(offer()->bestLabel), 5678);
        EXPECT_EQ(battleui::shownNumber(offer()->priceLabel), GameLayer::kRevivePrice);
        const int before = played("sound_effect_Time.mp3");

        if (byButton) {
            tapNode(offer()->pExitView.get());
        } else {
            // Nine ticks leave 1 on the display, and the tenth, heard between 9.2 and 9.7 s from
            // here, ends the count. The sounds are counted as a difference, since the effect may
            // have played earlier.
            game.advance(9.2);
            ASSERT_NE(offer(), nullptr) << "one second is left";
            EXPECT_EQ(offer()->secondsLeft, 1);
            EXPECT_EQ(battleui::shownNumber(offer()->timeLabel), 1);
            EXPECT_EQ(played("sound_effect_Time.mp3") - before, 9);
            game.advance(0.5);
            EXPECT_EQ(played("sound_effect_Time.mp3") - before, 10);
        }
        EXPECT_EQ(uc->Diamond, 500) << "refusing costs nothing";
        // Both ways of refusing meet here. The settlement is not open yet; it has to follow within
        // 0.6 s, by which time the offer is gone.
        EXPECT_FALSE(settled());
        game.advance(0.6);
        EXPECT_TRUE(settled()) << "the battle goes on to its end";
        EXPECT_EQ(offer(), nullptr) << "the offer has slid away";
        EXPECT_FALSE(layer->revivedOnce);
    }

    /// Revive pressed with too few diamonds: nothing is taken, the diamond shop opens and the
    /// count waits until it is closed.
    void tooFewCase() {
        UserContent* uc = UserContent::usercontent();
        // One diamond short is the closest case that must still be turned away; further down
        // exactly the price is enough and leaves 0.
        loseTheTeam(GameLayer::kRevivePrice - 1);
        ASSERT_NE(offer(), nullptr);
        tapNode(offer()->pOkButton.get());
        EXPECT_EQ(uc->Diamond, GameLayer::kRevivePrice - 1);
        ASSERT_NE(offer(), nullptr);
        EXPECT_FALSE(offer()->isClosing());
        ShopZuanshiUI* shop = layer->pShopZuanshiUI;
        ASSERT_NE(shop, nullptr) << "the way to more diamonds";
        EXPECT_EQ(shop->origin, ShopZuanshiUI::kBattle);
        // One above the offer's 20, which refuseCase checks, so the shop lies over the offer.
        EXPECT_EQ(shop->getLocalZOrder(), 21);
        EXPECT_EQ(shop->getTag(), 21);
        const int left = offer()->secondsLeft;
        game.advance(3.0);
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->secondsLeft, left) << "the count waits while the shop is up";
        tapNode(shop->pExitButton.get());
        game.advance(0.3);
        EXPECT_EQ(layer->pShopZuanshiUI.get(), nullptr);
        // 1.3 s after the tap on the exit the count has lost one second, not two, and none of the
        // three spent in the shop.
        game.advance(1.0);
        EXPECT_EQ(offer()->secondsLeft, left - 1) << "closing the shop lets it go on";
        EXPECT_FALSE(settled());
        EXPECT_FALSE(layer->revivedOnce);
        // Enough diamonds now (bought in the shop): the same button revives.
        uc->Diamond = GameLayer::kRevivePrice;
        tapNode(offer()->pOkButton.get());
        EXPECT_EQ(uc->Diamond, 0);
        game.advance(3.3);
        EXPECT_TRUE(layer->revivedOnce);
    }
};

TEST_F(Revive, BuyingTheReviveTakesTheDiamondsCountsDownAgainAndASecondDefeatOffersNone) {
    UserContent* uc = UserContent::usercontent();
    loseTheTeam(100);
    ASSERT_NE(offer(), nullptr);
    // The development battle fields no team; the fallen pet is starter pet 1.
    layer->petTeam = {1, -1, -1};
    // petTeam has to be filled before addMyPet, which makes the fighters from it.
    layer->addMyPet();
    ASSERT_FALSE(layer->fight().pets().empty());
    GamePet* front = layer->fight().pets()[static_cast<size_t>(layer->fight().frontPet())].get();
    // The defeat was declared through setGameOverDate without a fight, so hp is put to 0 by hand
    // to give the revive something to restore.
    front->hp = 0;  // the pet that fell
    tapNode(offer()->pOkButton.get());
    EXPECT_EQ(front->hp, front->maxHp) << "the fallen pet is back at full strength";
    EXPECT_EQ(uc->Diamond, 100 - GameLayer::kRevivePrice);
    // Live and stored balance are both checked, so the payment must be in the save before the
    // battle goes on.
    EXPECT_EQ(stored("Diamond"), 100 - GameLayer::kRevivePrice);
    game.advance(0.5);
    EXPECT_EQ(offer(), nullptr);
    game.advance(2.8);
    EXPECT_EQ(layer->gameState, 5) << "the countdown ran and play is on again";
    EXPECT_TRUE(layer->revivedOnce);

    const int ticks = played("sound_effect_Time.mp3");
    layer->setGameOverDate();
    // With the 0.6 s below this makes 3.1 s, past the 2.8 s by which the first defeat had its
    // offer; here the settlement opens instead.
    game.advance(2.5);
    EXPECT_EQ(offer(), nullptr) << "no second revive";
    game.advance(0.6);
    EXPECT_TRUE(settled());
    EXPECT_EQ(played("sound_effect_Time.mp3"), ticks) << "the bought offer's count is gone";
    EXPECT_EQ(uc->Diamond, 100 - GameLayer::kRevivePrice) << "paid once";
}

TEST_F(Revive, RefusedByItsButton) { refuseCase(true); }
TEST_F(Revive, RefusedWhenTheCountRunsOut) { refuseCase(false); }
TEST_F(Revive, TooFewDiamondsTakeNothingAndANoticeHoldsTheCountUntilItCloses) { tooFewCase(); }

TEST_F(Revive, DiamondsBoughtInTheShopTheOfferOpenedPayForTheRevive) {
    UserContent* uc = UserContent::usercontent();
    // Starting from 0, the 120 diamonds seen later can come only from the purchase.
    loseTheTeam(0);
    ASSERT_NE(offer(), nullptr);
    tapNode(offer()->pOkButton.get());
    ShopZuanshiUI* shop = layer->pShopZuanshiUI;
    ASSERT_NE(shop, nullptr);
    game.advance(0.4);
    const int left = offer()->secondsLeft;
    tapNode(shop->plbButton[1].get());
    // The purchase stays open until the host answers. The test gives that answer itself with
    // goumaiCallBackByJava(0), and the 2 s before it show that the count holds meanwhile.
    ASSERT_TRUE(shop->waiting());
    EXPECT_NE(layer->getChildByTag(ShopZSLoadLayer::kTag), nullptr) << "over the battle";
    game.advance(2.0);
    HostBridge::goumaiCallBackByJava(0);
    game.advance(0.2);
    EXPECT_FALSE(shop->waiting());
    EXPECT_EQ(layer->getChildByTag(ShopZSLoadLayer::kTag), nullptr);
    EXPECT_EQ(uc->Diamond, 120);
    EXPECT_EQ(stored("Diamond"), 120);
    EXPECT_EQ(offer()->secondsLeft, left) << "the count waited through the purchase";
    tapNode(shop->pExitButton.get());
    game.advance(0.4);
    ASSERT_EQ(layer->pShopZuanshiUI.get(), nullptr);
    tapNode(offer()->pOkButton.get());
    EXPECT_EQ(uc->Diamond, 120 - GameLayer::kRevivePrice);
    EXPECT_EQ(stored("Diamond"), 120 - GameLayer::kRevivePrice);
    game.advance(3.3);
    EXPECT_TRUE(layer->revivedOnce);
    EXPECT_FALSE(settled());
}

}  // namespace
