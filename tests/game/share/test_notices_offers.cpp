// The hub's notices page and offer walls against a host that records its calls: when the page
// is handed over, how the entry sequence waits for the host and goes on without it, the
// re-offer on returning to the foreground, and the offer walls' buttons.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "RecordingHost.h"
#include "app/HostBridge.h"
#include "engine/JsonText.h"
#include "hub/ShopZuanshiUI.h"
#include "share/UIFreeJifenqiang.h"

namespace {

using hubtest::hub;
using hubtest::startPanel;

// Builds the server's answer to an init request. The two arguments are what the tests vary:
// addFriend decides whether the notices page is offered and ads whether the offer walls are.
Json::Value initReply(bool addFriend, bool ads) {
    Json::Value r;
    r["switch"] = "1";
    r["fsort"] = Json::Value(Json::arrayValue);
    r["user"]["uid"] = 7;
    r["user"]["username"] = "me";
    r["user"]["yaoqing"] = "ab";
    r["user"]["sex"] = "m";
    r["user"]["headimg"] = "5";
    r["user"]["passwd"] = "";
    r["ug"]["id"] = 70;
    r["ug"]["newbag"] = 0;
    r["ug"]["json"] = "";
    r["gsw"]["pinglun"] = false;
    r["gsw"]["limei"] = ads;
    r["gsw"]["addfriend"] = addFriend;
    return r;
}

std::string text(const Json::Value& v) { return engine::compactJson(v); }

// Runs the whole game against a server and a host that answer by hand. A test first calls
// enterHub, which answers the start scene's init and leaves the hub's own unanswered until
// answerHubInit.
class HubOnline : public ::testing::Test {
  protected:
    void SetUp() override {
        game.setServer("game.test");
        engine::services().host = &host;
    }
    // The host is destroyed before game, as it is declared after it, so the pointer is cleared
    // here while both still exist.
    void TearDown() override { engine::services().host = nullptr; }

    /// A save past the tutorial, the start scene's init answered, the start button; then
    /// `seconds` in the hub.
    void enterHub(bool addFriend, bool ads = false, double seconds = 1.0) {
        // The save is made and edited before launch, so the game loads these values as its own.
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        uc()->setMyDate("Teaching", 7);
        uc()->setMyDateL("Time", UserContent::currentTimeNow());
        reply = text(initReply(addFriend, ads));
        game.launch();
        game.http.answer("0", true, reply);
        game.advance(0.05);
        game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
        game.advance(seconds);
        ASSERT_EQ(game.sceneName(), "PropsMenu");
    }
    /// The hub's own init answered, and today's task that the entry offers closed.
    void answerHubInit() {
        game.http.answer("0", true, reply);
        game.advance(0.05);
        // Today's task need not be up, so it is closed only if it is. Otherwise it would still be
        // open during the taps that follow.
        if (TaskViewUI* task = hub()->pTaskViewUI) hubtest::tapNode(game, task->pTaskButton.get());
        ASSERT_EQ(hub()->pTaskViewUI, nullptr);
    }
    int notices() const { return host.count("openHuodong"); }
    UserContent* uc() { return UserContent::usercontent(); }
    Json::Value report(const char* section) { return engine::reportSections().at(section)(); }

    GameHarness game;
    RecordingHost host;
    std::string reply;
};

TEST_F(HubOnline, TheFirstEntryHandsTheNoticesPageOverAndWaitsForTheHostsWord) {
    enterHub(true);
    ASSERT_EQ(notices(), 1);
    // The address joins the server given in SetUp with the device id that the recording host
    // returns.
    EXPECT_EQ(host.texts.back().second, "http://game.test/huodong/dev-1/g01/android");
    EXPECT_TRUE(uc()->noticeOpen);
    EXPECT_FALSE(uc()->noticePending);
    EXPECT_EQ(report("notices")["open"], true);
    game.advance(5);
    EXPECT_FALSE(uc()->taskPanelShown) << "the entry sequence waits while the page is up";
    // This code is the host's word that the entry sequence may go on. It works within the call, as
    // the next line reads the result without another frame.
    HostBridge::goumaiCallBackByJava(-4);
    EXPECT_TRUE(uc()->taskPanelShown);
    ASSERT_NE(hub()->pTaskViewUI, nullptr);
    game.advance(PropsMenu::kNoticesTimeout);
    EXPECT_EQ(notices(), 1) << "offered once per run on entry";
}

TEST_F(HubOnline, TheEntrySequenceGoesOnWhenTheHostNeverCallsBack) {
    enterHub(true);
    ASSERT_EQ(notices(), 1);
    // The page is handed over during the first second in the hub, so at this point its time is not
    // yet up. The 1.5 seconds below pass the limit wherever in that second it began.
    game.advance(PropsMenu::kNoticesTimeout - 1);
    EXPECT_FALSE(uc()->taskPanelShown);
    game.advance(1.5);
    EXPECT_TRUE(uc()->taskPanelShown);
    EXPECT_NE(hub()->pTaskViewUI, nullptr);
}

TEST_F(HubOnline, WithoutTheFriendsSwitchNoNoticesAndTheSequenceGoesOnAtOnce) {
    // A shorter stay than usual is enough, because the sequence has no page to wait for.
    enterHub(false, false, 0.4);
    EXPECT_EQ(notices(), 0);
    EXPECT_TRUE(uc()->taskPanelShown);
    EXPECT_FALSE(uc()->noticeOpen);
}

TEST_F(HubOnline, ReturningToTheForegroundClosesThePageOrOffersItAgain) {
    enterHub(true);
    HostBridge::goumaiCallBackByJava(-4);
    ASSERT_EQ(notices(), 1);
    auto comeBack = [&] {
        // A whole round trip: to the background, back again, the init request answered, and a
        // second for the hub to act on the reply.
        game.app->applicationDidEnterBackground();
        game.app->applicationWillEnterForeground();
        game.http.answer("0", true, reply);
        game.advance(1.0);
    };
    // The host's word let the entry sequence go on, but the page counts as open until the player
    // returns. This first return closes it, and offering starts with the next one.
    comeBack();  // back from the page
    EXPECT_FALSE(uc()->noticeOpen);
    EXPECT_EQ(notices(), 1);
    comeBack();  // back from elsewhere: offered again
    EXPECT_EQ(notices(), 2);
    EXPECT_TRUE(uc()->noticeOpen);
    HostBridge::goumaiCallBackByJava(-4);
    comeBack();
    ASSERT_FALSE(uc()->noticeOpen);

    // The flag marks a trip the game itself began. The return uses it up and offers nothing.
    uc()->isSharing = true;  // back from a share or an offer wall
    comeBack();
    EXPECT_EQ(notices(), 2);
    EXPECT_FALSE(uc()->isSharing);
    hub()->openDiamondShop(0);
    game.advance(0.5);
    ASSERT_NE(hub()->pShopZuanshiUI, nullptr);
    comeBack();
    EXPECT_EQ(notices(), 2) << "not over the diamond shop";
}

TEST_F(HubOnline, TheOfferWallsOpenFromTheFreeDiamondButtonAndExitAsksBothBalances) {
    enterHub(false, true);
    EXPECT_EQ(host.count("getDianleMoney"), 0) << "the start scene's init asks nothing";
    answerHubInit();
    EXPECT_EQ(host.count("getDianleMoney"), 1) << "the hub's own init reply asks once";
    EXPECT_EQ(host.count("getWPMoney"), 1);
    // The handbook's button has two uses: with the ads switch on it opens the offer walls instead.
    hubtest::tapNode(game, startPanel()->pTujian.get());
    UIFreeJifenqiang* walls = hub()->pFreeJifenqiang;
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->getLocalZOrder(), 21);
    EXPECT_EQ(hub()->pEnemyTujianUI, nullptr) << "not the handbook while the walls are on";

    hubtest::tapNode(game, walls->m_free1.get());
    EXPECT_EQ(host.count("showDianleOffers"), 1);
    // Set as the wall opens, so that coming back from it does not bring up the notices page.
    EXPECT_TRUE(uc()->isSharing);
    hubtest::tapNode(game, walls->m_free2.get());
    hubtest::tapNode(game, walls->m_free3.get());
    EXPECT_EQ(host.count("showWPOffers"), 1);
    EXPECT_EQ(host.count("showEasouOffers"), 1);

    // A touch that ends on another button than it began on does nothing, and every button
    // is back at its resting tag.
    engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
    engine::Touch t;
    t.location = t.previous = t.start = ui::worldCentre(walls->m_free1.get());
    d->touchBegan(t);
    // 111 is the tag of a button held down. The resting tags are 1 and 2 for these two, and both
    // must return even though the touch ended elsewhere.
    EXPECT_EQ(walls->m_free1->getTag(), 111);
    t.location = ui::worldCentre(walls->m_free2.get());
    d->touchEnded(t);
    // One call each from the taps above, so the sum of 2 means this touch added none.
    EXPECT_EQ(host.count("showDianleOffers") + host.count("showWPOffers"), 2);
    EXPECT_EQ(walls->m_free1->getTag(), 1);
    EXPECT_EQ(walls->m_free2->getTag(), 2);

    hubtest::tapNode(game, walls->m_exit.get());
    // One request came from the hub's init and the second from leaving the walls, where new points
    // may have been earned.
    EXPECT_EQ(host.count("getDianleMoney"), 2);
    EXPECT_EQ(host.count("getWPMoney"), 2);
    EXPECT_EQ(hub()->pFreeJifenqiang, nullptr);

    // Points the host reports land on the profile and in the report.
    const int diamonds = uc()->Diamond;
    HostBridge::dianleCallBackByJava(20);
    HostBridge::dianleCallBackByJava(-1);
    HostBridge::wpCallBackByJava(5);
    // 20 and 5 are added and the -1 is ignored, so the balance rises by 25 and not 24.
    EXPECT_EQ(uc()->Diamond, diamonds + 25);
    const Json::Value offers = report("offers");
    EXPECT_EQ(offers["pointsCredited"], 25);
    EXPECT_EQ(offers["calls"]["showDianleOffers"], 1);
    EXPECT_EQ(offers["calls"]["getWPMoney"], 2);
}

TEST_F(HubOnline, TheDiamondShopsFreeOfferOpensTheWallsToo) {
    enterHub(false, true);
    answerHubInit();
    hub()->openDiamondShop(0);
    game.advance(0.5);
    ShopZuanshiUI* shop = hub()->pShopZuanshiUI;
    ASSERT_NE(shop, nullptr);
    // The button may be missing from the panel as well as hidden, so the pointer is tested before
    // its visibility.
    ASSERT_TRUE(shop->pGetFree && shop->pGetFree->isVisible());
    hubtest::tapNode(game, shop->pGetFree.get());
    EXPECT_NE(hub()->pFreeJifenqiang, nullptr);
}

}  // namespace
