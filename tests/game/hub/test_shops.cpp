// The shops in the real hub: diamonds bought through the host (with the first-purchase bonus
// and every way the host's answer can go wrong), stamina and carrot coins bought with
// diamonds, and the hub's buttons that lead to them.
#include <sqlite3.h>

#include <vector>

#include "HubFixture.h"
#include "app/GameState.h"
#include "app/HostBridge.h"
#include "engine/Host.h"
#include "hub/ShopLuoboUI.h"
#include "hub/ShopNotify.h"
#include "hub/ShopRules.h"
#include "hub/ShopTiliUI.h"
#include "hub/ShopZSLoadLayer.h"
#include "hub/ShopZuanshiUI.h"
#include "hub/TilibuzhuNotify.h"
#include "online/LinkNewwork.h"
#include "ui/TaskViewUI.h"
#include "ui/TishiNotify.h"

namespace {

using namespace hubtest;

/// A host that takes payments and never answers by itself: each case answers for it.
class PaymentHost : public engine::Host {
  public:
    std::optional<std::string> callString(const std::string&) override { return "test-device"; }
    bool callVoid(const std::string&) override { return true; }
    // Takes just the "fufei" method and refuses other int calls with false. The recorded values
    // are the product indexes in the order they were touched, so a case can check what the host
    // was asked to charge for. Returning true means the payment has begun; the outcome comes later
    // through HostBridge::goumaiCallBackByJava.
    bool callInt(const std::string& method, int value) override {
        if (method != "fufei") return false;
        paid.push_back(value);
        return true;
    }
    bool callText(const std::string&, const std::string&) override { return true; }
    bool callInts(const std::string&, const std::vector<int>&) override { return true; }
    std::vector<int> paid;
};

/// isShow and lv of the first MyPrtDate row of a pet, as saved.
std::pair<int, int> savedPet(GameHarness& game, int prtId) {
    sqlite3* db = nullptr;
    // {-1, -1} stays in place when the file does not open, the query does not prepare or the pet
    // has no row. Callers check for -1 before they trust a before/after comparison.
    std::pair<int, int> v{-1, -1};
    const std::string path = game.dir / "MyZorb.db";
    // A separate read-only connection reads what is stored in the file, so a change that lives
    // just in the game's memory does not show here.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select isShow, lv from MyPrtDate where PrtID = ? order by ID",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(st, 1, prtId);
            if (sqlite3_step(st) == SQLITE_ROW)
                v = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)};
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare. It has
        // to come before the close, because sqlite3_close refuses a connection that still has open
        // statements.
        sqlite3_finalize(st);
    }
    // Runs after a failed open too: SQLite usually hands out a handle even then, and that handle
    // has to be closed.
    sqlite3_close(db);
    return v;
}

class Shops : public ::testing::Test {
  protected:
    void enter(Columns columns) {
        // The service keeps a plain pointer to the fixture's member, set before the hub is entered
        // so that the shops find this host from the start.
        engine::services().host = &host;
        enterHub(game, columns);
    }
    // Null while the shop is closed, so the cases use it as the test for "open". It is looked up
    // afresh on each call because the hub may have removed the shop since the last one.
    ShopZuanshiUI* diamondShop() { return hub()->pShopZuanshiUI.get(); }
    ShopZuanshiUI* openDiamondShop() {
        hub()->openDiamondShop(ShopZuanshiUI::kHub);
        game.advance(0.5);
        return diamondShop();
    }
    /// Touches product `k` and lets the host answer each of `codes`, a frame apart.
    void buy(int k, std::initializer_list<int> codes) {
        // The shop must be open, since its button is used unchecked. The touch starts the
        // purchase, and then the codes go in by the same entry the host uses. The frame after each
        // code lets the game take it before the next one arrives. An empty list would leave the
        // purchase waiting.
        tapNode(game, diamondShop()->plbButton[static_cast<size_t>(k)].get(), 0.1);
        for (int code : codes) {
            HostBridge::goumaiCallBackByJava(code);
            game.frame();
        }
        game.advance(0.3);
    }
    engine::Node* waitLayer() { return hub()->getChildByTag(ShopZSLoadLayer::kTag); }

    GameHarness game;
    PaymentHost host;
};

TEST_F(Shops, TheFirstPurchaseBringsTheBonusOnceAndTheHostIsPaidForTheProductTouched) {
    // The three props start at different counts, so that a bonus of 3 each is told apart from a
    // fixed value: 1 becomes 4, 0 becomes 3 and 2 becomes 5.
    enter({{"Diamond", 10}, {"Props0", 1}, {"Props1", 0}, {"Props7", 2}});
    UserContent* uc = UserContent::usercontent();
    const auto [ownedBefore, lvBefore] = savedPet(game, ShopRules::kBonusPetId);
    ASSERT_NE(ownedBefore, -1) << "the fresh save has the bonus pet's row";
    ASSERT_NE(openDiamondShop(), nullptr);

    tapNode(game, diamondShop()->plbButton[0].get(), 0.2);
    EXPECT_EQ(host.paid, std::vector<int>{0});
    EXPECT_TRUE(uc->isSharing) << "the host takes the screen";
    ASSERT_NE(waitLayer(), nullptr) << "the wait layer covers the hub until the host answers";
    tapNode(game, diamondShop()->pExitButton.get(), 0.5);
    EXPECT_NE(diamondShop(), nullptr) << "the wait layer takes every touch";
    engine::Director::getInstance()->dispatchBackKey();
    game.advance(0.5);
    EXPECT_NE(diamondShop(), nullptr) << "and the back key leaves the waiting shop open";
    EXPECT_EQ(uc->Diamond, 10);

    // Code 0 is a success. Product 0 brings 50 diamonds, so 10 becomes 60, both in memory and in
    // the save.
    HostBridge::goumaiCallBackByJava(0);
    game.advance(0.5);
    EXPECT_EQ(waitLayer(), nullptr);
    EXPECT_EQ(uc->Diamond, 60);
    EXPECT_EQ(saved(game, "Diamond"), 60);
    EXPECT_EQ(saved(game, "Props0"), 4);
    EXPECT_EQ(saved(game, "Props1"), 3);
    EXPECT_EQ(saved(game, "Props7"), 5);
    const auto [ownedAfter, lvAfter] = savedPet(game, ShopRules::kBonusPetId);
    // Both outcomes are allowed for, since the test reads from the save whether the pet is owned
    // instead of assuming it: an owned pet gains a level, one not owned becomes owned.
    if (ownedBefore)
        EXPECT_EQ(lvAfter, lvBefore + 1) << "an owned bonus pet goes one level up";
    else
        EXPECT_EQ(ownedAfter, 1) << "the bonus pet joins the player";
    ASSERT_NE(hub()->pTaskViewUI, nullptr) << "the hub says which pet came";
    EXPECT_EQ(hub()->pTaskViewUI->code(), 401);
    EXPECT_EQ(hub()->pTaskViewUI->pTaskTTF->getString(), "恭喜你获得骨辣炖！请在宠物升级中查看！");
    // The message is closed here so that the null check after the second purchase proves that no
    // new one was opened.
    hub()->removeTaskView();

    // Code 1 is a success as well and brings the same 50: 60 becomes 110. What differs from the
    // first purchase is that props, pet and message stay as they are.
    buy(0, {1});
    EXPECT_EQ(uc->Diamond, 110);
    EXPECT_EQ(saved(game, "Props0"), 4) << "the bonus comes once";
    EXPECT_EQ(savedPet(game, ShopRules::kBonusPetId), std::make_pair(ownedAfter, lvAfter));
    EXPECT_EQ(hub()->pTaskViewUI, nullptr);

    // The amount follows the product touched and not the code: product 5 brings 15000 with code 4,
    // so 110 becomes 15110.
    buy(5, {4});
    EXPECT_EQ(uc->Diamond, 15110);
    EXPECT_EQ(host.paid, (std::vector<int>{0, 0, 5}));
}

TEST_F(Shops, AHostAnswerGrantsAtMostOnceAndOnlyForTheBuyingItAnswers) {
    struct Case {
        const char* what;
        // One inner list is one purchase. The first purchase touches product 0 (50 diamonds) and
        // the second product 1 (120), so the amount gained also shows which purchase was paid.
        std::vector<std::vector<int>> purchases;  // answers per purchase, in turn
        int gained;
        unsigned odd;  // answers the report keeps as fitting no purchase or no known code
    };
    // In "a late success before a purchase that fails", -1 ends the first purchase, the 0 after it
    // finds none waiting and is noted as odd, and the second purchase fails by its own -1. Nothing
    // is gained and one odd answer is kept. In the last case the failure of product 0 leaves no
    // trace on product 1, which pays its 120.
    const Case cases[] = {
        {"a failure", {{-1}}, 0, 0},
        {"a code above 4", {{5}}, 0, 1},
        {"a code below 0 that is no request", {{-3}}, 0, 1},
        {"a success answered twice", {{2, 2}}, 50, 1},
        {"a success arriving after the failure it follows", {{-1, 0}}, 0, 1},
        {"a late success before a purchase that fails", {{-1, 0}, {-1}}, 0, 1},
        {"a failure, then a success", {{-1}, {3}}, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The diamonds and the purchase record are compared as totals, so each case needs a game
        // of its own that starts from 0.
        GameHarness fresh;
        engine::services().host = &host;
        enterHub(fresh, {{"Diamond", 0}});
        hub()->openDiamondShop(ShopZuanshiUI::kHub);
        fresh.advance(0.5);
        ASSERT_NE(diamondShop(), nullptr);
        int product = 0;
        for (const auto& answers : c.purchases) {
            tapNode(fresh, diamondShop()->plbButton[static_cast<size_t>(product)].get(), 0.1);
            for (int code : answers) {
                HostBridge::goumaiCallBackByJava(code);
                fresh.frame();
            }
            fresh.advance(0.3);
            // Checked after every purchase in the list, including those ended by an unknown code
            // such as 5 or -3. If the layer stayed, it would swallow the touch that starts the
            // next purchase.
            EXPECT_EQ(hub()->getChildByTag(ShopZSLoadLayer::kTag), nullptr)
                << "an answer always takes the wait layer away";
            product = (product + 1) % ShopZuanshiUI::kProducts;
        }
        EXPECT_EQ(UserContent::usercontent()->Diamond, c.gained);
        EXPECT_EQ(saved(fresh, "Diamond"), c.gained);
        EXPECT_EQ(GameState::current.purchases.odd.size(), c.odd);
        // A purchase counts as started when its product is touched, whatever the answer turns out
        // to be.
        EXPECT_EQ(GameState::current.purchases.started, static_cast<int>(c.purchases.size()));
    }
}

TEST_F(Shops, AnAnswerAfterTheWaitEndedPaysItsPurchaseOnceAndNoOther) {
    struct Case {
        const char* what;
        bool timeOut;  // else the shop goes under the purchase
    };
    for (const Case c : {Case{"the host kept silent too long", true},
                         Case{"the hub went away under the purchase", false}}) {
        SCOPED_TRACE(c.what);
        GameHarness fresh;
        engine::services().host = &host;
        enterHub(fresh, {{"Diamond", 7}});
        UserContent* uc = UserContent::usercontent();
        hub()->openDiamondShop(ShopZuanshiUI::kHub);
        fresh.advance(0.5);
        tapNode(fresh, diamondShop()->plbButton[1].get(), 0.1);
        ASSERT_NE(hub()->getChildByTag(ShopZSLoadLayer::kTag), nullptr);
        if (c.timeOut) {
            // Stops just short of the limit to show that the wait is not ended early. The 1.5
            // seconds that follow carry it past the limit, with the shop still open.
            fresh.advance(ShopZuanshiUI::kAnswerTimeout - 1);
            ASSERT_NE(hub()->getChildByTag(ShopZSLoadLayer::kTag), nullptr) << "still waiting";
            fresh.advance(1.5);
            ASSERT_NE(diamondShop(), nullptr);
            EXPECT_FALSE(diamondShop()->waiting());
        } else {
            // Closing the shop abandons the purchase, but the record still remembers it, so the
            // answer below can be paid although no diamond shop is open.
            hub()->removeShopZuanshi();
        }
        EXPECT_EQ(hub()->getChildByTag(ShopZSLoadLayer::kTag), nullptr) << "the screen is free";
        EXPECT_EQ(uc->Diamond, 7) << "nothing granted without an answer";

        // The host took the money after all: the diamonds come, once.
        HostBridge::goumaiCallBackByJava(0);
        // The copy arrives before a frame has run, so it cannot rely on the first answer having
        // been worked off on screen. Product 1 pays 120 once: 7 becomes 127 and not 247.
        HostBridge::goumaiCallBackByJava(0);
        fresh.advance(0.3);
        EXPECT_EQ(uc->Diamond, 127);
        EXPECT_EQ(saved(fresh, "Diamond"), 127);
        // A stale answer must not pay for the next purchase, which fails.
        if (!diamondShop()) {
            // Needed for the case in which the shop was closed; after a time-out it is still open.
            hub()->openDiamondShop(ShopZuanshiUI::kHub);
            fresh.advance(0.5);
        }
        tapNode(fresh, diamondShop()->plbButton[2].get(), 0.1);
        HostBridge::goumaiCallBackByJava(-1);
        fresh.advance(0.3);
        EXPECT_EQ(uc->Diamond, 127);
        const PurchaseRecord& r = GameState::current.purchases;
        EXPECT_EQ(r.started, 2);
        // One of the two counters is 1, depending on the case, so the sum fits both ways of ending
        // the wait.
        EXPECT_EQ(r.timedOut + r.abandoned, 1);
        EXPECT_EQ(r.lateGranted, 1);
        EXPECT_EQ(r.failed, 1);
        // The late grant and its copy are the two odd answers, in that order. The -1 for the
        // second purchase is missing here because it answers a purchase that was waiting.
        ASSERT_EQ(r.odd.size(), 2u);
        EXPECT_EQ(r.odd[0]["why"].asString(), "late answer: granted");
        EXPECT_EQ(r.odd[1]["why"].asString(), "no purchase waiting");
    }
}

// An answer carries a code but no product, so with two purchases open it could not be told which
// one it pays. Starting a new purchase therefore gives up the overdue one: of the two zeros the
// first pays product 0 its 50 and the second finds nothing left to pay.
TEST_F(Shops, ANewPurchaseEndsTheWaitForAnOverdueOneSoNoAnswerPaysTwice) {
    enter({{"Diamond", 0}});
    UserContent* uc = UserContent::usercontent();
    ASSERT_NE(openDiamondShop(), nullptr);
    tapNode(game, diamondShop()->plbButton[5].get(), 0.1);
    game.advance(ShopZuanshiUI::kAnswerTimeout + 0.5);
    ASSERT_FALSE(diamondShop()->waiting());
    buy(0, {0, 0});  // the answer and a copy of it
    EXPECT_EQ(uc->Diamond, 50) << "the copy does not pay for the overdue 15000";
    EXPECT_EQ(GameState::current.purchases.lateGranted, 0);
}

TEST_F(Shops, AnAnswerThatCameWhileInTheBackgroundIsTakenOnceBackInFront) {
    enter({{"Diamond", 3}});
    UserContent* uc = UserContent::usercontent();
    ASSERT_NE(openDiamondShop(), nullptr);
    tapNode(game, diamondShop()->plbButton[0].get(), 0.1);
    // Both answers arrive between going to the background and coming back, with no frame run in
    // between. They have to be kept until the game is in front again, and just one may be paid: 3
    // becomes 53.
    game.app->applicationDidEnterBackground();
    // The payment screen took its time: the device clock ran, the game's did not.
    game.clock.advance(2 * ShopZuanshiUI::kAnswerTimeout);
    HostBridge::goumaiCallBackByJava(0);
    HostBridge::goumaiCallBackByJava(0);
    game.app->applicationWillEnterForeground();
    game.advance(0.5);
    EXPECT_EQ(waitLayer(), nullptr);
    EXPECT_EQ(uc->Diamond, 53);
    EXPECT_EQ(saved(game, "Diamond"), 53);
    // The wait is counted in game time. If the return added the device clock's jump of twice the
    // limit, the purchase would have timed out here.
    EXPECT_EQ(GameState::current.purchases.timedOut, 0);
    EXPECT_EQ(GameState::current.purchases.succeeded, 1);
}

TEST_F(Shops, StaminaIsBoughtWithDiamondsAndTheStoredCountdownEnds) {
    // 36 diamonds are exactly the price of offer 1, so an equal balance is enough. The offer gives
    // 10 stamina, taking 2 to 12, and the stored countdown of 300 goes to 0 in the save.
    enter({{"Diamond", 36}, {"Life", 2}, {"tiliTime", 300}});
    UserContent* uc = UserContent::usercontent();
    hub()->initShopTili();
    game.advance(0.5);
    ShopTiliUI* shop = hub()->pShopTiliUI;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ui::shownNumber(shop->prices[1]), 36);
    EXPECT_EQ(ui::shownNumber(shop->prices[5]), 768);

    tapNode(game, shop->plbButton[1].get());
    EXPECT_EQ(uc->Diamond, 0);
    EXPECT_EQ(uc->Life, 12);
    EXPECT_EQ(saved(game, "Diamond"), 0);
    EXPECT_EQ(saved(game, "Life"), 12);
    EXPECT_EQ(saved(game, "tiliTime"), 0);
    EXPECT_NE(hub()->pTishiNotify, nullptr) << "the success box";
    // Closed so that the last check can show that the refused purchase opens no success box.
    hub()->removeTishiNotify();

    tapNode(game, shop->plbButton[0].get());
    EXPECT_EQ(uc->Life, 12) << "20 diamonds short: nothing bought";
    EXPECT_EQ(saved(game, "Life"), 12);
    EXPECT_NE(diamondShop(), nullptr) << "the way to more diamonds";
    EXPECT_EQ(hub()->pTishiNotify, nullptr);
}

TEST_F(Shops, CarrotsAreBoughtWithDiamondsAndShortDiamondsLeadToTheDiamondShop) {
    // 599 is one short of the 600 that offer 1 costs, which tests the edge of the price. Offer 2
    // is out of reach as well but has no notice of its own.
    enter({{"Diamond", 599}, {"GameGold", 50}});
    UserContent* uc = UserContent::usercontent();
    hub()->initShopLuobo();
    game.advance(0.5);
    ShopLuoboUI* shop = hub()->pShopLuoboUI;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ui::shownNumber(shop->prices[1]), 600);

    tapNode(game, shop->plbButton[1].get());
    EXPECT_EQ(uc->Diamond, 599);
    EXPECT_EQ(uc->GameGold, 50);
    ASSERT_NE(hub()->pShopNotify, nullptr) << "the 600 offer brings the notice";
    ASSERT_NE(diamondShop(), nullptr);
    EXPECT_LT(hub()->pShopNotify->getLocalZOrder(), diamondShop()->getLocalZOrder())
        << "the notice waits under the diamond shop";
    // Both panels are closed by hand, or the checks for offer 2 would find those left by offer 1.
    hub()->removeShopZuanshi();
    hub()->pShopNotify.remove();

    tapNode(game, shop->plbButton[2].get());
    EXPECT_NE(diamondShop(), nullptr);
    EXPECT_EQ(hub()->pShopNotify, nullptr) << "other offers open the shop alone";
    hub()->removeShopZuanshi();

    // Changed in memory alone; the save still holds 599. The saved 0 afterwards shows that the
    // purchase writes the new balance itself and does not subtract 100 from the stored number.
    uc->Diamond = 100;
    tapNode(game, shop->plbButton[0].get());
    EXPECT_EQ(uc->Diamond, 0);
    EXPECT_EQ(uc->GameGold, 6050);
    EXPECT_EQ(saved(game, "Diamond"), 0);
    EXPECT_EQ(saved(game, "GameGold"), 6050);
}

TEST_F(Shops, APurchaseIsStoredWholeOrNotAtAll) {
    enter({{"Life", 30}, {"Diamond", 40}});
    // The unknown column comes second, so a valid write stands before the failing one. Life has to
    // read 30 again and not 9, which holds only if both writes belong to one transaction.
    EXPECT_FALSE(UserContent::usercontent()->storeTogether({{"Life", 9}, {"NoSuchColumn", 1}}));
    EXPECT_EQ(saved(game, "Life"), 30) << "the first write went back with the failing one";
    EXPECT_TRUE(UserContent::usercontent()->storeTogether({{"Life", 9}, {"Diamond", 4}}));
    EXPECT_EQ(saved(game, "Life"), 9);
    EXPECT_EQ(saved(game, "Diamond"), 4);
}

TEST_F(Shops, TheHubsButtonsLeadToTheirShops) {
    // No coins and just 2 stamina, so that the props shop and the stamina notice further down also
    // have a reason to lead to a shop.
    enter({{"Diamond", 0}, {"Life", 2}, {"GameGold", 0}, {"Props0", 0}});
    struct Case {
        const char* what;
        // Functions and not stored pointers, so the button and the shop are looked up in the hub
        // when the case runs.
        std::function<engine::Node*()> button;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {"top bar diamond +", [] { return hub()->pPropsMenuUI->pZuanshiButton.get(); },
         [] { return hub()->pShopZuanshiUI.get() != nullptr; }},
        {"top bar carrot +", [] { return hub()->pPropsMenuUI->pLuoboButton.get(); },
         [] { return hub()->pShopLuoboUI.get() != nullptr; }},
        {"stamina +", [] { return startPanel()->pAddTili.get(); },
         [] { return hub()->pShopTiliUI.get() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* b = c.button();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        tapNode(game, b, 0.8);
        EXPECT_TRUE(c.opened());
        // All three shops are closed whichever one opened, so the next case starts from a clear
        // hub and cannot pass on a shop left open.
        hub()->removeShopZuanshi();
        hub()->pShopLuoboUI.remove();
        hub()->pShopTiliUI.remove();
    }
    openPropsShop(game);
    tapNode(game, propsShop()->pItem[0].get());
    EXPECT_NE(hub()->pShopLuoboUI, nullptr) << "an item the carrot coins cannot pay";
    EXPECT_FALSE(UserContent::usercontent()->battleProps[0]);
    hub()->pShopLuoboUI.remove();

    hub()->initTilibuzhuNotify();
    game.advance(0.5);
    ASSERT_NE(hub()->pTilibuzhuNotify, nullptr);
    tapNode(game, hub()->pTilibuzhuNotify->pBuyButton.get(), 0.8);
    EXPECT_NE(hub()->pShopTiliUI, nullptr) << "not enough stamina: buy some";
}

}  // namespace

namespace {

TEST_F(Shops, FreeOffersShowOnlyOnlineFromTheHubAndWithAWayToThem) {
    enter({});
    ShopZuanshiUI* shop = openDiamondShop();
    ASSERT_NE(shop, nullptr);
    LinkNewwork* net = LinkNewwork::link();
    UserContent* uc = UserContent::usercontent();
    // Sets every online condition together, so that a case turns on this one flag and not on a mix
    // of switches.
    auto online = [&](bool on) {
        net->switchOn = net->rateSwitch = net->adSwitch = net->addFriendSwitch = on;
        net->ratedMark = on ? 0 : -1;
        uc->noPassword = on;
    };
    struct Case {
        const char* what;
        bool online;
        int origin;
        bool ways;
        bool shown;
    };
    // The second row meets all the conditions. Each of the others drops just one of them: being
    // online, coming from the hub, or having a way to the panels.
    const Case cases[] = {
        {"offline", false, ShopZuanshiUI::kHub, true, false},
        {"online in the hub", true, ShopZuanshiUI::kHub, true, true},
        {"online in a battle", true, ShopZuanshiUI::kBattle, true, false},
        {"online without the panels behind them", true, ShopZuanshiUI::kHub, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        online(c.online);
        // Made visible first, so that a hidden result proves initView hides the node and does not
        // merely leave it as it was.
        for (engine::Node* n : {shop->pGetFree.get(), shop->pYaoqingFriend.get(), shop->zhuce.get(),
                                shop->pPinglun.get(), shop->mianfei_bg.get()})
            n->setVisible(true);
        // An empty std::function tests as false and stands for a panel that nobody connected; the
        // other one does nothing but counts as a way.
        auto way = c.ways ? std::function<void()>([] {}) : std::function<void()>();
        shop->onFreeDiamonds = shop->onAddFriend = shop->onRegister = way;
        shop->initView(c.origin);
        for (engine::Node* n : {shop->pGetFree.get(), shop->pYaoqingFriend.get(), shop->zhuce.get(),
                                shop->mianfei_bg.get()})
            EXPECT_EQ(n->isVisible(), c.shown) << n->getName();
        // The way is left out of this condition: in the last case the rating button shows while
        // the four other offers are hidden.
        EXPECT_EQ(shop->pPinglun->isVisible(), c.online && c.origin == ShopZuanshiUI::kHub)
            << "rating needs no panel";
    }
    // The client is reached through a static accessor, so the switches are put back instead of
    // being left on for whatever uses it next.
    online(false);
}

}  // namespace
