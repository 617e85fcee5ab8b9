// The settlement chain in a real battle: the game-over menu and the settlement open, the
// carrots and experience are banked, the level-up and new-monster panels follow one by one
// and OK goes back to the hub with everything in the save.
#include "FlowFixture.h"
#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameOverJSScrollView.h"
#include "battle/GameOverMenuUI.h"
#include "battle/GameUserLvUp.h"
#include "data/UserContent.h"
#include "engine/LabelTTF.h"

namespace {

class Settlement : public FlowFixture {
  protected:
    /// The battle ends with `score` and `carrots` (no monster fell, no new best unless asked).
    void endBattle(int score, int carrots) {
        layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, score);
        layer->pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, carrots);
        layer->fight().placeAt({.monstersDefeated = 0});
        layer->jiesuanF();
        game.advance(0.5);
    }
    /// A battle at level 1 with no experience, 10 stamina and a best out of reach, in which
    /// the first two monsters of the line were met for the first time.
    void launchAtLevelOneWithTwoMonstersRevealed() {
        launchBattle();
        UserContent* uc = UserContent::usercontent();
        uc->LV = 1;
        uc->EXP = 0;
        uc->Life = 10;
        uc->GameBigNumber = 100000000;
        ASSERT_GE(uc->enemyList.size(), 2u);
        uc->tujian = 2;
        layer->fight().placeAt({.monstersRevealed = 2});
    }
};

TEST_F(Settlement, ExactlyFillingTheBarGivesOneLevelAndOKReturnsToTheHubWithTheBalancesStored) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->LV = 1;
    uc->EXP = 5;
    uc->GameBigNumber = 1000000;
    const int gold = uc->GameGold, diamonds = uc->Diamond;
    layer->fight().placeAt({.monstersRevealed = 0});
    uc->TaskID = 4;  // today: collect carrots
    uc->TaskNumber = 3;
    uc->TaskIDMaxNumber = 300;
    endBattle(33334, 17);  // 5 experience: 5 + 5 fills the first bar
    ASSERT_NE(layer->settlement().pGameOverMenu, nullptr);
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
    // Buttons without a panel behind them are not shown.
    EXPECT_TRUE(layer->settlement().pGameJieSuan->pEnemyCache->isVisible())
        << "the handbook opens from here";
    EXPECT_TRUE(layer->settlement().pGameJieSuan->pTaskButton->isVisible())
        << "today's task opens from here";
    EXPECT_FALSE(layer->settlement().pGameJieSuan->pTilijiahao->isVisible()) << "no stamina shop";
    EXPECT_EQ(uc->GameGold, gold + 17);
    EXPECT_EQ(uc->LV, 2);
    EXPECT_EQ(uc->EXP, 1);
    EXPECT_EQ(uc->TaskNumber, 20) << "the carrots count for today's task";
    EXPECT_EQ(stored("TaskNumber"), 20);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(layer->settlement().pGameJieSuan->pTaskContent.get())
                  ->getString(),
              "获得(20/300)个萝卜币");
    game.advance(1.0);
    EXPECT_EQ(ui::shownNumber(layer->settlement().pGameOverMenu->carrotLabel), gold + 17)
        << "counted up";
    EXPECT_EQ(ui::shownNumber(layer->settlement().pGameJieSuan->finalLabel),
              33334 + GameJieSuan::lVP)
        << "the final score counted up (no monster fell)";
    ASSERT_NE(layer->settlement().pGameUserLvUp, nullptr) << "one level, one panel";
    tapNode(layer->settlement().pGameUserLvUp->pLingquButton.get());
    game.advance(0.5);
    EXPECT_EQ(layer->settlement().pGameUserLvUp, nullptr);
    EXPECT_EQ(layer->settlement().pGameDefeatNewEnemy, nullptr) << "no monster was revealed";
    EXPECT_EQ(uc->Diamond, diamonds + 5);
    EXPECT_GE(uc->Life, 30);
    tapNode(layer->settlement().pGameJieSuan->pOKButton.get());
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(stored("GameGold"), gold + 17);
    EXPECT_EQ(stored("LV"), 2);
    EXPECT_EQ(stored("EXP"), 1);
    EXPECT_EQ(stored("Diamond"), diamonds + 5);
    EXPECT_EQ(uc->GameBigNumber, 1000000) << "not beaten";
    EXPECT_EQ(stored("GameBigNumber"), 0) << "a lower final score stores nothing";
}

TEST_F(Settlement, ThreeLevelsGiveThreeRewardsThenEachRevealedMonsterItsPanel) {
    ASSERT_NO_FATAL_FAILURE(launchAtLevelOneWithTwoMonstersRevealed());
    UserContent* uc = UserContent::usercontent();
    const int diamonds = uc->Diamond;
    endBattle(2233334, 0);  // 335 experience: bars of 10, 110 and 210, 5 left
    EXPECT_EQ(uc->LV, 4);
    EXPECT_EQ(uc->EXP, 5);
    // The strip holds the two monsters met, the one after and, in shadow, the next.
    ASSERT_NE(layer->settlement().pGameJieSuan->strip, nullptr);
    const auto& pictures = layer->settlement().pGameJieSuan->strip->pictures;
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures.back()->getOpacity(), 150);
    EXPECT_EQ(pictures.back()->getColor().r, 0);
    EXPECT_EQ(pictures.front()->getOpacity(), 255);
    int levelPanels = 0;
    for (int i = 0; i < 5 && layer->settlement().pGameUserLvUp; ++i) {
        ++levelPanels;
        tapNode(layer->settlement().pGameUserLvUp->pLingquButton.get());
        game.advance(0.6);
    }
    EXPECT_EQ(levelPanels, 3);
    EXPECT_EQ(uc->Life, 30);
    EXPECT_EQ(uc->Diamond, diamonds + 15);
    std::vector<int> shown;
    for (int i = 0; i < 4 && layer->settlement().pGameDefeatNewEnemy; ++i) {
        shown.push_back(layer->settlement().pGameDefeatNewEnemy->enemyId);
        tapNode(layer->settlement().pGameDefeatNewEnemy->pOKButton.get());
        game.advance(0.6);
    }
    const std::vector<int> oldestFirst{uc->enemyList[0]->id, uc->enemyList[1]->id};
    EXPECT_EQ(shown, oldestFirst);
    EXPECT_EQ(uc->Diamond, diamonds + 25);
    EXPECT_EQ(stored("Life"), 30);
    EXPECT_EQ(stored("Diamond"), diamonds + 25);
}

// OK is pressed before the level-up and new-monster panels have shown: while the settlement
// slides in, or once it is in but before the first follow-up opens.
class SettlementLeftEarly : public Settlement, public ::testing::WithParamInterface<double> {};

TEST_P(SettlementLeftEarly, StillGivesEveryRewardTheBattleEarned) {
    ASSERT_NO_FATAL_FAILURE(launchAtLevelOneWithTwoMonstersRevealed());
    UserContent* uc = UserContent::usercontent();
    const int diamonds = uc->Diamond, gold = uc->GameGold;
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 2233334);  // three levels
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, 17);
    layer->fight().placeAt(
        {.monstersDefeated = 2});  // the follow-ups wait 0.3 s after the panel is in
    layer->jiesuanF();
    game.advance(GetParam());
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
    ASSERT_EQ(layer->settlement().pGameUserLvUp, nullptr) << "no follow-up has opened yet";
    tapNode(layer->settlement().pGameJieSuan->pOKButton.get());
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(stored("LV"), 4);
    EXPECT_EQ(stored("GameGold"), gold + 17);
    EXPECT_EQ(stored("Diamond"), diamonds + 3 * 5 + 2 * 5) << "three levels and two monsters";
    EXPECT_EQ(stored("Life"), 30);
}

INSTANTIATE_TEST_SUITE_P(OKTimes, SettlementLeftEarly, ::testing::Values(0.15, 0.35));

TEST_F(Settlement, OKStoresANewBestOfScorePlusBonuses) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->LV = 60;
    uc->EXP = 0;
    uc->GameBigNumber = 10;
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 1000);
    layer->initGameMenuView();
    layer->initJiesuanView();
    game.advance(0.5);
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
    const int want = 1000 + (301 + 300);  // 30.1 % and, from level 60, 30 % more
    EXPECT_EQ(GameJieSuan::lVP, 601);
    EXPECT_EQ(uc->EXP, 1) << "a small score still gives 1 experience";
    game.advance(1.0);
    EXPECT_EQ(layer->settlement().pGameJieSuan->pPauseBack->getOpacity(), 180)
        << "the backdrop is in";
    tapNode(layer->settlement().pGameJieSuan->pOKButton.get());
    game.advance(0.1);
    EXPECT_EQ(uc->GameBigNumber, want);
    EXPECT_EQ(stored("GameBigNumber"), want);
}

}  // namespace
