// The scripted tutorial battle through the real scenes: the first run's fixed board, the lessons'
// refusals, a whole play-through by touches to the hub, the replay from the settings panel, and
// the battle without pets.
#include <gtest/gtest.h>

#include <algorithm>

#include "../hub/HubFixture.h"
#include "FlowFixture.h"
#include "app/MainMenuUI.h"
#include "battle/GameLayerMenuUI.h"
#include "hub/setViewUI.h"
#include "ui/TeachViewUI.h"

using namespace engine;
using hubtest::saved;

namespace {

// The fixed board by column, bottom row first.
constexpr int kBoard[6][6] = {{3, 4, 4, 3, 0, 0}, {3, 0, 1, 1, 3, 0}, {4, 4, 3, 1, 1, 0},
                              {0, 1, 2, 1, 2, 1}, {2, 2, 2, 1, 1, 0}, {4, 4, 3, 1, 0, 1}};
const std::vector<std::array<int, 2>> kFirstLink = {{0, 5}, {1, 5}, {2, 5}};
const std::vector<std::array<int, 2>> kSecondLink = {{3, 5}, {2, 4}, {1, 3}, {2, 3},
                                                     {3, 3}, {4, 3}, {5, 3}};

bool dimmed(const GameTile* t) {
    const Node* dim = t->sprite ? t->sprite->getChildByTag(1234) : nullptr;
    return dim && dim->isVisible();
}

}  // namespace

class Tutorial : public FlowFixture {
  protected:
    /// A first run: the start button, the loading panel, then the tutorial battle.
    void firstRun() {
        game.launch();
        game.advance(0.5);
        MainMenuUI* start = MainMenuUI::MainMenuUIinstance;
        ASSERT_TRUE(start && start->startButton);
        game.tap(ui::worldCentre(start->startButton));
        for (int i = 0; i < 3 * 60 && game.sceneName() != "GameLayer"; ++i) game.frame();
        ASSERT_EQ(game.sceneName(), "GameLayer");
        attach();
    }
    void attach() {
        layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        box = layer->box();
        ASSERT_NE(box, nullptr);
    }
    int step() const { return UserContent::usercontent()->teachStep; }
    void tapBubble() {
        ASSERT_TRUE(layer->pTeachView && layer->pTeachView->pBackImage);
        game.tap(ui::worldCentre(layer->pTeachView->pBackImage.get()));
        game.frame();
    }
    /// The cells a step leaves undimmed are exactly `open`.
    void expectOpen(const std::vector<std::array<int, 2>>& open) {
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                bool shouldOpen = false;
                for (const auto& c : open) shouldOpen |= c[0] == x && c[1] == y;
                EXPECT_EQ(dimmed(at(x, y)), !shouldOpen)
                    << "step " << step() << " cell " << x << "," << y;
            }
    }
    /// Plays the lessons from the panel's arrival to the last touch, checking each step.
    void playLessons() {
        game.advance(1.3);  // the panel comes 1.0 s after the set-up
        ASSERT_NE(layer->pTeachView, nullptr);
        ASSERT_EQ(step(), 0);
        expectOpen({});
        tapBubble();
        ASSERT_EQ(step(), 1);
        expectOpen(kFirstLink);
        link(kFirstLink);
        ASSERT_EQ(step(), 2);
        untilSettled();
        expectOpen(kSecondLink);
        link(kSecondLink);
        ASSERT_EQ(step(), 3);
        EXPECT_EQ(at(5, 3)->value, TileKind::LineBomb) << "seven tiles leave a bomb";
        untilSettled();
        expectOpen({{5, 3}});
        tapCell(4, 3);
        ASSERT_EQ(step(), 3) << "only the bomb";
        tapCell(5, 3);
        ASSERT_EQ(step(), 4);
        untilSettled();
        expectOpen({});
        down(centre(0, 0));
        EXPECT_EQ(listSize(), 0u) << "nothing on the board while the text speaks";
        up();
        tapBubble();
        ASSERT_EQ(step(), 5);
        tapBubble();
        ASSERT_EQ(step(), 6);
        game.advance(1.05);
        ASSERT_EQ(step(), 7);
        EXPECT_FALSE(layer->teachTouchAllowed()) << "not before the colour bomb has landed";
        EXPECT_NE(at(0, 5)->value, 3) << "the monster recoloured (0, 5)";
        tapCell(3, 5);
        EXPECT_EQ(step(), 7);
        game.advance(0.6);
        ASSERT_TRUE(layer->teachTouchAllowed());
        EXPECT_EQ(at(3, 5)->value, TileKind::ColourBomb);
        expectOpen({{3, 5}});
        ASSERT_TRUE(layer->pTeachView->pShouzhi->isVisible()) << "the hand points at the bomb";
        tapCell(3, 5);
        EXPECT_FALSE(layer->teachTouchAllowed()) << "the bomb takes one touch";
        for (int i = 0; i < 60 && step() == 7; ++i) game.frame();
        EXPECT_EQ(step(), 8) << "when its lightning is over";
    }
    /// Frames until the scene is the hub (at most `limit` s).
    void untilHub(double limit = 8) {
        for (int i = 0; i < limit * 60 && game.sceneName() != "PropsMenu"; ++i) game.frame();
    }
};

TEST_F(Tutorial, ANewSaveStartsOnTheFixedBoardAndTheFirstLinkRefillsFromIt) {
    firstRun();
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->teachMode, 1);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_EQ(at(x, y)->value, kBoard[x][y]) << x << "," << y;
    EXPECT_EQ(layer->countdownSprite, nullptr) << "no countdown";
    ASSERT_TRUE(layer->pGameMenuUI && layer->pGameMenuUI->mPauseButton);
    EXPECT_FALSE(layer->pGameMenuUI->mPauseButton->isVisible());
    EXPECT_FALSE(layer->pressPause());
    EXPECT_EQ(layer->pTeachView, nullptr) << "the text panel waits a second";

    game.advance(1.3);
    ASSERT_NE(layer->pTeachView, nullptr);
    EXPECT_EQ(layer->pTeachView->pTTF->getString(), "30秒就会学会的超简单教程哦~");
    tapBubble();
    EXPECT_EQ(layer->pTeachView->pTTF->getString(), "连接3块颜色相同的星星会消除");
    EXPECT_TRUE(layer->pTeachView->pShouzhi->isVisible());
    link(kFirstLink);
    untilSettled();
    EXPECT_EQ(at(0, 5)->value, 3);
    EXPECT_EQ(at(1, 5)->value, 3);
    EXPECT_EQ(at(2, 5)->value, 4);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(at(x, y)->value, kBoard[x][y]) << "untouched " << x << "," << y;
    EXPECT_EQ(step(), 2);
}

TEST_F(Tutorial, LinksOffTheScriptAreRefused) {
    firstRun();
    game.advance(1.3);
    for (const auto& c : std::vector<std::array<int, 2>>{{0, 5}, {5, 3}}) {
        down(centre(c[0], c[1]));
        EXPECT_EQ(listSize(), 0u) << "step 0 takes no link, " << c[0] << "," << c[1];
        up();
    }
    tapBubble();
    ASSERT_EQ(step(), 1);
    // Starting anywhere but (0, 5): not even the first tile is taken.
    for (const auto& c : std::vector<std::array<int, 2>>{{1, 5}, {2, 5}, {0, 4}, {3, 5}, {0, 0}}) {
        down(centre(c[0], c[1]));
        EXPECT_EQ(listSize(), 0u) << c[0] << "," << c[1];
        up();
    }
    // From (0, 5) only along the script: (0, 4) has the same colour but is not the next cell.
    down(centre(0, 5));
    move(centre(0, 4));
    EXPECT_EQ(listSize(), 1u);
    up();
    // Two of the three cells make no clearing.
    link({{0, 5}, {1, 5}});
    untilSettled();
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(at(0, 5)->value, 0);
    EXPECT_EQ(at(1, 5)->value, 0);
    // Only the board's move counts: a touch on the text panel in a linking step does nothing.
    tapBubble();
    EXPECT_EQ(step(), 1);
}

TEST_F(Tutorial, PlayedThroughItEndsInTheHubWithTheProgressSaved) {
    firstRun();
    ASSERT_EQ(UserContent::usercontent()->Prt0ID, 0)
        << "a new save has no team: the board alone fights";
    playLessons();
    // The colour bomb's one bullet fells the monster, and the next one's arrival ends the lesson.
    int felled = 0;
    for (int i = 0; i < 8 * 60 && game.sceneName() != "PropsMenu"; ++i) {
        if (GameLayer* l = GameLayer::GameLayerInstance)
            felled = std::max(felled, l->fight().monstersDefeated());
        game.frame();
    }
    EXPECT_EQ(felled, 1);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->Teaching, 2);
    EXPECT_EQ(saved(game, "Teaching"), 2);
    EXPECT_EQ(uc->teachMode, 0);
    EXPECT_EQ(uc->teachStep, 0);
    EXPECT_EQ(GameLayer::GameLayerInstance, nullptr);
}

TEST_F(Tutorial, TheLastLessonEndsEvenWhenNothingFellsTheMonster) {
    firstRun();
    game.advance(1.3);
    UserContent::usercontent()->teachStep =
        7;  // as if the colour bomb had cleared too little to shoot
    layer->teachAdvance();
    ASSERT_GT(layer->currentEnemyHp(), 0);
    untilHub(3);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(saved(game, "Teaching"), 2);
}

TEST_F(Tutorial, AReplayFromTheSettingsLeavesTheFinishedProgressAlone) {
    hubtest::enterHub(game, {{"Teaching", 7}});
    UserContent::usercontent()->teachMode = 0;  // the save was made as a first run
    PropsMenu* hub = hubtest::hub();
    hub->initSetView();
    game.advance(0.5);
    ASSERT_TRUE(hub->pSetViewUI && hub->pSetViewUI->pStudy);
    hubtest::tapNode(game, hub->pSetViewUI->pStudy.get(), 0.2);
    ASSERT_EQ(game.sceneName(), "GameLayer");
    attach();
    UserContent* uc = UserContent::usercontent();
    EXPECT_TRUE(uc->teachReplay);
    EXPECT_EQ(uc->teachMode, 1);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_EQ(at(x, y)->value, kBoard[x][y]) << x << "," << y;
    playLessons();
    untilHub();
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(uc->Teaching, 7);
    EXPECT_EQ(saved(game, "Teaching"), 7);
    EXPECT_EQ(uc->teachMode, 0);
    EXPECT_FALSE(uc->teachReplay) << "cleared when the hub is built";
}

TEST(BattleWithoutPets, GoesBackToTheHubAndSpendsNothing) {
    GameHarness game;
    hubtest::enterHub(game, {{"Prt0ID", 0}, {"Prt1ID", -1}, {"Prt2ID", -1}});
    UserContent* uc = UserContent::usercontent();
    uc->teachMode = 0;  // the save was made as a first run, which starts the tutorial mode
    uc->battleProps[BattleProp::Brush] = true;
    hubtest::hub()->removePropsMainMenuUI();
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(GameLayer::GameLayerInstance, nullptr);
    EXPECT_TRUE(uc->battleProps[BattleProp::Brush])
        << "the chosen props wait for a battle that is fought";

    // The same start with a pet in the team is a battle.
    ASSERT_FALSE(uc->petList.empty());
    uc->petList.front()->isShow = true;  // a pet of the team is one the player owns
    uc->Prt0ID = uc->petList.front()->id;
    hubtest::hub()->removePropsMainMenuUI();
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "GameLayer");
}

TEST_F(Tutorial, StartingPlayWithoutATeamLeavesForTheHub) {
    launchBattle(false);  // zorb --battle on a new save: no team, but a battle
    game.advance(0.2);
    ASSERT_EQ(game.sceneName(), "GameLayer");
    layer->StarGame();
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
}

TEST(PropsStageBattle, OpensWithoutCountdownOrAttacksAndItsGuideStartsTheFight) {
    for (bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "with the stage's guide" : "without a guide");
        GameHarness game;
        hubtest::enterHub(game, {{"Teaching", 5}});
        UserContent* uc = UserContent::usercontent();
        ASSERT_FALSE(uc->petList.empty());
        uc->petList.front()->isShow = true;  // summoned earlier in the tutorial
        uc->Prt0ID = uc->petList.front()->id;
        uc->teachMode = GameLayer::kTeachPropsStage;
        uc->teachStep = 2;
        hubtest::hub()->removePropsMainMenuUI();
        game.advance(0.2);
        ASSERT_EQ(game.sceneName(), "GameLayer");
        GameLayer* layer = GameLayer::GameLayerInstance;
        int guides = 0;
        if (guide)
            layer->showStageGuide = [&] { ++guides; };
        else
            layer->showStageGuide = nullptr;
        game.advance(0.5);
        EXPECT_EQ(layer->gameState, 5) << "links and the capture button work at once";
        EXPECT_EQ(layer->countdownSprite, nullptr);
        EXPECT_FALSE(layer->isScheduled("AttackEToPet"));
        game.advance(0.5);
        EXPECT_EQ(guides, guide ? 1 : 0);
        EXPECT_EQ(layer->isScheduled("AttackEToPet"), !guide) << "no guide: the fight starts";
        if (guide) {
            EXPECT_FALSE(layer->pressPause()) << "no pause panel under the lesson's guide";
            engine::Touch t;
            t.location = t.previous = t.start = Vec2(35, 36);  // a tile of the board
            EXPECT_FALSE(layer->onTouchBegan(&t)) << "no link before the lesson is done";
            uc->teachMode = 6;  // the lesson's last touch
            EXPECT_TRUE(layer->onTouchBegan(&t));
            layer->onTouchEnded(&t);
            uc->teachMode = GameLayer::kTeachPropsStage;
            EXPECT_EQ(layer->pGamePause.get(), nullptr);
            layer->StarGame();  // the guide's last step
            EXPECT_TRUE(layer->isScheduled("AttackEToPet"));
        }
        uc->teachMode = 0;
    }
}
