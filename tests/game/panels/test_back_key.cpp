// The back key (Escape on the desktop), the return from the background into a battle, and a
// seam nobody filled: what a player meets when they press back or come back, or when the
// game reaches a part it does not have.
#include "../board/BattleFixture.h"
#include "../hub/HubFixture.h"
#include "app/Seams.h"
#include "battle/GameLayer.h"
#include "battle/GamePause.h"
#include "data/SettingKeys.h"
#include "engine/Director.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "hub/AboutView.h"
#include "hub/setViewUI.h"
#include "online/LinkNewwork.h"

using namespace engine;

namespace {

void backKey() { Director::getInstance()->dispatchBackKey(); }

class BackKeyInBattle : public BattleFixture {};

TEST_F(BackKeyInBattle, TogglesThePausePanel) {
    UserContent* uc = UserContent::usercontent();
    backKey();
    ASSERT_NE(layer->pGamePause, nullptr);
    EXPECT_TRUE(uc->battlePaused);
    EXPECT_FALSE(layer->isScheduled("AttackEToPet")) << "the fight holds";
    game.advance(0.5);
    backKey();
    game.advance(0.5);
    EXPECT_EQ(layer->pGamePause, nullptr) << "the second press continues";
    EXPECT_FALSE(uc->battlePaused);
    EXPECT_TRUE(layer->isScheduled("AttackEToPet"));
    EXPECT_EQ(game.sceneName(), "GameLayer");
    backKey();
    EXPECT_NE(layer->pGamePause, nullptr) << "and a third pauses again";
}

TEST_F(BackKeyInBattle, ComingBackFromTheBackgroundPausesABattleInPlay) {
    game.app->applicationDidEnterBackground();
    game.app->applicationWillEnterForeground();
    GamePause* pause = layer->pGamePause;
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(UserContent::usercontent()->battlePaused);
    // Once more while paused: the same pause panel, still paused.
    game.app->applicationDidEnterBackground();
    game.app->applicationWillEnterForeground();
    game.advance(0.5);
    EXPECT_EQ(layer->pGamePause, pause);
    EXPECT_TRUE(UserContent::usercontent()->battlePaused);
}

TEST(BackKeyInHub, ClosesTheTopmostPanelThatHasACloseButton) {
    GameHarness game;
    hubtest::enterHub(game, {{"GameGold", 5000}});
    PropsMenu* hub = hubtest::hub();
    hub->initSetView();
    game.advance(0.5);
    hub->initAboutView();
    game.advance(0.5);
    ASSERT_NE(hub->pAboutView, nullptr);
    backKey();
    game.advance(0.3);
    EXPECT_EQ(hub->pAboutView, nullptr) << "the top one goes";
    EXPECT_NE(hub->pSetViewUI, nullptr) << "the one under it stays";
    backKey();
    game.advance(0.3);
    EXPECT_EQ(hub->pSetViewUI, nullptr);

    // Nothing with a close button is open: the hub's own panels stay.
    backKey();
    game.advance(0.3);
    EXPECT_NE(hub->pStartMenuUI, nullptr);
    EXPECT_NE(hub->pPropsMenuUI, nullptr);

    // The props shop's close runs as its button's: the bought choice is refunded.
    hubtest::openPropsShop(game);
    hubtest::tapNode(game, hubtest::propsShop()->pItem[3].get());
    ASSERT_EQ(UserContent::usercontent()->GameGold, 4700);
    backKey();
    game.advance(0.3);
    EXPECT_EQ(hubtest::propsShop(), nullptr);
    EXPECT_EQ(UserContent::usercontent()->GameGold, 5000);
}

TEST_F(BackKeyInBattle, ABattleEndMadeOfflineKeepsItsScoreSyncForLater) {
    LinkNewwork::link()->switchOn = false;
    UserContent::usercontent()->battleScore = 1234;
    layer->setShowView();
    game.advance(0.1);  // the offline request fails on the next frame
    engine::Settings* s = engine::services().settings;
    EXPECT_EQ(s->getInt(settingkeys::linkTrue, 0), 1);
    EXPECT_GE(GameLayer::scoreAll, 1234);
    EXPECT_EQ(s->getInt(settingkeys::uploading_score, 0), GameLayer::scoreAll);
}

}  // namespace
