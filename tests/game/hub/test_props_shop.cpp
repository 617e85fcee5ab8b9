// The props shop in the real hub: choosing, undoing, the start button's stamina rule and the
// trip to the battle with everything paid.
#include "HubFixture.h"
#include "data/StaminaTick.h"
#include "engine/Report.h"
#include "hub/TilibuzhuNotify.h"
#include "hub/UIPropsShopNotify.h"
#include "tutorial/PlayerGuide.h"
#include "ui/TishiNotify.h"

namespace {

using namespace hubtest;

// The kind is the same index that battleProps uses and that ends the PropsN column names.
engine::Node* item(int kind) { return propsShop()->pItem[static_cast<size_t>(kind)].get(); }

// Reads the number on the top bar and not uc->GameGold, so a bar that was not redrawn makes the
// test fail.
int shownCarrots() { return ui::shownNumber(hub()->pPropsMenuUI->carrots); }

// Goes through a whole round trip. The seeds make each payment visible: 32 stamina falls below the
// 30 where the countdown begins, and 2000 coins are exactly the price of one super bomb.
TEST(PropsShopFlow, FromTheStartSceneToABattleAndBackWithEverythingPaid) {
    GameHarness game;
    enterHub(game, {{"Life", 32},
                    {"GameGold", 2000},
                    {"Props0", 0},
                    {"round", 3},
                    {"TaskID", 2},
                    {"TaskNumber", 1},
                    {"TaskIDMaxNumber", 7}});
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(engine::reportSections().count("hub"));
    // The section is a function that returns a snapshot, so it has to be called again to see later
    // changes.
    Json::Value shown = engine::reportSections().at("hub")();
    EXPECT_EQ(shown["stamina"].asInt(), 32);
    EXPECT_EQ(shown["carrots"].asInt(), 2000);
    EXPECT_EQ(shown["countdown"].asString(), "") << "no countdown at 30 or more";

    openPropsShop(game);
    tapNode(game, item(0));
    EXPECT_EQ(uc->GameGold, 0);
    // Choosing takes one from the stock even when the stock is 0, and the coins pay for the
    // missing one. The -1 lives only in memory; the start stores 0.
    EXPECT_EQ(uc->Props0, -1);
    EXPECT_EQ(shownCarrots(), 0) << "the top bar counted down";
    EXPECT_EQ(saved(game, "GameGold"), 2000) << "nothing is saved before the start";

    // Noted before the tap, because the saved time must be that of the press and not that of the
    // battle's beginning, which comes more than a second later. The 50 ms allow for the time the
    // tap itself takes.
    const int64_t pressedAtMs = UserContent::currentTimeNow();
    game.tap(ui::worldCentre(propsShop()->pStart.get()));
    game.advance(1.0);
    EXPECT_EQ(game.sceneName(), "PropsMenu") << "the stamina icon is still flying";
    EXPECT_TRUE(uc->battleProps[0]) << "the battle takes the super bomb from the flag";
    game.advance(1.5);
    EXPECT_EQ(game.sceneName(), "GameLayer");
    EXPECT_FALSE(uc->hubShown);
    // The hub's section has to go with its scene, or a report made during the battle would ask a
    // hub that is no longer there.
    EXPECT_FALSE(engine::reportSections().count("hub"));

    // 32 - 5 = 27, the price of one battle.
    EXPECT_EQ(saved(game, "Life"), 27);
    EXPECT_EQ(saved(game, "tiliTime"), 719) << "from 32 the clock starts afresh";
    EXPECT_NEAR(static_cast<double>(saved(game, "Time")), static_cast<double>(pressedAtMs), 50.0);
    EXPECT_EQ(saved(game, "GameGold"), 0);
    EXPECT_EQ(saved(game, "Props0"), 0) << "a bought super bomb leaves the stock at 0";
    EXPECT_EQ(saved(game, "round"), 4);
    EXPECT_EQ(saved(game, "TaskNumber"), 2) << "today's task counts battles";

    // What the settlement stores shows on the next hub.
    uc->GameGold += 350;
    uc->setMyDate("GameGold", uc->GameGold);
    uc->EXP = 55;
    uc->LV = 2;
    // A new hub is built here, so the values below come from the user data and not from labels
    // left over from the first one.
    engine::Director::getInstance()->replaceScene(PropsMenu::scene());
    game.advance(0.5);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    Json::Value back = engine::reportSections().at("hub")();
    EXPECT_EQ(back["carrots"].asInt(), 350);
    EXPECT_EQ(back["stamina"].asInt(), 27);
    // 27 is below 30, so a countdown is shown. It is compared through the same formatter because
    // the seconds keep running.
    EXPECT_EQ(back["countdown"].asString(), StaminaTick::countdownText(uc->tiliTime));
    EXPECT_EQ(back["expPercent"].asInt(), 50);
    EXPECT_TRUE(uc->hubShown);
}

// Covers both ways of paying: the super bomb costs 2000 coins because none is owned, while Props1
// comes out of the stock, 2 to 1, and costs no coins. Closing has to undo each in its own way.
TEST(PropsShopFlow, ClosingGivesBackEverythingChosen) {
    GameHarness game;
    enterHub(game, {{"GameGold", 5000}, {"Props1", 2}});
    UserContent* uc = UserContent::usercontent();
    openPropsShop(game);
    EXPECT_EQ(propsShop()->pPauseBack->getOpacity(), 180) << "the hub behind is dimmed";
    tapNode(game, item(0));
    tapNode(game, item(1));
    ASSERT_EQ(uc->GameGold, 3000);
    ASSERT_EQ(uc->Props1, 1);
    tapNode(game, propsShop()->pExitView.get());
    EXPECT_EQ(propsShop(), nullptr);
    EXPECT_EQ(uc->GameGold, 5000);
    EXPECT_EQ(uc->Props0, 0);
    EXPECT_EQ(uc->Props1, 2);
    for (bool chosen : uc->battleProps) EXPECT_FALSE(chosen);
    EXPECT_EQ(shownCarrots(), 5000);
    // Choices are not saved before the start, so the save must still hold the amount it began
    // with.
    EXPECT_EQ(saved(game, "GameGold"), 5000);
}

TEST(PropsShopFlow, ElementPowerWithNoneOwnedPointsToTheLuckyWheel) {
    GameHarness game;
    enterHub(game, {{"GameGold", 1000}, {"Props6", 0}});
    UserContent* uc = UserContent::usercontent();
    openPropsShop(game);
    // The shield is bought first, 1000 - 300 = 700, so that there is something to give back later.
    tapNode(game, item(3));
    ASSERT_EQ(uc->GameGold, 700);
    tapNode(game, item(6));
    ASSERT_NE(hub()->pShopNotifyView, nullptr);
    EXPECT_EQ(hub()->pShopNotifyView->pSetBack->getOpacity(), 180);
    EXPECT_FALSE(uc->battleProps[6]);
    EXPECT_EQ(uc->GameGold, 700) << "element power is never bought";
    UIPropsShopNotify* notice = hub()->pShopNotifyView;
    EXPECT_TRUE(notice->pPrtOpenButton->isVisible()) << "the way to the wheel";
    int wheels = 0;
    // A counter takes the place of the real way to the wheel, so the notice is tested alone. It is
    // captured by reference and must outlive the notice, which the tap below closes.
    notice->toLuckyWheel = [&wheels] { ++wheels; };
    notice->initView();
    tapNode(game, notice->pPrtOpenButton.get());
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(hub()->pShopNotifyView, nullptr);
    // The refund, 700 + 300, happens although the callback only counts, so giving the choices back
    // is not the callback's job.
    EXPECT_EQ(uc->GameGold, 1000) << "going to the wheel gives the shield back";
    EXPECT_FALSE(uc->battleProps[3]);
}

TEST(PropsShopFlow, StaminaDecidesWhetherTheStartButtonStartsTheBattle) {
    struct Case {
        int teaching, life;
        bool starts;
        int lifeAfter;
    };
    // 4 and 5 stand on either side of the price outside the tutorial, where 5 - 5 leaves 0. In the
    // tutorial even 2 is enough and nothing is taken.
    const Case cases[] = {
        {7, 4, false, 4},  // five are needed
        {7, 5, true, 0},
        {5, 2, true, 2},  // the tutorial's battles are free
        {5, 40, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Teaching " << c.teaching << " Life " << c.life);
        GameHarness game;
        enterHub(game,
                 {{"Teaching", c.teaching}, {"Life", c.life}, {"tiliTime", 600}, {"round", 0}});
        // The stage's guide would lead elsewhere first; the shop's own rule is under test, with
        // a pet in the team.
        if (PlayerGuide* g = hub()->guide()) g->removeFromParent(true);
        UserContent* uc = UserContent::usercontent();
        uc->teachMode = 0;
        ASSERT_FALSE(uc->petList.empty());
        // A new save has nobody in the team, and an empty team stops the start by itself. With a
        // pet in the first place only the stamina can decide.
        uc->petList.front()->isShow = true;
        uc->Prt0ID = uc->petList.front()->id;
        openPropsShop(game);
        game.tap(ui::worldCentre(propsShop()->pStart.get()));
        // As long as the flight of the stamina icon and the change of scene took in the round trip
        // above.
        game.advance(2.5);
        EXPECT_EQ(game.sceneName(), c.starts ? "GameLayer" : "PropsMenu");
        EXPECT_EQ(saved(game, "Life"), c.lifeAfter);
        EXPECT_EQ(saved(game, "round"), c.starts ? 1 : 0);
        if (!c.starts) {
            ASSERT_NE(hub()->pTilibuzhuNotify, nullptr) << "the not-enough-stamina panel";
            EXPECT_EQ(hub()->pTilibuzhuNotify->pPauseBack->getOpacity(), 180);
            tapNode(game, hub()->pTilibuzhuNotify->pExitView.get());
            EXPECT_EQ(hub()->pTilibuzhuNotify, nullptr);
            // If the flag stayed set after a refused start, the player could not try again without
            // reopening the shop.
            EXPECT_FALSE(propsShop()->startPressed) << "the start button can be pressed again";
        }
    }
}

// Stamina is plentiful here, 30 where 5 are needed, so only the empty team can be what stops the
// battle.
TEST(PropsShopFlow, AnEmptyTeamStartsNoBattleTakesNothingAndSaysWhy) {
    GameHarness game;
    enterHub(game, {{"Life", 30}, {"round", 0}, {"Props7", 2}, {"GameGold", 1000}});
    UserContent* uc = UserContent::usercontent();
    uc->teachMode = 0;  // a battle of the hub, not the tutorial's
    // Guards the precondition: if new saves ever came with a team, this would fail here and not as
    // a puzzling scene change below.
    ASSERT_TRUE(HubRules::teamIsEmpty(uc->Prt0ID, uc->Prt1ID, uc->Prt2ID)) << "a new save";
    openPropsShop(game);
    tapNode(game, item(7));
    ASSERT_TRUE(uc->battleProps[7]);
    game.tap(ui::worldCentre(propsShop()->pStart.get()));
    // Longer than the 2.5 s in which a successful start reaches the battle, so a late change of
    // scene would be caught.
    game.advance(3.0);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    ASSERT_NE(hub()->pTishiNotify, nullptr) << "the player is told";
    // The text says that there are no pets in the team yet.
    EXPECT_EQ(hub()->pTishiNotify->pTitleText->getString(), "队伍里还没有宠物！");
    EXPECT_FALSE(propsShop()->startPressed);
    // The same values the save was seeded with, so any difference means that the refused start
    // took something.
    const std::pair<const char*, int> unspent[] = {
        {"Life", 30}, {"round", 0}, {"Props7", 2}, {"GameGold", 1000}};
    for (auto [column, value] : unspent)
        EXPECT_EQ(saved(game, column), value) << column << " was spent";
    tapNode(game, hub()->pTishiNotify->pExitView.get());
    EXPECT_EQ(hub()->pTishiNotify, nullptr);
    EXPECT_NE(propsShop(), nullptr) << "the shop stays, the choice still made";
}

TEST(PropsShopFlow, TheTutorialAlwaysHasABrush) {
    GameHarness game;
    enterHub(game, {{"Teaching", 5}, {"Props7", 0}});
    openPropsShop(game);
    EXPECT_EQ(UserContent::usercontent()->Props7, 1);
    // Unlike a choice, the brush given when the shop opens is saved at once.
    EXPECT_EQ(saved(game, "Props7"), 1);
    tapNode(game, item(7));
    EXPECT_TRUE(UserContent::usercontent()->battleProps[7]);
}

}  // namespace
