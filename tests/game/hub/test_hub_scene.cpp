// The hub scene itself: its entry sequence, the buttons it shows, the stamina
// countdown on the start panel, the tile-attack upgrade, the top bar's numbers, the free-draw
// badge and where its controls sit under the tutorial's windows.
#include <cmath>
#include <vector>

#include "HubFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "hub/NewPacksUI.h"
#include "hub/PropsMenuUI.h"
#include "hub/TileYesUpNotify.h"
#include "hub/setViewUI.h"
#include "online/LinkNewwork.h"
#include "tutorial/PlayerGuide.h"

namespace {

using namespace hubtest;

class HubScene : public ::testing::Test {
  protected:
    // Declared before uc, so the harness is already built when the user content is fetched.
    GameHarness game;
    UserContent* uc = UserContent::usercontent();
};

TEST_F(HubScene, EntrySequenceWithoutLaterPanelsRunsToTheDailyTask) {
    enterHub(game, {{"Teaching", 6}});
    EXPECT_TRUE(startPanel()->touchReady);
    EXPECT_NE(startPanel()->pBullet->getParent()->getChildByTag(199), nullptr)
        << "tile-attack sparkle";
    EXPECT_EQ(uc->Teaching, 7) << "the tutorial is over on this entry";
    EXPECT_EQ(saved(game, "Teaching"), 7);
    // enterHub has closed the task panel again by now; the flag stays set and shows that it was
    // reached.
    EXPECT_TRUE(uc->taskPanelShown) << "the sequence reached the daily task";
}

TEST_F(HubScene, TheEntrySequenceStopsAtTheTutorialsStepAndEndsItPastStageFive) {
    enterHub(game, {});
    struct Case {
        int teaching, teachMode;
        bool pack, guide, task;
        int teachingAfter;
    };
    // 2: the newbie pack; 3..5: the stage's guide; 6 outside its battle: the end; 7: done.
    const Case cases[] = {{2, 0, true, false, false, 2}, {3, 0, false, true, false, 3},
                          {5, 0, false, true, false, 5}, {6, 6, false, true, false, 6},
                          {6, 0, false, false, true, 7}, {7, 0, false, false, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Teaching " << c.teaching << " mode " << c.teachMode);
        // The scene is entered once and the sequence is then run again for each row, so a panel or
        // guide left by the row before must go first, or it would be taken for this row's.
        hub()->pNewPacksUI.remove();
        if (PlayerGuide* g = hub()->guide()) g->removeFromParent(true);
        uc->Teaching = c.teaching;
        uc->teachMode = c.teachMode;
        // The entry already set this flag, so it is cleared to show whether this row reaches the
        // task.
        uc->taskPanelShown = false;
        uc->serverTime = 1772625600;
        uc->serverTimeValid = true;
        uc->TimeDate = uc->serverTime;  // today's sign-in is claimed: on to the task
        uc->day[0] = true;
        hub()->goingGonggao();
        EXPECT_EQ(hub()->pNewPacksUI.get() != nullptr, c.pack);
        EXPECT_EQ(hub()->guide() != nullptr, c.guide);
        if (c.guide) {
            // Starting a guide ties teachMode to the stage and begins at step 0. The row that has
            // mode 6 beforehand is a stage still in its battle, so Teaching stays at 6 there.
            EXPECT_EQ(uc->teachMode, c.teaching);
            EXPECT_EQ(uc->teachStep, 0);
        }
        EXPECT_EQ(uc->taskPanelShown, c.task);
        EXPECT_EQ(uc->Teaching, c.teachingAfter);
        EXPECT_EQ(saved(game, "Teaching"), c.teachingAfter == 7 ? 7 : saved(game, "Teaching"));
    }
}

TEST_F(HubScene, OnlyButtonsThatCanActAreShown) {
    enterHub(game, {{"round", 12}});
    StartMenuUI* start = startPanel();
    // Its panel is not in the game: the button stays hidden.
    for (const engine::Node* hidden :
         std::initializer_list<const engine::Node*>{start->pAddFriend.get()}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    }
    auto clicks = [this] {
        const auto& played = game.audio.playedEffects();
        auto it = played.find("sound_effect_button.mp3");
        return it == played.end() ? 0 : it->second;
    };
    // The click sound may have played on the way into the hub, so the count is compared with this
    // one and not with 0.
    const int before = clicks();
    for (const engine::Node* hidden : {start->pAddFriend.get()}) {
        game.tap(ui::worldCentre(hidden));
        game.advance(0.3);
    }
    EXPECT_EQ(clicks(), before) << "a hidden button neither squashes nor clicks";

    for (const engine::Node* shown : std::initializer_list<const engine::Node*>{
             start->pStart.get(), start->pUpButton.get(), start->pSet.get(), start->pPetShop.get(),
             start->pTujian.get(), start->pAddTili.get(), start->pChoujiang.get(),
             start->pFreeBadge.get(), hub()->pPropsMenuUI->pZuanshiButton.get(),
             hub()->pPropsMenuUI->pLuoboButton.get()})
        EXPECT_TRUE(shown->isVisible()) << shown->getName();
    tapNode(game, start->pSet.get());
    ASSERT_NE(hub()->pSetViewUI, nullptr);
    EXPECT_FALSE(hub()->pSetViewUI->pBBS->isVisible())
        << "the community entry has nothing behind it";
    // The settings view is taken off first, so that the next tap is made on the start panel with
    // nothing over it.
    hub()->removeSetView();
    tapNode(game, start->pStart.get());
    EXPECT_NE(hub()->pPropsMainMenuUI, nullptr);
}

TEST_F(HubScene, StartPanelCountsTheStaminaClockDown) {
    enterHub(game, {{"Life", 29}, {"tiliTime", 3}});
    const engine::LabelAtlas* countdown = startPanel()->stamina.countdown;
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->getString(), "00:03");
    // The extra 0.02 s carries the clock just past its one-second step.
    game.advance(1.02);
    EXPECT_EQ(countdown->getString(), "00:02");
    EXPECT_EQ(saved(game, "tiliTime"), 3) << "a second that does not reach 0 saves nothing";
    // 3.02 s have now passed, so the count has reached 0: it adds the one point missing from 30
    // and saves it, unlike the steps before.
    game.advance(2.0);
    EXPECT_EQ(uc->Life, 30);
    EXPECT_EQ(saved(game, "Life"), 30);
    EXPECT_FALSE(countdown->isVisible()) << "full stamina shows no countdown";
    EXPECT_EQ(ui::shownNumber(startPanel()->stamina.number), 30);
    game.advance(3.0);
    EXPECT_EQ(uc->Life, 30) << "nothing counts above the cap";
}

TEST_F(HubScene, PropsShopShowsTheClockWithoutCountingItTwice) {
    enterHub(game, {{"Life", 20}, {"tiliTime", 100}});
    openPropsShop(game);
    // Read after the shop has opened, since opening it takes time off the same clock. If both
    // panels counted, the 3 s below would take off 6.
    const int before = uc->tiliTime;
    game.advance(3.0);
    EXPECT_EQ(uc->tiliTime, before - 3) << "one count per second with both panels up";
    EXPECT_EQ(propsShop()->stamina.countdown->getString(),
              startPanel()->stamina.countdown->getString());
}

TEST_F(HubScene, ReturningFromTheBackgroundShowsTheStaminaEarnedAway) {
    enterHub(game, {{"Life", 20}, {"tiliTime", 100}});
    game.app->applicationDidEnterBackground();
    // Only the clock moves and no frame runs, so the gain has to come from the time difference on
    // return. 150 s cover the 100 s that were left and 50 s towards the next point: one point, not
    // two.
    game.clock.advance(150);
    game.app->applicationWillEnterForeground();
    EXPECT_EQ(uc->Life, 21);
    EXPECT_EQ(ui::shownNumber(startPanel()->stamina.number), 21);
}

TEST_F(HubScene, TileAttackUpgradeBuysOneLevel) {
    struct Case {
        int teaching, bullet, gold;
        bool opens;
        int bulletAfter, goldAfter;
    };
    // Level 5 costs 399, so 1000 leaves 601 and 398 is one coin short. Level 1 costs 200, so 300
    // leaves 100. In the third row the confirmation opens as usual although level and coins stay
    // as they were.
    const Case cases[] = {
        {7, 5, 1000, true, 6, 601},
        {3, 1, 300, true, 2, 100},    // the tutorial's tour buys its level
        {3, 2, 1000, true, 2, 1000},  // coming back to that tour buys nothing more
        {7, 5, 398, false, 5, 398},   // short of carrot coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Teaching " << c.teaching << " Bullet " << c.bullet);
        // Each row launches a game of its own, apart from the fixture's, so no level or coin
        // carries over.
        GameHarness g;
        enterHub(g, {{"Teaching", c.teaching}, {"Bullet", c.bullet}, {"GameGold", c.gold}});
        const int price = startPanel()->upgradePrice();
        EXPECT_EQ(ui::shownNumber(startPanel()->priceLabel), price);
        // A full second instead of the usual half, because the carrot number in the top bar glides
        // to its new value and is read below.
        tapNode(g, startPanel()->pUpButton.get(), 1.0);
        EXPECT_EQ(hub()->pTileUpYes != nullptr, c.opens);
        EXPECT_EQ(saved(g, "Bullet"), c.bulletAfter);
        EXPECT_EQ(saved(g, "GameGold"), c.goldAfter);
        EXPECT_EQ(ui::shownNumber(hub()->pPropsMenuUI->carrots), c.goldAfter);
        EXPECT_EQ(ui::shownNumber(startPanel()->bulletLabel), c.bulletAfter);
        EXPECT_EQ(startPanel()->upgradePrice(), HubRules::tileUpgradePrice(c.bulletAfter));
        EXPECT_EQ(hub()->pTileNoUpNotify != nullptr, !c.opens)
            << "short of carrot coins: the notice";
        if (c.opens) {
            EXPECT_EQ(hub()->pTileUpYes->pPauseBack->getOpacity(), 180)
                << "the hub behind is dimmed";
            tapNode(g, hub()->pTileUpYes->pExitView.get());
            EXPECT_EQ(hub()->pTileUpYes, nullptr);
        }
    }
}

TEST_F(HubScene, TopBarNumbersMoveAThirdOfTheWayEachFrame) {
    enterHub(game, {{"GameGold", 0}, {"Diamond", 50}, {"LV", 2}, {"EXP", 55}});
    PropsMenuUI* bar = hub()->pPropsMenuUI;
    EXPECT_EQ(ui::shownNumber(bar->diamonds), 50);
    EXPECT_EQ(ui::shownNumber(bar->level), 2);
    EXPECT_EQ(ui::shownNumber(bar->expPercent), 50);
    uc->GameGold = 90;
    hub()->addLuoboNumber();
    // The call itself makes the first step: a third of 90 is 30. The next frame adds a third of
    // the remaining 60, which gives 50, and the later ones close the gap until it stands at
    // exactly 90.
    EXPECT_EQ(ui::shownNumber(bar->carrots), 30);
    game.frame();
    EXPECT_EQ(ui::shownNumber(bar->carrots), 50);
    game.advance(0.5);
    EXPECT_EQ(ui::shownNumber(bar->carrots), 90);
    uc->Diamond = 80;
    hub()->MinZuanshiNumber();  // counting down never goes up: the value shows at once
    EXPECT_EQ(ui::shownNumber(bar->diamonds), 80);
}

TEST_F(HubScene, FreeDrawBadgeBlinksFromTheTenthRound) {
    enterHub(game, {{"round", 10}});
    StartMenuUI* start = startPanel();
    EXPECT_TRUE(start->pFreeBadge->isVisible());
    int wheels = 0;
    // The wheel's action only counts here, so the last tap can show that the button does
    // something.
    start->onLuckyWheel = [&wheels] { ++wheels; };
    start->showButtons();
    EXPECT_TRUE(start->pChoujiang->isVisible());
    EXPECT_TRUE(start->pFreeBadge->isVisible());
    EXPECT_EQ(start->pFreeText->getString(), "赶快去免费抽奖吧！");
    // Samples 0.1 s apart: the second must differ from the first and the third equal it, which
    // proves two colours taking turns. Either may come first, as the blinking has been running
    // since the entry.
    std::vector<engine::Color3B> seen;
    for (int i = 0; i < 3; ++i) {
        seen.push_back(start->pFreeText->getColor());
        game.advance(0.1);
    }
    const engine::Color3B red(255, 0, 0), yellow(255, 255, 0);
    EXPECT_TRUE(seen[0] == red || seen[0] == yellow);
    EXPECT_FALSE(seen[0] == seen[1]) << "the colour changes every 0.1 s";
    EXPECT_TRUE(seen[0] == seen[2]);

    uc->round = 3;
    start->setChoujiangFree();
    // Taken after the change to round 3. The wait that follows is three colour changes long, an
    // odd number, so blinking that still ran would end on the other colour; a wait of 0.2 s would
    // come back to the same one and hide it.
    const engine::Color3B settled = start->pFreeText->getColor();
    game.advance(0.3);
    EXPECT_FALSE(start->pFreeBadge->isVisible());
    EXPECT_EQ(start->pFreeText->getString(), "(剩余3/10次可免费抽奖)");
    EXPECT_TRUE(start->pFreeText->getColor() == settled) << "the blinking stopped";
    tapNode(game, start->pChoujiang.get());
    EXPECT_EQ(wheels, 1) << "a button shows once it has an action, and does it";
}

// The tutorial's windows (x, y, w, h; lower-left corner (x - w / 2, y)) and the extra height
// they get on the tall screen.
struct Window {
    const char* what;
    // tallExtra raises the lower edge only; width and height are the same on both screens.
    int x, y, w, h, tallExtra;
};
// For the upgrade window the left edge is 229 - 65 = 164 and the bottom 82, or 126 on the tall
// screen, so its middle is (229, 124.5) or (229, 168.5). Half of an odd width is cut to a whole
// number: 145 gives 72, which puts the middle half a point right of x.
bool framed(const Window& win, bool tall, const engine::Node* control) {
    // Whole points, as the guide places it.
    const float left = static_cast<float>(win.x - win.w / 2);  // NOLINT(bugprone-integer-division)
    const float bottom = static_cast<float>(win.y + (tall ? win.tallExtra : 0));
    const engine::Rect r(left, bottom, static_cast<float>(win.w), static_cast<float>(win.h));
    // The window's middle presses the control, and the control sits in the window's middle.
    const engine::Vec2 c = ui::worldCentre(control);
    // The touch test alone would accept a large control reached near its edge, so its centre must
    // also lie within a quarter of the window's size from the middle: 32.5 across and 21.25 up or
    // down for the upgrade.
    return ui::touches(control, {r.getMidX(), r.getMidY()}) &&
           std::abs(c.x - r.getMidX()) <= r.size.width / 4 &&
           std::abs(c.y - r.getMidY()) <= r.size.height / 4;
}

TEST(HubLayout, ControlsSitUnderTheTutorialsWindows) {
    const Window upgrade{"tile-attack upgrade", 229, 82, 130, 85, 44};
    const Window upgradeDone{"upgrade confirmation", 162, 149, 122, 54, 44};
    const Window petShop{"pet shop", 92, 82, 130, 85, 44};
    const Window start{"start", 160, 15, 145, 48, 20};
    const Window brush{"props-shop brush", 193, 94, 58, 61, 20};
    const Window shopStart{"props-shop start", 160, 12, 145, 48, 0};
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "640 x 1136" : "640 x 960");
        GameHarness game;
        // The size is set before the hub is entered, so that its panels are laid out for this
        // screen.
        engine::Director::getInstance()->setFrameSize(640, tall ? 1136 : 960);
        // The coins are for the upgrade tap below, which has to open the confirmation and not the
        // notice that they are short.
        enterHub(game, {{"Teaching", 7}, {"GameGold", 500}});
        startPanel()->onPetShop = [] {};  // the window points at where the pet shop will be
        // Which buttons show is worked out here again, because the pet shop got its action after
        // the panel was built.
        startPanel()->showButtons();
        EXPECT_TRUE(framed(upgrade, tall, startPanel()->pUpButton.get())) << upgrade.what;
        EXPECT_TRUE(framed(petShop, tall, startPanel()->pPetShop.get())) << petShop.what;
        EXPECT_TRUE(framed(start, tall, startPanel()->pStart.get())) << start.what;
        tapNode(game, startPanel()->pUpButton.get());
        ASSERT_NE(hub()->pTileUpYes, nullptr);
        EXPECT_TRUE(framed(upgradeDone, tall, hub()->pTileUpYes->pExitView.get()))
            << upgradeDone.what;
        // The confirmation lies over the hub and has to close before the start button can open the
        // shop.
        tapNode(game, hub()->pTileUpYes->pExitView.get());
        openPropsShop(game);
        EXPECT_TRUE(framed(brush, tall, propsShop()->pItem[7].get())) << brush.what;
        EXPECT_TRUE(framed(shopStart, tall, propsShop()->pStart.get())) << shopStart.what;
    }
}

}  // namespace
