// The lucky wheel in the real hub: opened from the start panel and from the props-shop notice,
// paid and free spins, the diamond shop when short, the highlight's timing, the prize stored
// once and the ring refreshed.
#include "HubFixture.h"
#include "app/GameState.h"
#include "engine/Audio.h"
#include "engine/Report.h"
#include "engine/SpriteFrameCache.h"
#include "hub/ChoujiangView.h"
#include "hub/ShopZuanshiUI.h"
#include "hub/UIPropsShopNotify.h"
#include "hub/WheelRules.h"

namespace {

using namespace hubtest;

// Both names are keys into the harness's count of played effects, so they must match what the
// wheel plays letter for letter; a wrong name would read as 0 plays.
constexpr const char* kStepSound = "sound_effect_zhuanpan.mp3";
constexpr const char* kPrizeSound = "sound_effect_panSSS.mp3";

// Fixture for the wheel tests. The helpers look the wheel up through the hub on each call instead
// of keeping a pointer, so a test can also check that the view has gone after closing.
class LuckyWheel : public ::testing::Test {
  protected:
    // Null when there is no hub or when no wheel is open, so tests assert on it before using the
    // view.
    ChoujiangView* wheel() { return hub() ? hub()->pChoujiangView.get() : nullptr; }
    // Goes in by the button a player would use, which also proves that the start panel shows it.
    // The return type has to stay void because the ASSERT macros return from the function they
    // stand in.
    void enterAndOpen(Columns columns) {
        enterHub(game, columns);
        ASSERT_NE(startPanel(), nullptr);
        ASSERT_TRUE(startPanel()->pChoujiang->isVisible()) << "the hub shows the way in";
        tapNode(game, startPanel()->pChoujiang.get());
        ASSERT_NE(wheel(), nullptr);
    }
    // A file that has not been played has no entry in the map and counts as 0, so tests can
    // compare counts from before and after a step.
    int played(const char* file) {
        const auto& p = game.audio.playedEffects();
        auto it = p.find(file);
        return it == p.end() ? 0 : it->second;
    }
    /// The slot the highlight stands on, -1 while it is hidden.
    int highlightSlot() {
        ChoujiangView* w = wheel();
        if (!w->pSceletImage->isVisible()) return -1;
        // Slots count from 0 here, while some failure messages count from 1. The half-unit
        // tolerance absorbs rounding in the positions; a visible highlight that is near no slot
        // gives -2, which no test takes for a real slot.
        for (int s = 0; s < WheelRules::kSlots; ++s)
            if (w->pSceletImage->getPosition().distance(w->getPropsPosition(s)) < 0.5f) return s;
        return -2;
    }
    /// Frames until the prize is granted (the record changes); the frames of the last move.
    struct Run {
        int framesToGrant = 0, lastMoveFrame = 0;
    };
    // Steps the game one frame at a time, since the test needs exact frame counts. The recorded
    // prize is set to 0 first, so the first nonzero value marks the grant even if the same prize
    // was also won last time. It gives up after about 30 s at 60 frames a second.
    Run runToPrize() {
        Run r;
        int at = highlightSlot();
        const int lastBefore = GameState::current.wheel.lastPrize;
        GameState::current.wheel.lastPrize = 0;
        for (int f = 1; f < 60 * 30; ++f) {
            game.frame();
            const int now = highlightSlot();
            // The move is noted before the grant is looked at, so a move in the very frame of the
            // grant would still count as the last one.
            if (now != at) r.lastMoveFrame = f;
            at = now;
            if (GameState::current.wheel.lastPrize != 0) {
                r.framesToGrant = f;
                break;
            }
        }
        // framesToGrant still at 0 means that no prize came, as frames count from 1. The old
        // record is then put back so that the helper leaves no false 0 behind.
        if (!r.framesToGrant) GameState::current.wheel.lastPrize = lastBefore;
        return r;
    }
    // Reads the number the player sees on the drawn slot, so that the tests compare the shown
    // amount with the stored one. Call it before the ring refreshes: afterwards prizeOrder is a
    // new shuffle and the labels belong to other prizes.
    int drawnAmountShown() {
        ChoujiangView* w = wheel();
        const int j = WheelRules::slotOf(w->prizeOrder, w->drawnPrize);
        return ui::shownNumber(w->slotLabels[static_cast<size_t>(j)]);
    }
    GameHarness game;
};

// Follows one paid spin from the tap to the closing. Round 3 is too low for a free spin, and 120
// diamonds leave 70, enough for a second price, so a double charge would show as 20.
TEST_F(LuckyWheel, APaidSpinCostsFiftyOnceStopsOnTheDrawnPrizeAndStoresIt) {
    enterAndOpen({{"Diamond", 120}, {"round", 3}, {"GameGold", 500}});
    UserContent* uc = UserContent::usercontent();
    ChoujiangView* w = wheel();
    EXPECT_EQ(w->getLocalZOrder(), 9);
    EXPECT_EQ(w->pPauseBack->getOpacity(), 200);
    EXPECT_FALSE(w->pImageFree->isVisible());
    ASSERT_NE(w->priceLabel, nullptr);
    EXPECT_TRUE(w->priceLabel->isVisible());
    EXPECT_EQ(w->priceLabel->getString(), "50");

    // Only the difference matters, so steps played before the tap do not disturb the check.
    const int steps = played(kStepSound);
    tapNode(game, w->pOKButton.get(), 0);
    EXPECT_TRUE(w->spinning);
    EXPECT_EQ(played(kStepSound), steps + 1) << "the first step comes at once";
    EXPECT_EQ(highlightSlot(), 0) << "on slot 1";
    // The lamps swap their two pictures every 0.1 s while it runs.
    auto lampShows = [](engine::Sprite* lamp, const char* frame) {
        return lamp->displayFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    };
    EXPECT_TRUE(lampShows(w->m_pdeng[0].get(), "UIzp11.png"));
    EXPECT_TRUE(lampShows(w->m_pdeng[1].get(), "UIzp12.png"));
    game.advance(0.1);
    EXPECT_TRUE(lampShows(w->m_pdeng[0].get(), "UIzp12.png"));
    EXPECT_TRUE(lampShows(w->m_pdeng[1].get(), "UIzp11.png"));
    // Together with the 0.1 s above this makes 0.75 s, just short of the second step; the next
    // 0.07 s bring it to 0.82 s, just past 0.8 s.
    game.advance(0.65);
    EXPECT_EQ(highlightSlot(), 0);
    game.advance(0.07);
    EXPECT_EQ(highlightSlot(), 1) << "the second step 0.8 s after the first";

    // Tapping spin again, and close, while it runs changes nothing.
    for (int i = 0; i < 3; ++i) tapNode(game, w->pOKButton.get(), 0.05);
    tapNode(game, w->pExitView.get(), 0.3);
    engine::Director::getInstance()->dispatchBackKey();
    // 120 - 50 = 70, taken once in spite of the four taps on spin. The saved value already agrees,
    // so the price is stored at the start of the spin and not with the prize.
    EXPECT_EQ(uc->Diamond, 70);
    EXPECT_EQ(saved(game, "Diamond"), 70);
    ASSERT_EQ(wheel(), w) << "the wheel stays while it spins";

    const WheelRules::Prize* prize = WheelRules::prize(w->drawnPrize);
    ASSERT_NE(prize, nullptr);
    const int amount = drawnAmountShown();
    const int j = WheelRules::slotOf(w->prizeOrder, w->drawnPrize);
    // Read after the price was taken, so the sum below also holds when the prize is diamonds: it
    // then starts from 70 and not from 120.
    const int before = *uc->myDateField(prize->column);
    const Run run = runToPrize();
    ASSERT_GT(run.framesToGrant, 0);
    EXPECT_EQ(highlightSlot(), j) << "the highlight stops on the drawn prize";
    // 0.7 s at 60 frames a second are 42 frames.
    EXPECT_EQ(run.framesToGrant - run.lastMoveFrame, 42 + 1)
        << "the prize comes 0.7 s after the last move and one frame more";
    EXPECT_EQ(*uc->myDateField(prize->column), before + amount);
    EXPECT_EQ(saved(game, prize->column), before + amount) << "stored before it is shown";
    EXPECT_EQ(w->drawnAmount, amount);
    game.frame();
    EXPECT_TRUE(w->pGongxi->isVisible());
    EXPECT_EQ(played(kPrizeSound), 1);
    EXPECT_EQ(ui::shownNumber(w->prizeAmountLabel), amount);
    // The section is read while the ring has yet to refresh, which is why it still says spinning
    // although the prize is already granted.
    const Json::Value report = engine::reportSections().at("wheel")();
    EXPECT_EQ(report["mode"].asString(), "paid");
    EXPECT_TRUE(report["spinning"].asBool());
    EXPECT_EQ(report["lastPrize"].asInt(), w->drawnPrize);
    EXPECT_EQ(report["lastAmount"].asInt(), amount);
    EXPECT_EQ(report["prizeOrder"].size(), 16u);

    // Close does nothing until the ring has refreshed, 1.2 s after the prize.
    const WheelRules::Ring order = w->prizeOrder;
    tapNode(game, w->pExitView.get(), 0.3);
    ASSERT_EQ(wheel(), w);
    // With the 0.3 s after the tap on close this passes the 1.2 s until the refresh; the close
    // before it came too early and had to be ignored.
    game.advance(1.0);
    EXPECT_FALSE(w->spinning);
    EXPECT_NE(w->prizeOrder, order) << "a new shuffle";
    EXPECT_TRUE(w->pSImage->isVisible()) << "the last prize stays in the middle";
    EXPECT_EQ(*uc->myDateField(prize->column), before + amount) << "paid once";
    tapNode(game, w->pExitView.get(), 0.5);
    EXPECT_EQ(wheel(), nullptr);
}

// Both values sit one below their limit: 49 diamonds against a price of 50, and round 9 where
// round 10 would make the spin free.
TEST_F(LuckyWheel, TooFewDiamondsOpenTheDiamondShopAlsoDuringASpin) {
    enterAndOpen({{"Diamond", 49}, {"round", 9}});
    tapNode(game, wheel()->pOKButton.get(), 0.5);
    EXPECT_FALSE(wheel()->spinning);
    ASSERT_NE(hub()->pShopZuanshiUI.get(), nullptr);
    EXPECT_EQ(UserContent::usercontent()->Diamond, 49) << "the wheel is left as it was";
    // The shop is taken away so that the null check further down proves that the affordable spin
    // did not open it again.
    hub()->removeShopZuanshi();

    // With exactly one price the spin starts; at 0 left a second tap goes to the shop.
    UserContent::usercontent()->Diamond = 50;
    tapNode(game, wheel()->pOKButton.get(), 0.3);
    ASSERT_TRUE(wheel()->spinning);
    EXPECT_EQ(UserContent::usercontent()->Diamond, 0);
    EXPECT_EQ(hub()->pShopZuanshiUI.get(), nullptr);
    // In the paid test the extra taps did nothing because 70 diamonds were left. Here 0 are left,
    // so the shortage is acted on even while the wheel spins.
    tapNode(game, wheel()->pOKButton.get(), 0.3);
    EXPECT_NE(hub()->pShopZuanshiUI.get(), nullptr);
    EXPECT_TRUE(wheel()->spinning) << "and the spin goes on under it";
}

TEST_F(LuckyWheel, AFreeSpinResetsTheRoundsAndTheBadgeAndTheRingTurnsPaid) {
    struct Case {
        int round, diamonds;
    };
    // Round 10 with no diamonds shows that a free spin needs none. Round 25 tells a reset to 0
    // from a subtraction of 10, which would leave 15.
    for (const Case c : {Case{10, 0}, Case{25, 300}}) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        GameHarness fresh;
        enterHub(fresh, {{"Diamond", c.diamonds}, {"round", c.round}});
        ASSERT_TRUE(startPanel()->pFreeBadge->isVisible());
        tapNode(fresh, startPanel()->pChoujiang.get());
        ChoujiangView* w = wheel();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->pImageFree->isVisible());
        // The price label may not exist yet in free mode, hence the null test; once the ring has
        // turned paid it must exist.
        EXPECT_FALSE(w->priceLabel && w->priceLabel->isVisible()) << "no price";
        // The free mode's diamond prizes are the small ones.
        const auto freeAmounts = WheelRules::slotAmounts(w->prizeOrder, true);
        for (size_t k = 0; k < freeAmounts.size(); ++k)
            EXPECT_EQ(ui::shownNumber(w->slotLabels[k]), freeAmounts[k]) << "slot " << k + 1;

        fresh.tap(ui::worldCentre(w->pOKButton.get()));
        fresh.frame();
        ASSERT_TRUE(w->spinning);
        EXPECT_EQ(UserContent::usercontent()->Diamond, c.diamonds) << "a free spin costs nothing";
        EXPECT_EQ(saved(fresh, "round"), 0) << "back to 0, not " << c.round - 10;
        EXPECT_FALSE(startPanel()->pFreeBadge->isVisible()) << "the badge is redrawn";
        // Long enough for the whole spin, the prize and the refresh that follows it.
        fresh.advance(14);
        ASSERT_FALSE(w->spinning);
        EXPECT_FALSE(w->pImageFree->isVisible());
        ASSERT_NE(w->priceLabel, nullptr);
        EXPECT_TRUE(w->priceLabel->isVisible());
        // Worked out again from prizeOrder, because the refresh has shuffled the ring and the free
        // amounts no longer apply.
        const auto paid = WheelRules::slotAmounts(w->prizeOrder, false);
        for (size_t k = 0; k < paid.size(); ++k)
            EXPECT_EQ(ui::shownNumber(w->slotLabels[k]), paid[k]) << "slot " << k + 1;
    }
}

TEST_F(LuckyWheel, ASpinUnderWayPaysOnceAcrossTheBackgroundAndWhenTheHubGoes) {
    enterAndOpen({{"Diamond", 200}, {"round", 0}});
    UserContent* uc = UserContent::usercontent();
    ChoujiangView* w = wheel();
    tapNode(game, w->pOKButton.get(), 3.0);
    const WheelRules::Prize* prize = WheelRules::prize(w->drawnPrize);
    ASSERT_NE(prize, nullptr);
    const int amount = drawnAmountShown();
    const int before = *uc->myDateField(prize->column);
    game.app->applicationDidEnterBackground();
    game.app->applicationWillEnterForeground();
    game.advance(15);
    EXPECT_EQ(saved(game, prize->column), before + amount);
    // 200 - 50 = 150, plus the amount if diamonds were drawn. The std::string makes this a
    // comparison of text and not of pointers.
    EXPECT_EQ(saved(game, "Diamond"), 150 + (prize->column == std::string("Diamond") ? amount : 0));

    // A second spin, and the hub goes under it before the highlight stops.
    tapNode(game, w->pOKButton.get(), 2.0);
    ASSERT_TRUE(w->spinning);
    const WheelRules::Prize* second = WheelRules::prize(w->drawnPrize);
    const int secondAmount = drawnAmountShown();
    // Taken from the save after the second price was paid, and before the view goes, because the
    // amount can only be read from an open wheel.
    const int secondBefore = saved(game, second->column);
    hub()->removeCJView();
    game.advance(15);
    // The prize has to arrive although no highlight is left to reach it, so the payment cannot
    // depend on the view still being there.
    EXPECT_EQ(saved(game, second->column), secondBefore + secondAmount);
}

TEST_F(LuckyWheel, ThePropsShopNoticeGivesTheChoicesBackAndOpensTheWheelOverTheShop) {
    enterHub(game, {{"Diamond", 100},
                    {"round", 0},
                    {"GameGold", 5000},
                    {"Props6", 0},
                    {"Props7", 0},
                    {"Props3", 0}});
    UserContent* uc = UserContent::usercontent();
    openPropsShop(game);
    propsShop()->touchItem(3);  // a shield bought for 300 carrot coins
    ASSERT_TRUE(uc->battleProps[3]);
    ASSERT_EQ(uc->GameGold, 4700);
    propsShop()->touchItem(6);  // element power: none owned
    game.advance(0.5);
    UIPropsShopNotify* notice = hub()->pShopNotifyView.get();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->pPrtOpenButton->isVisible());
    tapNode(game, notice->pPrtOpenButton.get());
    EXPECT_EQ(hub()->pShopNotifyView.get(), nullptr);
    ASSERT_NE(wheel(), nullptr);
    // 5000 - 300 = 4700 after the shield, and 4700 + 300 = 5000 once the notice has undone the
    // choice.
    EXPECT_EQ(uc->GameGold, 5000) << "the shield's price came back";
    for (bool chosen : uc->battleProps) EXPECT_FALSE(chosen);
    ASSERT_NE(propsShop(), nullptr) << "the shop stays under the wheel";

    // A prop prize shows in the shop's numbers as soon as it shows on the wheel.
    const WheelRules::Prize* prop = nullptr;
    // The draw is random, so the test spins until a prop comes up, twelve times at most. The
    // diamonds are topped up before each spin so that the price of 50 never stops it.
    for (int spins = 0; spins < 12 && !prop; ++spins) {
        uc->Diamond = 100;
        tapNode(game, wheel()->pOKButton.get(), 0.1);
        // Stops at the frame in which the prize panel appears, or after 840 frames, which are 14
        // s.
        for (int f = 0; f < 60 * 14 && !wheel()->pGongxi->isVisible(); ++f) game.frame();
        const WheelRules::Prize* won = WheelRules::prize(GameState::current.wheel.lastPrize);
        ASSERT_NE(won, nullptr);
        if (won->grants == WheelRules::Grants::Prop) prop = won;
        // Outlasts the 1.2 s until the ring refreshes; before that a new tap on spin would be
        // ignored.
        game.advance(1.3);
    }
    ASSERT_NE(prop, nullptr) << "twelve spins without a prop";
    // The last character of the column is the kind, so "Props3" gives '3' - '0' = 3, the index
    // into the shop's numbers. This holds for one-digit kinds only.
    const int kind = std::string(prop->column).back() - '0';
    const int count = *uc->myDateField(prop->column);
    EXPECT_GT(count, 0);
    EXPECT_EQ(ui::shownNumber(propsShop()->numbers[static_cast<size_t>(kind)]), count);
}

}  // namespace
