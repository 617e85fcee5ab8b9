// Friend fusion in the running hub and into the battle: where the start button leads, the
// rows, choosing with the prices taken and given back, the day's free friends, and a fused
// battle with its stronger pets, its animation, the used-up free slot and the score sync.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "data/SettingKeys.h"
#include "engine/JsonText.h"
#include "friends/FriendList.h"
#include "friends/UIhaoyouTiao.h"
#include "fusion/HetiView.h"
#include "fusion/UIHetiTiao.h"
#include "hub/ShopLuoboUI.h"
#include "hub/ShopZuanshiUI.h"
#include "online/HetiActionLayer.h"
#include "online/LinkNewwork.h"
#include "signin/MenuQiandao.h"

namespace {

using hubtest::hub;
using hubtest::propsShop;
using hubtest::startPanel;
using hubtest::tapNode;

// Takes friend fusion from the start button of the hub into a running battle and checks prices,
// free friends and the pets' strength. The fixture answers the init requests with a chosen friend
// list and presets the balances and, if wanted, the day's draw; openFusion then opens the panel
// and tapRow chooses or drops a friend. The choice is kept in UserContent, from which the battle
// takes its bonuses, so the panel has to come before the battle preparation. The last test skips
// the hub and sets those fields by hand to compare the pets' values.
constexpr int64_t kNowMs = GameHarness::kDefaultEpoch * 1000;

// htTime is the moment of the last fusion in milliseconds. Cid's lies one second before the start
// of the test and makes him pay diamonds, while the default of -1 stands for no fusion today.
struct Friend {
    int uid;
    const char* name;
    int score;
    int64_t htTime = -1;
};

// Only uid, name, score and fusion time differ between the entries; all of them play g01 and share
// one gift state, so nothing else can influence a row.
std::string initReply(const std::vector<Friend>& friends) {
    Json::Value r;
    r["switch"] = "1";
    for (const Friend& f : friends) {
        Json::Value e;
        e["uid"] = f.uid;
        e["username"] = f.name;
        e["headimg"] = "3";
        e["sex"] = "f";
        e["scroe"] = f.score;
        // Milliseconds since the epoch do not fit in 32 bits, so the value is stored as the 64-bit
        // type of jsoncpp.
        e["ht_time"] = Json::Int64(f.htTime);
        e["tl_time"] = 0;
        e["tl_status"] = "1";
        e["usergame"] = "g01";
        r["fsort"].append(e);
    }
    r["fr_apply_num"] = 0;
    r["msg_num"] = 0;
    r["user"]["uid"] = 7;
    r["user"]["username"] = "me";
    r["user"]["yaoqing"] = "4321";
    r["user"]["sex"] = "m";
    r["user"]["headimg"] = "5";
    r["user"]["passwd"] = "x";
    r["ug"]["id"] = 70;
    r["ug"]["newbag"] = 2;
    r["ug"]["json"] = "";
    return engine::compactJson(r);
}

// Ann (level 8) pays carrot coins, Bob (level 0) is today's free friend, Cid was fused today
// and pays diamonds, Dan (level 0) pays carrot coins; the player is in the list too.
const std::vector<Friend> kFriends = {{8, "ann", 2400000},
                                      {7, "me", 500},
                                      {9, "bob", 250000},
                                      {6, "cid", 900000, kNowMs - 1000},
                                      {5, "dan", 100}};

// Keeps the init reply as a member because the client asks for it both after launch and on
// entering the hub, and each request has to get the same list.
class FusionHub : public ::testing::Test {
  protected:
    void SetUp() override { LinkNewwork::link()->reset(); }

    /// The hub online with `friends`, carrot coins and diamonds as given, and (when `drawn`)
    /// today's draw already made with Bob free.
    void enter(const std::vector<Friend>& friends, int carrots, int diamonds, bool drawn = true) {
        game.setServer("game.test");
        if (drawn) {
            // A stamp one second old makes the draw count as today's, so opening the panel keeps
            // uid 9, Bob, in the first free slot instead of drawing at random.
            game.settings.setString(settingkeys::Random_LastTime, std::to_string(kNowMs - 1000));
            game.settings.setInt(settingkeys::FreeFriend1, 9);
        }
        reply = initReply(friends);
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        UserContent* uc = UserContent::usercontent();
        // The save is written before launch, so the game starts with the tutorial over and with
        // these balances.
        uc->setMyDate("Teaching", 7);
        uc->setMyDate("GameGold", carrots);
        uc->setMyDate("Diamond", diamonds);
        uc->setMyDateL("Time", UserContent::currentTimeNow());
        game.launch();
        answer();
        game.advance(0.3);
        game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
        game.advance(0.6);
        ASSERT_EQ(game.sceneName(), "PropsMenu");
        answer();
        // The calendar and the message panel may open on arrival; they are removed so that the
        // taps of the test reach the start panel.
        hub()->pMenuQiandao.remove();
        hub()->pTaskViewUI.remove();
        game.advance(0.1);
        // Shows that the reply was taken. Offline, the start button would skip the fusion panel
        // and the tests would fail for the wrong reason.
        ASSERT_TRUE(LinkNewwork::link()->switchOn);
    }
    // Repeats until no init is waiting, since another one may be sent while the clock advances
    // after an answer.
    void answer() {
        while (game.http.answer("0", true, reply)) game.advance(0.05);
    }
    // Returns null when the start button led somewhere else, so callers can check where it went.
    HetiView* openFusion() {
        tapNode(game, startPanel()->pStart.get());
        return hub()->pHetiView.get();
    }
    UIHetiTiao* row(int i) {
        UIHetiTiao* r = hub()->pHetiView->rowAt(i);
        EXPECT_NE(r, nullptr) << "row " << i;
        return r;
    }
    // A tap on a row is a toggle: it chooses the friend, and a second tap on the same row drops
    // the choice.
    void tapRow(int i) {
        UIHetiTiao* r = row(i);
        ASSERT_NE(r, nullptr);
        game.tap(ui::worldCentre(r->pBack.get()));
        game.advance(0.1);
    }
    std::string lastUrl(const std::string& tag) const {
        std::string url;
        for (const auto& r : game.http.requests)
            if (r.tag == tag) url = r.url;
        return url;
    }

    GameHarness game;
    std::string reply;
};

TEST_F(FusionHub, OnlineTheStartButtonOffersFusionAndDropsTheLastChoice) {
    enter(kFriends, 1000, 50);
    UserContent* uc = UserContent::usercontent();
    // Stands for a choice left over from an earlier battle; opening the panel has to clear it.
    uc->fusionOn = true;
    HetiView* view = openFusion();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(uc->fusionOn);
    EXPECT_EQ(propsShop(), nullptr);
    EXPECT_EQ(view->getLocalZOrder(), 5);
    // The balances on opening are remembered because leaving the panel restores them.
    EXPECT_EQ(view->openingCarrots, 1000);
    EXPECT_EQ(view->openingDiamonds, 50);
    EXPECT_NE(view->pShopStart->getActionByTag(82), nullptr) << "the start button pulses";
    ASSERT_NE(view->table(), nullptr);
    // The list has four friends once the player is left out, and the table fills up to six rows.
    EXPECT_EQ(view->numberOfCellsInTableView(view->table()), 6) << "at least six rows";
    // The list without the player, in list order.
    ASSERT_EQ(uc->fusionList.size(), 4u);
    // Bob is third in the reply but second here, because the player in front of him was left out.
    EXPECT_EQ(uc->fusionList[1].name, "bob");
}

TEST(FusionOffline, TheStartButtonOpensThePreparationDirectly) {
    LinkNewwork::link()->reset();
    // Uses a harness of its own without a server, as the fixture's enter always sets one.
    GameHarness offline;
    hubtest::enterHub(offline, {});
    tapNode(offline, startPanel()->pStart.get());
    EXPECT_EQ(hub()->pHetiView.get(), nullptr);
    EXPECT_NE(propsShop(), nullptr);
}

TEST_F(FusionHub, WithoutFriendsThePanelHasItsOwnLayoutAndNoTable) {
    // The only entry is the player, who is left out, so the fusion list is empty although the
    // reply was not.
    enter({{7, "me", 500}}, 100, 0);
    HetiView* view = openFusion();
    ASSERT_NE(view, nullptr);
    // The two spaces are part of the file name and have to match exactly.
    EXPECT_EQ(hub()->pHetiView.setup.file, "UIhaoyouheti  wuhaoyou.ccbi");
    EXPECT_EQ(view->table(), nullptr);
    EXPECT_TRUE(UserContent::usercontent()->fusionList.empty());

    // The start panel's list lies under the panel: its WeChat row is out of reach.
    ASSERT_NE(startPanel()->friendList, nullptr);
    UIhaoyouTiao* actionRow = startPanel()->friendList->rowAt(0);
    ASSERT_NE(actionRow, nullptr);
    ASSERT_TRUE(actionRow->addfriend && actionRow->addfriend->isVisible());
    // The tap lands where the action row is drawn, but the fusion panel lies above it and has to
    // keep the touch.
    tapNode(game, actionRow->addfriend.get(), 0.3);
    EXPECT_FALSE(UserContent::usercontent()->isSharing) << "no WeChat message through the panel";
}

TEST_F(FusionHub, RowsShowWhatEachFriendAddsAndCosts) {
    enter(kFriends, 1000, 50);
    openFusion();
    struct Case {
        int row;
        const char* life;
        const char* atk;
        bool free, carrots, diamonds;
        int price;
    };
    // A friend adds 10% attack and 3% life at level 0, and each level adds 10% and 2% more. Ann at
    // level 8 gives 10 + 80 = 90% and 3 + 16 = 19%; Cid's 40% and 9% are those of level 3.
    const Case cases[] = {{0, "19%", "90%", false, true, false, 330},
                          {1, "3%", "10%", true, false, false, 0},
                          {2, "9%", "40%", false, false, true, 10},
                          {3, "3%", "10%", false, true, false, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        UIHetiTiao* r = row(c.row);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->pAddedLifeValue->getString(), c.life);
        EXPECT_EQ(r->pAddedATKValue->getString(), c.atk);
        EXPECT_EQ(r->pMianfei->isVisible(), c.free);
        EXPECT_EQ(r->pGreenBack->isVisible(), c.free);
        EXPECT_EQ(r->pYellowBack->isVisible(), !c.free);
        EXPECT_EQ(r->pLuobo->isVisible(), c.carrots);
        EXPECT_EQ(r->pZuanshi->isVisible(), c.diamonds);
        if (!c.free) {
            EXPECT_EQ(ui::shownNumber(r->priceLabel), c.price);
        }
    }
    ASSERT_NE(row(4), nullptr);
    EXPECT_FALSE(row(4)->pFName->isVisible()) << "a row past the list stays empty";
    // Each entry is uid^score, joined with |. They stand in the order of the uids, 5, 6, 8, 9, and
    // not in the order of the list.
    EXPECT_EQ(game.settings.getString(settingkeys::FriendInfo), "5^100|6^900000|8^2400000|9^250000")
        << "the list's scores, written back once the last row is built";
}

TEST_F(FusionHub, AKeptHigherBestScoreRaisesTheOfferAndALowerOneIsRaised) {
    // Written before enter so the game finds it as an earlier save. The last part has no ^ and
    // must be skipped without harming the entries before it.
    game.settings.setString(settingkeys::FriendInfo, "5^2400000|8^10|garbage");
    enter(kFriends, 1000, 50);
    openFusion();
    ASSERT_NE(row(3), nullptr);
    // Dan's list score of 100 would give 10%; the kept 2400000, the same score as Ann's, gives the
    // 90% of level 8.
    EXPECT_EQ(row(3)->pAddedATKValue->getString(), "90%") << "dan's kept score is higher";
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->friendBestScores[8], "2400000") << "ann's list score is higher";
    hub()->pHetiView->exitView();
    // The higher score of each friend is written back, Bob and Cid are added, and the unreadable
    // part is gone.
    EXPECT_EQ(game.settings.getString(settingkeys::FriendInfo),
              "5^2400000|6^900000|8^2400000|9^250000");
}

TEST_F(FusionHub, PricesAreTakenAndGivenBackAndExitRestoresBothBalances) {
    enter(kFriends, 1000, 50);
    HetiView* view = openFusion();
    UserContent* uc = UserContent::usercontent();
    tapRow(2);  // cid, diamonds
    EXPECT_EQ(uc->Diamond, 40);
    EXPECT_EQ(view->selectedFusionRow, 2);
    EXPECT_TRUE(row(2)->pSelectedBack->isVisible());
    EXPECT_EQ(uc->fusionFriendUid, 6);
    // Changing the choice pays back the old price before taking the new one: diamonds go from 40
    // to 50 and carrot coins from 1000 to 1000 - 330 = 670.
    tapRow(0);  // ann, carrots: the diamonds come back
    EXPECT_EQ((std::pair{uc->GameGold, uc->Diamond}), (std::pair{670, 50}));
    EXPECT_FALSE(row(2)->pSelectedBack->isVisible());
    EXPECT_EQ(uc->fusionFriendName, "ann");
    tapRow(0);  // dropped
    EXPECT_EQ(uc->GameGold, 1000);
    EXPECT_EQ(uc->fusionFriendUid, 0);
    EXPECT_EQ(view->selectedFusionRow, -1);
    tapRow(3);
    EXPECT_EQ(uc->GameGold, 910);
    // Dan is still chosen and 90 coins are still taken; leaving must return them and keep the
    // fusion off.
    tapNode(game, view->pExitView.get());
    EXPECT_EQ((std::pair{uc->GameGold, uc->Diamond}), (std::pair{1000, 50}));
    EXPECT_FALSE(uc->fusionOn);
    game.advance(0.5);
    EXPECT_EQ(hub()->pHetiView.get(), nullptr);
}

TEST_F(FusionHub, TooFewCoinsOrDiamondsOpenTheShopInstead) {
    enter(kFriends, 100, 5);
    openFusion();
    UserContent* uc = UserContent::usercontent();
    tapRow(0);  // 330 carrot coins
    EXPECT_NE(hub()->pShopLuoboUI.get(), nullptr);
    // The shop opens instead of a sale, so no friend may be chosen and no balance may change.
    EXPECT_EQ(uc->fusionFriendUid, 0);
    EXPECT_EQ(uc->GameGold, 100);
    // The shop is removed so that the next tap reaches the fusion rows again.
    hub()->pShopLuoboUI.remove();
    tapRow(2);  // 10 diamonds
    EXPECT_NE(hub()->pShopZuanshiUI.get(), nullptr);
    EXPECT_EQ(uc->Diamond, 5);
}

TEST_F(FusionHub, TheDayKeepsItsFreeFriendsAndTheNextDayDrawsAgain) {
    // Five candidates and yesterday's free friends, who are no candidates any more.
    game.settings.setInt(settingkeys::FreeFriend1, 555);
    game.settings.setInt(settingkeys::FreeFriend2, 556);
    game.settings.setInt(settingkeys::FreeFriend3, 557);
    std::vector<Friend> friends = {{8, "ann", 10}, {9, "bob", 20}, {6, "cid", 30},
                                   {5, "dan", 40}, {4, "eve", 50}, {7, "me", 60}};
    // With no draw stored for today, the first opening of the panel has to make one.
    enter(friends, 1000, 50, false);
    // Reads the saved slots rather than the copy in memory, since the saved ones are what later
    // openings rely on.
    auto freeNow = [this] {
        return std::array<int, 3>{game.settings.getInt(settingkeys::FreeFriend1),
                                  game.settings.getInt(settingkeys::FreeFriend2),
                                  game.settings.getInt(settingkeys::FreeFriend3)};
    };
    auto freeRows = [] {
        int n = 0;
        for (const auto& e : UserContent::usercontent()->fusionList) n += e.kind == 0;
        return n;
    };
    const int64_t before = UserContent::currentTimeNow();
    HetiView* view = openFusion();
    ASSERT_NE(view, nullptr);
    const std::array<int, 3> first = freeNow();
    const int64_t drawnAt = std::stoll(game.settings.getString(settingkeys::Random_LastTime));
    EXPECT_GE(drawnAt, before);
    EXPECT_LE(drawnAt, UserContent::currentTimeNow());
    // A slot may stay empty as 0; otherwise it must hold a candidate, which excludes the player's
    // 7 and the three old uids.
    for (int uid : first) EXPECT_TRUE(uid == 0 || (uid >= 4 && uid <= 9 && uid != 7)) << uid;
    const int drawnFree = freeRows();
    // Each filled slot must make exactly one row free: slots of 8, 0 and 4 would mean two free
    // rows. A friend drawn twice would break the sum.
    EXPECT_EQ(drawnFree, 3 - static_cast<int>(std::count(first.begin(), first.end(), 0)));
    view->exitView();
    game.advance(0.5);

    const std::string stamp = game.settings.getString(settingkeys::Random_LastTime);
    // After 23 hours the slots, the stamp and the free rows must all be unchanged. The further
    // hour below completes 24, and the stamp then has to change.
    game.clock.advance(23 * 3600);
    openFusion();
    EXPECT_EQ(freeNow(), first) << "within the day the free friends stay";
    EXPECT_EQ(game.settings.getString(settingkeys::Random_LastTime), stamp);
    EXPECT_EQ(freeRows(), drawnFree);
    hub()->pHetiView->exitView();
    game.advance(0.5);

    // The next day's draw starts from empty slots.
    game.settings.setInt(settingkeys::FreeFriend1, 555);
    game.clock.advance(3600);
    openFusion();
    EXPECT_NE(game.settings.getString(settingkeys::Random_LastTime), stamp);
    for (int uid : freeNow()) EXPECT_NE(uid, 555);
}

TEST_F(FusionHub, AFusedBattleUsesTheFreeSlotFightsStrongerAndCreditsTheFriend) {
    enter(kFriends, 1000, 50);
    UserContent* uc = UserContent::usercontent();
    ASSERT_FALSE(uc->petList.empty());
    // Puts one owned pet into the team, so the battle has a single pet whose values can be
    // compared.
    uc->petList.front()->isShow = true;
    uc->Prt0ID = uc->petList.front()->id;
    // Kept from before the fusion, as the battle's values are checked against these.
    const int baseAttack = uc->petList.front()->attack, baseHp = uc->petList.front()->hp;
    HetiView* view = openFusion();
    tapRow(1);  // bob, free
    tapNode(game, view->pShopStart.get());
    EXPECT_TRUE(uc->fusionOn);
    EXPECT_EQ(uc->fusionFriendUid, 9);
    // Bob's 250000 points are level 0, so he adds the smallest bonus, 10% attack and 3% life.
    // Price kind 0 marks him as free.
    EXPECT_EQ(uc->fusionLevel, 0);
    EXPECT_EQ(uc->fusionExp, 6);
    EXPECT_EQ(uc->fusionAtkBonus, 10);
    EXPECT_EQ(uc->fusionLifeBonus, 3);
    EXPECT_EQ(uc->fusionPriceKind, 0);
    ASSERT_NE(propsShop(), nullptr) << "the battle preparation follows";
    tapNode(game, propsShop()->pStart.get(), 2.5);
    ASSERT_EQ(game.sceneName(), "GameLayer");
    // Starting the battle uses up the slot that held uid 9, both in the settings and in memory.
    EXPECT_EQ(game.settings.getInt(settingkeys::FreeFriend1), 0) << "the free fusion is used up";
    EXPECT_EQ(uc->freeFriends[0], 0);

    GameLayer* layer = GameLayer::GameLayerInstance;
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->fusedBattle);
    auto* heti = dynamic_cast<HetiActionLayer*>(layer->skills().hetiAction());
    ASSERT_NE(heti, nullptr);
    EXPECT_EQ(heti->pFriendName->getString(), "bob");
    EXPECT_EQ(heti->getContentSize(), engine::Director::getInstance()->getWinSize())
        << "the animation spans the screen, so its content stands in the middle";
    // With one pet only the middle of the three places is used; the empty ones are pushed back to
    // -128.
    EXPECT_EQ(heti->prePet[1]->getLocalZOrder() >= 0, true) << "one pet takes the middle slot";
    EXPECT_EQ(heti->prePet[0]->getLocalZOrder(), -128);
    EXPECT_EQ(heti->afterPet[2]->getLocalZOrder(), -128);
    ASSERT_EQ(layer->fight().pets().size(), 1u);
    const GamePet& pet = *layer->fight().pets().front();
    // The product is cut to a whole number, not rounded: an attack of 15 would become 16.5 and
    // then 16.
    EXPECT_EQ(pet.attack, static_cast<int>(baseAttack * 1.1));
    EXPECT_EQ(pet.maxHp, static_cast<int>(baseHp * 1.03));

    game.advance(5.3);
    layer->setShowView();
    const std::string sync = lastUrl("1");
    // The score request names the fused friend and the experience credited to him, 9 and 6.
    EXPECT_NE(sync.find("&fid=9&exp=6"), std::string::npos) << sync;
}

TEST(FusionBattle, PetsHitHarderByTheLevelsFactorOnlyOutsideTheTutorial) {
    struct Case {
        int teaching, level;
        bool fused;
    };
    // Two levels show that the factor grows with the level; the third case has the highest level
    // but an unfinished tutorial and must leave the pet unchanged.
    for (const Case c : {Case{7, 8, true}, Case{7, 3, true}, Case{6, 8, false}}) {
        // Makes a number that tells the cases apart in a failure message: 78, 73 and 68.
        SCOPED_TRACE(c.teaching * 10 + c.level);
        GameHarness game;
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        UserContent* uc = UserContent::usercontent();
        uc->setMyDate("Teaching", c.teaching);
        uc->resetProfile();
        GameLayer::requestDevBattle();
        game.launch();
        // The dev start has loaded the save; one owned pet in the team.
        uc->petList.front()->isShow = true;
        uc->Prt0ID = uc->petList.front()->id;
        uc->fusionOn = true;
        uc->fusionLevel = c.level;
        const Enemy& record = *uc->petList.front();
        // The battle from launch was built before the pet and the fusion were set, so a new scene
        // is made that picks them up.
        engine::Director::getInstance()->replaceScene(GameLayer::scene());
        game.frame();
        GameLayer* layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->fusedBattle, c.fused);
        ASSERT_EQ(layer->fight().pets().size(), 1u);
        const GamePet& pet = *layer->fight().pets().front();
        // Level 8 gives 1.1 + 0.8 = 1.9 and 1.03 + 0.16 = 1.19, the 90% and 19% that the fusion
        // rows show for such a friend.
        const double atk = c.fused ? 1.1 + 0.1 * c.level : 1.0;
        const double hp = c.fused ? 1.03 + 0.02 * c.level : 1.0;
        EXPECT_EQ(pet.attack, static_cast<int>(record.attack * atk));
        EXPECT_EQ(pet.maxHp, static_cast<int>(record.hp * hp));
        // Cleared so that the choice does not carry over into the next case or test.
        uc->fusionOn = false;
    }
}

}  // namespace
