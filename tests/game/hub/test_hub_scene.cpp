// The hub scene itself: its entry sequence with and without the later panels, the stamina
// countdown on the start panel, the tile-attack upgrade, the top bar's numbers, the free-draw
// badge and where its controls sit under the tutorial's windows.
#include <cmath>
#include <vector>

#include "HubFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "hub/TileYesUpNotify.h"
#include "online/LinkNewwork.h"

namespace {

using namespace hubtest;

class HubScene : public ::testing::Test {
  protected:
    void TearDown() override { PropsMenu::laterPanels = {}; }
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
    EXPECT_TRUE(uc->taskPanelShown) << "the sequence reached the daily task";
}

TEST_F(HubScene, EntryStepsStopAtAPanelThatExistsAndSkipOnesThatDoNot) {
    enterHub(game, {});
    std::vector<std::string> opened;
    auto opens = [&opened](const char* what, bool shown) {
        return [&opened, what, shown](PropsMenu&) {
            opened.push_back(what);
            return shown;
        };
    };
    struct Case {
        int teaching;
        bool newbie, stage, signIn;  // which later panels exist
        bool serverTime;             // the game server's clock is known
        std::vector<std::string> expected;
        bool reachedTask;
    };
    const Case cases[] = {
        {2, true, true, true, true, {"newbie"}, false},
        {2, false, true, true, true, {"signIn"}, false},
        {4, true, true, true, true, {"stage"}, false},
        {4, false, false, false, true, {}, true},
        {7, true, true, true, true, {"signIn"}, false},
        {7, true, true, true, false, {}, true},  // no calendar without the server's clock
        {7, true, true, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Teaching " << c.teaching);
        opened.clear();
        uc->Teaching = c.teaching;
        uc->taskPanelShown = false;
        uc->serverTime = c.serverTime ? 1772625600 : 0;
        uc->serverTimeValid = c.serverTime;
        PropsMenu::laterPanels = {};
        if (c.newbie) PropsMenu::laterPanels.newbiePack = opens("newbie", true);
        if (c.stage) PropsMenu::laterPanels.tutorialStage = opens("stage", true);
        if (c.signIn) PropsMenu::laterPanels.signIn = opens("signIn", true);
        hub()->meirirenwu();
        EXPECT_EQ(opened, c.expected);
        EXPECT_EQ(uc->taskPanelShown, c.reachedTask);
    }
}

TEST_F(HubScene, NoticesComeFirstWhenOnlineAndPending) {
    enterHub(game, {});
    bool noticed = false;
    PropsMenu::laterPanels.notices = [&noticed](PropsMenu&) { return noticed = true; };
    LinkNewwork::link()->switchOn = true;
    uc->noticePending = true;
    uc->taskPanelShown = false;
    hub()->goingGonggao();
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(uc->noticePending);
    EXPECT_FALSE(uc->taskPanelShown) << "the notices page goes on with the sequence when it closes";
}

TEST_F(HubScene, StartPanelButtonsLeadToTheirPanels) {
    enterHub(game, {});
    std::vector<std::string> opened;
    auto record = [&opened](const char* what) {
        return [&opened, what](PropsMenu&) { opened.push_back(what); };
    };
    HubPanels& later = PropsMenu::laterPanels;
    later.petShop = record("pet shop");
    later.handbook = record("handbook");
    later.freeDiamonds = record("free diamonds");
    later.luckyWheel = record("lucky wheel");
    later.staminaShop = record("stamina shop");
    StartMenuUI* start = startPanel();
    const std::pair<engine::Node*, const char*> buttons[] = {
        {start->pPetShop.get(), "pet shop"},
        {start->pTujian.get(), "handbook"},
        {start->pChoujiang.get(), "lucky wheel"},
        {start->pAddTili.get(), "stamina shop"},  // after its longer squash
    };
    for (auto [button, what] : buttons) {
        opened.clear();
        tapNode(game, button, 1.0);
        EXPECT_EQ(opened, std::vector<std::string>{what});
    }
    opened.clear();
    LinkNewwork::link()->adSwitch = true;
    tapNode(game, start->pTujian.get());
    EXPECT_EQ(opened, std::vector<std::string>{"free diamonds"})
        << "the offer walls take the handbook's place";

    tapNode(game, start->pSet.get());
    EXPECT_NE(hub()->pSetViewUI, nullptr);
}

TEST_F(HubScene, StartPanelCountsTheStaminaClockDown) {
    enterHub(game, {{"Life", 29}, {"tiliTime", 3}});
    const engine::LabelAtlas* countdown = startPanel()->stamina.countdown;
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->getString(), "00:03");
    game.advance(1.02);
    EXPECT_EQ(countdown->getString(), "00:02");
    EXPECT_EQ(saved(game, "tiliTime"), 3) << "a second that does not reach 0 saves nothing";
    game.advance(2.0);
    EXPECT_EQ(uc->Life, 30);
    EXPECT_EQ(saved(game, "Life"), 30);
    EXPECT_FALSE(countdown->isVisible()) << "full stamina shows no countdown";
    EXPECT_EQ(hubui::shownNumber(startPanel()->stamina.number), 30);
    game.advance(3.0);
    EXPECT_EQ(uc->Life, 30) << "nothing counts above the cap";
}

TEST_F(HubScene, PropsShopShowsTheClockWithoutCountingItTwice) {
    enterHub(game, {{"Life", 20}, {"tiliTime", 100}});
    openPropsShop(game);
    const int before = uc->tiliTime;
    game.advance(3.0);
    EXPECT_EQ(uc->tiliTime, before - 3) << "one count per second with both panels up";
    EXPECT_EQ(propsShop()->stamina.countdown->getString(),
              startPanel()->stamina.countdown->getString());
}

TEST_F(HubScene, ReturningFromTheBackgroundShowsTheStaminaEarnedAway) {
    enterHub(game, {{"Life", 20}, {"tiliTime", 100}});
    game.app->applicationDidEnterBackground();
    game.clock.advance(150);
    game.app->applicationWillEnterForeground();
    EXPECT_EQ(uc->Life, 21);
    EXPECT_EQ(hubui::shownNumber(startPanel()->stamina.number), 21);
}

TEST_F(HubScene, TileAttackUpgradeBuysOneLevel) {
    struct Case {
        int teaching, bullet, gold;
        bool opens;
        int bulletAfter, goldAfter;
    };
    const Case cases[] = {
        {7, 5, 1000, true, 6, 601},
        {3, 1, 300, true, 2, 100},    // the tutorial's tour buys its level
        {3, 2, 1000, true, 2, 1000},  // coming back to that tour buys nothing more
        {7, 5, 398, false, 5, 398},   // short of carrot coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Teaching " << c.teaching << " Bullet " << c.bullet);
        GameHarness g;
        enterHub(g, {{"Teaching", c.teaching}, {"Bullet", c.bullet}, {"GameGold", c.gold}});
        const int price = startPanel()->upgradePrice();
        EXPECT_EQ(hubui::shownNumber(startPanel()->priceLabel), price);
        tapNode(g, startPanel()->pUpButton.get(), 1.0);
        EXPECT_EQ(hub()->pTileUpYes != nullptr, c.opens);
        EXPECT_EQ(saved(g, "Bullet"), c.bulletAfter);
        EXPECT_EQ(saved(g, "GameGold"), c.goldAfter);
        EXPECT_EQ(hubui::shownNumber(hub()->pPropsMenuUI->carrots), c.goldAfter);
        EXPECT_EQ(hubui::shownNumber(startPanel()->bulletLabel), c.bulletAfter);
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
    EXPECT_EQ(hubui::shownNumber(bar->diamonds), 50);
    EXPECT_EQ(hubui::shownNumber(bar->level), 2);
    EXPECT_EQ(hubui::shownNumber(bar->expPercent), 50);
    uc->GameGold = 90;
    hub()->addLuoboNumber();
    EXPECT_EQ(hubui::shownNumber(bar->carrots), 30);
    game.frame();
    EXPECT_EQ(hubui::shownNumber(bar->carrots), 50);
    game.advance(0.5);
    EXPECT_EQ(hubui::shownNumber(bar->carrots), 90);
    uc->Diamond = 80;
    hub()->MinZuanshiNumber();  // counting down never goes up: the value shows at once
    EXPECT_EQ(hubui::shownNumber(bar->diamonds), 80);
}

TEST_F(HubScene, FreeDrawBadgeBlinksFromTheTenthRound) {
    enterHub(game, {{"round", 10}});
    StartMenuUI* start = startPanel();
    EXPECT_TRUE(start->pFreeBadge->isVisible());
    EXPECT_EQ(start->pFreeText->getString(), "赶快去免费抽奖吧！");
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
    const engine::Color3B settled = start->pFreeText->getColor();
    game.advance(0.3);
    EXPECT_FALSE(start->pFreeBadge->isVisible());
    EXPECT_EQ(start->pFreeText->getString(), "(剩余3/10次可免费抽奖)");
    EXPECT_TRUE(start->pFreeText->getColor() == settled) << "the blinking stopped";
}

// The tutorial's windows (x, y, w, h; lower-left corner (x - w / 2, y)) and the extra height
// they get on the tall screen.
struct Window {
    const char* what;
    int x, y, w, h, tallExtra;
};
bool framed(const Window& win, bool tall, const engine::Node* control) {
    const float left = static_cast<float>(win.x - win.w / 2);
    const float bottom = static_cast<float>(win.y + (tall ? win.tallExtra : 0));
    const engine::Rect r(left, bottom, static_cast<float>(win.w), static_cast<float>(win.h));
    // The window's middle presses the control, and the control sits in the window's middle.
    const engine::Vec2 c = hubui::worldCentre(control);
    return hubui::touches(control, {r.getMidX(), r.getMidY()}) &&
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
        engine::Director::getInstance()->setFrameSize(640, tall ? 1136 : 960);
        enterHub(game, {{"Teaching", 3}, {"GameGold", 500}});
        EXPECT_TRUE(framed(upgrade, tall, startPanel()->pUpButton.get())) << upgrade.what;
        EXPECT_TRUE(framed(petShop, tall, startPanel()->pPetShop.get())) << petShop.what;
        EXPECT_TRUE(framed(start, tall, startPanel()->pStart.get())) << start.what;
        tapNode(game, startPanel()->pUpButton.get());
        ASSERT_NE(hub()->pTileUpYes, nullptr);
        EXPECT_TRUE(framed(upgradeDone, tall, hub()->pTileUpYes->pExitView.get()))
            << upgradeDone.what;
        tapNode(game, hub()->pTileUpYes->pExitView.get());
        openPropsShop(game);
        EXPECT_TRUE(framed(brush, tall, propsShop()->pItem[7].get())) << brush.what;
        EXPECT_TRUE(framed(shopStart, tall, propsShop()->pStart.get())) << shopStart.what;
    }
}

}  // namespace
