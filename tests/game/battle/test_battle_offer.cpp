// Before the battle: the free sprint introduction (once in the game's life) and the prop offer
// bought with diamonds, through the real scene.
#include "../hub/HubFixture.h"
#include "FlowFixture.h"
#include "battle/GamePropsNotify.h"
#include "battle/MoLayer.h"
#include "data/SettingKeys.h"
#include "engine/LabelAtlas.h"
#include "hub/ShopZuanshiUI.h"
#include "ui/TishiNotify.h"

using namespace engine;

namespace {

// The data directory and the battle request are both set before launch(). Launching again on the
// same directory lets a later run read what an earlier one stored. The returned instance can be
// null, so each caller asserts it before use.
GameLayer* launchDevBattle(GameHarness& game, const std::string& dir) {
    game.useDataDir(dir);
    GameLayer::requestDevBattle();
    game.launch();
    return GameLayer::GameLayerInstance;
}

// A node's position is given in its parent's coordinates, so the parent converts it to world
// space. The ASSERT returns from this helper only: with a null node no tap happens, but the
// calling test goes on.
void tapCentre(GameHarness& game, const Node* node) {
    ASSERT_NE(node, nullptr);
    game.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    game.frame();
}

}  // namespace

TEST(PreBattleOfferFlow, AHandbookOfSixBringsTheFreeSprintOnceAndTheDashFollowsTheCountdown) {
    // Declared outside the inner scopes, so it outlives all the harnesses and the three launches
    // share one directory.
    TempDir keep;
    {
        // The scope ends this run before the next launch opens the same directory.
        GameHarness first;
        ASSERT_NE(launchDevBattle(first, keep.path()), nullptr);
        EXPECT_EQ(GameLayer::GameLayerInstance->pGamePropsNotify, nullptr)
            << "a new player sees none";
        // Written only after this run's battle has been set up, so the change can first show in
        // the next launch.
        UserContent::usercontent()->setMyDate("tujian", 6);
    }
    {
        GameHarness game;
        GameLayer* layer = launchDevBattle(game, keep.path());
        ASSERT_NE(layer, nullptr);
        GamePropsNotify* offer = layer->pGamePropsNotify;
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getLayoutFile(), "UIchongcidaoju.ccbi");
        EXPECT_EQ(offer->price, 0);
        // The flag is already set while the offer is still open, before any tap, so merely showing
        // the introduction uses it up.
        EXPECT_TRUE(game.settings.getBool(settingkeys::chongci_jiaoxue, false));
        game.advance(1.0);
        EXPECT_EQ(layer->gameState, 0) << "the battle waits for the offer";

        tapCentre(game, offer->pOKButton.get());
        EXPECT_TRUE(layer->box()->sprint);
        // The sprint is a flag on the box by now; none of the choices stays marked in the profile.
        for (bool chosen : UserContent::usercontent()->battleProps) EXPECT_FALSE(chosen);
        EXPECT_EQ(layer->gameState, 1) << "the countdown has begun";
        game.advance(2.8);
        EXPECT_EQ(layer->gameState, 5);
        EXPECT_TRUE(layer->sprintRunning);
        ASSERT_NE(layer->combo().overlay(), nullptr) << "the dash shows the overlay";
        EXPECT_FALSE(layer->isSuperMode()) << "without super mode";
        EXPECT_EQ(layer->pGamePropsNotify, nullptr);
    }
    GameHarness again;
    GameLayer* layer = launchDevBattle(again, keep.path());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->pGamePropsNotify, nullptr) << "the introduction is shown once";
}

class PreBattleOffer : public FlowFixture {};

TEST_F(PreBattleOffer, BuyingTakesTheDiamondsOrOpensTheDiamondShop) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    // Five is below the price of ten, so the first tap on OK has to lead to the shop.
    uc->Diamond = 5;
    layer->initGamePropsNotifyUI(3);  // the shield
    game.advance(0.3);
    GamePropsNotify* offer = layer->pGamePropsNotify;
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->pName->getString(), "神之庇佑");
    EXPECT_EQ(offer->priceLabel->getString(), "10");

    tapNode(offer->pOKButton.get());
    ShopZuanshiUI* shop = layer->pShopZuanshiUI;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->origin, ShopZuanshiUI::kBattle);
    EXPECT_EQ(uc->Diamond, 5) << "nothing is taken";
    EXPECT_EQ(layer->pGamePropsNotify, offer) << "the offer stays";
    game.advance(0.3);
    tapNode(shop->pExitButton.get());
    game.advance(0.3);
    EXPECT_EQ(layer->pShopZuanshiUI.get(), nullptr);

    // The same offer, still open behind the closed shop, is tapped again: 25 - 10 = 15, both in
    // memory and in the save.
    uc->Diamond = 25;
    tapNode(offer->pOKButton.get());
    EXPECT_EQ(uc->Diamond, 15);
    EXPECT_EQ(hubtest::saved(game, "Diamond"), 15);
    EXPECT_TRUE(box->dropShield) << "the battle starts with the shield to come";
    // The draw is a real one here, so only its range can be checked. The rule is two plus the
    // draw: 0 gives check 2, and 4 gives check 6.
    EXPECT_GE(box->shieldAtCheck, 2);
    EXPECT_LE(box->shieldAtCheck, 6);
    EXPECT_FALSE(uc->battleProps[3]) << "props last one battle";
    game.advance(0.4);
    EXPECT_EQ(layer->pGamePropsNotify, nullptr);
}

TEST_F(PreBattleOffer, ClosingTheOfferStartsTheBattleWithoutTheProp) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->Diamond = 100;
    layer->initGamePropsNotifyUI(6);
    game.advance(0.3);
    ASSERT_NE(layer->pGamePropsNotify, nullptr);
    tapNode(layer->pGamePropsNotify->pExitView.get());
    EXPECT_EQ(uc->Diamond, 100);
    EXPECT_FALSE(box->dropElement);
    // The panel needs a moment to leave, so its pointer is checked only after this wait, while the
    // diamonds and the flag are checked right after the tap.
    game.advance(0.4);
    EXPECT_EQ(layer->pGamePropsNotify, nullptr);
}
