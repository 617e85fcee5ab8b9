// The task game through the real scenes, headless: from the hub into the game, links on a
// painted board, the clock's end, the closing detonation, the wheel and back to the hub with
// the carrot coins in the save.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../hub/HubFixture.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "battle/GamePause.h"
#include "battle/JieshuView.h"
#include "board/TaskBox.h"
#include "engine/Director.h"
#include "hub/ShopZuanshiUI.h"
#include "taskgame/GameTaskMenuUI.h"
#include "taskgame/TaskGameRules.h"
#include "taskgame/TaskGameView.h"
#include "taskgame/TaskZPView.h"

namespace {

/// A tile kind as the cell value that holds it.
constexpr int kind(auto k) { return static_cast<int>(k); }

using hubtest::saved;

class TaskGameFlow : public ::testing::Test {
  protected:
    /// The hub with `gold` carrot coins and `diamonds`, at level 3, then the way into the game.
    void enter(int gold = 100, int diamonds = 50) {
        hubtest::enterHub(game,
                          {{"GameGold", gold}, {"Diamond", diamonds}, {"LV", 3}, {"TaskID", 2}});
        ASSERT_NE(hubtest::hub(), nullptr);
        DevTeam::request({2, 5});  // two pets: the third slot stays empty
        ASSERT_TRUE(DevTeam::applyWhenLoaded());
        hubtest::hub()->TeachGoToTaskGame();
        game.advance(0.1);
        task = TaskGameView::TaskGameViewInstance;
        ASSERT_NE(task, nullptr);
        ASSERT_EQ(game.sceneName(), "TaskGameView");
    }
    void SetUp() override { enter(); }

    /// Through the countdown into play, the board settled.
    void play() {
        for (int i = 0; i < 600 && (task->gameState != 5 || task->box()->isLocked()); ++i)
            game.frame();
        ASSERT_EQ(task->gameState, 5);
    }
    /// Every tile of the board shows `colour`, so any path of touching cells links.
    void paint(int colour) {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) task->box()->objectAtXandY(x, y)->setKind(colour);
    }
    engine::Vec2 at(BoardPos p) const {
        return task->convertToWorldSpace(task->cellOnLayer(p.x, p.y));
    }
    void touch(BoardPos p, int phase) {
        engine::Touch t;
        t.location = t.previous = t.start = at(p);
        engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
        if (phase == 0) d->touchBegan(t);
        if (phase == 1) d->touchMoved(t);
        if (phase == 2) d->touchEnded(t);
        game.frame();
    }
    /// Down on the first cell, across the others; `release` lifts on the last.
    void drag(const std::vector<BoardPos>& cells, bool release = true) {
        touch(cells.front(), 0);
        for (std::size_t i = 1; i < cells.size(); ++i) touch(cells[i], 1);
        if (release) touch(cells.back(), 2);
    }
    static std::vector<BoardPos> row(int n) {
        std::vector<BoardPos> cells;
        cells.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) cells.push_back(i < 6 ? BoardPos{i, 0} : BoardPos{11 - i, 1});
        return cells;
    }
    int carrots() const { return task->pMenu ? task->pMenu->carrotTotal : -1; }
    /// Runs the clock down to its end (the wheel or the notice follow).
    void runOutTheClock() {
        for (int i = 0; i < 60 * 40 && task->gameState != -1; ++i) game.frame();
        ASSERT_EQ(task->gameState, -1);
    }
    TaskZPView* wheel() const { return task ? task->pTaskZPView.get() : nullptr; }
    void press(const engine::Node* button) {
        ASSERT_NE(button, nullptr);
        game.tap(ui::worldCentre(button));
        game.frame();
    }
    /// Until the wheel has stopped and blinked (or the game has left).
    void waitForTheWheel() {
        for (int i = 0;
             i < 60 * 12 && TaskGameView::TaskGameViewInstance && wheel() && wheel()->spinning; ++i)
            game.frame();
    }

    GameHarness game;
    TaskGameView* task = nullptr;
};

TEST_F(TaskGameFlow, ALinkEarnsItsCarrotsAndTheLastTenSecondsPayTenATile) {
    struct Case {
        int tiles;
        bool lastSeconds;
    } cases[] = {{3, false}, {6, false}, {3, true}};
    int total = 0;
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        if (c.lastSeconds) {
            while (!task->finalSeconds) game.frame();
            EXPECT_LE(task->pMenu->timeLeft, 11);
        }
        for (int i = 0; i < 600 && task->box()->isLocked(); ++i) game.frame();
        paint(1);
        drag(row(c.tiles));
        game.advance(0.6);
        total += TaskGameRules::linkCarrots(c.tiles, c.lastSeconds);
        EXPECT_EQ(carrots(), total);
        EXPECT_EQ(UserContent::usercontent()->battleCarrots, total);
        EXPECT_EQ(task->carrotsInFlight, 0);
    }
    EXPECT_EQ(total, 3 + 24 + 30);
}

TEST_F(TaskGameFlow, SteppingBackDropsTheLastCarrotAndAShortLinkIsRefused) {
    play();
    paint(2);
    drag({{0, 0}, {1, 0}, {2, 0}}, false);
    EXPECT_EQ(task->carrotsInFlight, 3);
    touch({1, 0}, 1);  // back onto the previous tile
    EXPECT_EQ(task->carrotsInFlight, 2);
    EXPECT_EQ(task->rewardSprites.size(), 2u);
    EXPECT_FALSE(task->box()->objectAtXandY(2, 0)->busy);
    EXPECT_EQ(task->box()->readyToRemoveTiles.size(), 2u);
    touch({1, 0}, 2);
    game.advance(0.6);
    EXPECT_EQ(carrots(), 0);
    EXPECT_EQ(task->carrotsInFlight, 0);
    EXPECT_FALSE(task->box()->isLocked());
    EXPECT_EQ(task->box()->objectAtXandY(0, 0)->value, 2) << "nothing was cleared";
}

TEST_F(TaskGameFlow, TheBoardStaysLockedFromTheReleaseUntilEveryNewTileHasLanded) {
    play();
    paint(0);
    // A whole column goes: its six new tiles take the longest to come down.
    drag({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
    ASSERT_TRUE(task->box()->isLocked());
    int frames = 0;
    while (task->box()->isLocked() && frames < 180) {
        ++frames;
        game.frame();
    }
    ASSERT_FALSE(task->box()->isLocked()) << "the board opens again";
    for (int y = 0; y < 6; ++y) {
        const GameTile* t = task->box()->objectAtXandY(3, y);
        ASSERT_TRUE(t->sprite);
        EXPECT_NEAR(t->sprite->getPositionY(), GameTile::cellCentre(3, y).y, 0.01) << "row " << y;
    }
    // The top tile of the column waits 0.5 + 0.05 + 0.08 s and falls 0.24 s after the refill
    // 0.2 s after the release: the board cannot open before then.
    EXPECT_GE(frames, static_cast<int>((0.2 + 0.5 + 0.05 + 0.08 + 0.24) * 60) - 2);
}

TEST_F(TaskGameFlow, TheClocksEndWaitsForCarrotsStillInTheAir) {
    play();
    paint(3);
    for (int i = 0; i < 60 * 40 && !(task->pMenu->timeLeft == 0); ++i) game.frame();
    // The last second runs: a link is held while the clock reaches 0.
    for (int i = 0; i < 600 && task->box()->isLocked(); ++i) game.frame();
    paint(3);
    drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, false);
    game.advance(2.5);
    EXPECT_EQ(task->gameState, -1) << "no more links";
    EXPECT_EQ(wheel(), nullptr) << "the carrots of the held link still count";
    touch({4, 0}, 2);
    game.advance(0.3);
    EXPECT_EQ(wheel(), nullptr);
    game.advance(1.5);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(wheel()->base, TaskGameRules::linkCarrots(5, true));
    EXPECT_EQ(saved(game, "TaskID"), -1) << "the wheel ends the daily task";
}

TEST_F(TaskGameFlow, SpecialsLeftFireAfterTheNoticeAndEachClearedTilePaysOne) {
    play();
    paint(1);
    GameTile* bomb = task->box()->objectAtXandY(0, 0);
    bomb->setKind(kind(TileKind::LineBomb));
    const int before = game.audio.playedEffects().count("sound_effect_GameoverProps.mp3")
                           ? game.audio.playedEffects().at("sound_effect_GameoverProps.mp3")
                           : 0;
    runOutTheClock();
    game.advance(1.1);
    ASSERT_NE(task->pJieshuView, nullptr);
    EXPECT_EQ(task->pJieshuView->getLayoutFile(), "UIDaojuJiangli.ccbi");
    EXPECT_EQ(game.audio.playedEffects().at("sound_effect_GameoverProps.mp3"), before + 1);
    EXPECT_EQ(wheel(), nullptr);
    for (int i = 0; i < 60 * 10 && !wheel(); ++i) game.frame();
    ASSERT_NE(wheel(), nullptr);
    // The bomb in the corner takes its row and column: 11 tiles, one carrot each.
    EXPECT_EQ(wheel()->base, 11);
    EXPECT_EQ(task->carrotsInFlight, 0);
}

TEST_F(TaskGameFlow, ReturningWithoutASpinPaysExactlyTheStake) {
    play();
    task->pMenu->addNumber(GameTaskMenuUI::kCarrots, 100);
    task->initTaskZPView();
    game.advance(0.5);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(wheel()->levelBonus, 3);  // trunc(100 x 3.2 x 0.01)
    EXPECT_EQ(wheel()->wheelStake, 103);
    EXPECT_EQ(wheel()->p_dengjijiangli->getString(), "等级奖励＋3");
    EXPECT_EQ(wheel()->pMNumber->getString(), "能够获得 103 个萝卜币");
    EXPECT_EQ(wheel()->pMNumber1->getString(), "用 103 个萝卜币试一次,最多可获得 515 个萝卜币");
    press(wheel()->GoMenuButton.get());
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(saved(game, "GameGold"), 100 + 103);
    EXPECT_EQ(saved(game, "TaskID"), -1);
}

TEST_F(TaskGameFlow, AfterTheFreeSpinReturningPaysNothingMore) {
    play();
    task->pMenu->addNumber(GameTaskMenuUI::kCarrots, 100);
    task->initTaskZPView();
    game.advance(0.5);
    press(wheel()->GoRandom.get());
    ASSERT_TRUE(wheel()->spinning);
    press(wheel()->GoMenuButton.get());
    EXPECT_EQ(game.sceneName(), "TaskGameView") << "a turning wheel is not left";
    waitForTheWheel();
    ASSERT_TRUE(wheel()->lastResult);
    const int m = *wheel()->lastResult;
    EXPECT_EQ(m, TaskGameRules::payout(wheel()->lastSegment, false));
    EXPECT_EQ(saved(game, "GameGold"), 100 + 103 * m);
    EXPECT_EQ(wheel()->wheelStake, 103 * m) << "the next spin multiplies the result";
    // The view now offers the paid spin: every segment one more, its price, the amount won.
    EXPECT_EQ(wheel()->m_ZNumber[9]->getString(), "×6");
    EXPECT_EQ(wheel()->m_ZNumber[0]->getString(), "×2");
    EXPECT_EQ(wheel()->pRandomMaxNumber->getString(), "20");
    EXPECT_EQ(wheel()->pMNumber->getString(), "能够获得 " + std::to_string(103 * m) + " 个萝卜币");
    EXPECT_EQ(wheel()->pMNumber1->getString(), "用 " + std::to_string(103 * m) +
                                                   " 个萝卜币试一次,最多可获得 " +
                                                   std::to_string(103 * m * 6) + " 个萝卜币");
    press(wheel()->GoMenuButton.get());
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(saved(game, "GameGold"), 100 + 103 * m);
}

TEST_F(TaskGameFlow, TheSecondSpinCostsTwentyDiamondsOrOpensTheShopAndThenLeavesByItself) {
    UserContent* uc = UserContent::usercontent();
    uc->Diamond = 19;
    uc->store(&UserContent::Diamond);
    play();
    task->pMenu->addNumber(GameTaskMenuUI::kCarrots, 100);
    task->initTaskZPView();
    game.advance(0.5);
    press(wheel()->GoRandom.get());
    waitForTheWheel();
    const int first = *wheel()->lastResult;

    press(wheel()->GoRandom.get());
    ASSERT_NE(task->pShopZuanshiUI, nullptr) << "19 diamonds are too few";
    EXPECT_EQ(task->pShopZuanshiUI->origin, ShopZuanshiUI::kTaskGame);
    EXPECT_EQ(wheel()->spins, 1);
    EXPECT_EQ(saved(game, "Diamond"), 19);
    task->removeShopZuanshi();

    uc->Diamond = 20;
    uc->store(&UserContent::Diamond);
    press(wheel()->GoRandom.get());
    EXPECT_EQ(saved(game, "Diamond"), 0);
    EXPECT_EQ(wheel()->spins, 2);
    // The paid result multiplies the stake again (by two at least), then the lamps blink and
    // the game goes back by itself.
    int second = 0;
    for (int i = 0; i < 60 * 12 && TaskGameView::TaskGameViewInstance; ++i) {
        TaskZPView* w = TaskGameView::TaskGameViewInstance->pTaskZPView;
        if (w && !second && w->wheelStake != 103 * first) {
            second = *w->lastResult;
            EXPECT_EQ(second, TaskGameRules::payout(w->lastSegment, true));
        }
        game.frame();
    }
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_GE(second, 2);
    EXPECT_EQ(saved(game, "GameGold"), 100 + 103 * first + 103 * first * second);
}

TEST_F(TaskGameFlow, PauseHoldsTheClockAndLeavingEndsTheDailyTask) {
    play();
    // The display: the team's two pets hop along, the empty third slot shows nothing.
    GameTaskMenuUI* display = task->pMenu;
    EXPECT_TRUE(display->m_petOne->isVisible());
    EXPECT_TRUE(display->m_petTwo->isVisible());
    EXPECT_FALSE(display->m_petThe->isVisible());
    const float y = display->m_petOne->getPositionY();
    game.advance(0.15);
    EXPECT_NE(display->m_petOne->getPositionY(), y) << "it hops";
    EXPECT_EQ(display->mdaojishi->getString(), std::to_string(display->timeLeft + 1) + " 秒");
    game.advance(2);
    const int left = task->pMenu->timeLeft;
    press(task->pMenu->mPauseButton.get());
    ASSERT_NE(task->pGamePause, nullptr);
    EXPECT_EQ(task->pGamePause->kind, 1);
    EXPECT_TRUE(UserContent::usercontent()->battlePaused);
    game.advance(3);
    EXPECT_EQ(task->pMenu->timeLeft, left);
    press(task->pGamePause->POKButton.get());
    game.advance(2.05);
    EXPECT_FALSE(UserContent::usercontent()->battlePaused);
    EXPECT_EQ(task->pMenu->timeLeft, left - 2);
    game.advance(0.5);
    press(task->pMenu->mPauseButton.get());
    game.advance(0.5);
    press(task->pGamePause->pGoMenu.get());
    game.advance(0.2);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_EQ(saved(game, "TaskID"), -1);
    EXPECT_FALSE(UserContent::usercontent()->battlePaused);
}

TEST(TaskGameFromTheHub, TheBotTakesTheUnlockedPanelPlaysAndComesBackWithTheCoinsSaved) {
    GameHarness game;  // a Wednesday: defeat 15 monsters at level 1, done
    hubtest::enterHub(game, {{"TaskNumber", 15}, {"GameGold", 100}});
    ASSERT_NE(hubtest::hub()->pTaskComplete, nullptr);
    AutoPlayer bot(1, 3);
    bool played = false;
    int stake = 0, spins = 0;
    std::optional<int> result;
    for (int i = 0; i < 60 * 120 && !(played && game.sceneName() == "PropsMenu"); ++i) {
        bot.step();
        game.frame();
        TaskGameView* g = TaskGameView::TaskGameViewInstance;
        played |= g != nullptr;
        if (TaskZPView* w = g ? g->pTaskZPView.get() : nullptr) {
            if (w->spins == 0) stake = w->wheelStake;
            spins = w->spins;
            result = w->lastResult;
        }
    }
    ASSERT_TRUE(played) << "the panel's button leads into the task game";
    ASSERT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_GT(stake, 30) << "the bot links for a while";
    EXPECT_EQ(spins, 1) << "the free spin only";
    ASSERT_TRUE(result);
    EXPECT_EQ(saved(game, "GameGold"), 100 + static_cast<int64_t>(stake) * *result);
    EXPECT_EQ(saved(game, "TaskID"), -1);
    EXPECT_EQ(hubtest::hub()->pTaskComplete, nullptr) << "played: not offered again";
}

}  // namespace
