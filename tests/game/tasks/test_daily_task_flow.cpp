// The daily task in the running game: the hub's entry offers today's task once a run, a
// reached target unlocks the task game from the hub, and the notices share the same panel.
#include "../hub/HubFixture.h"
#include "app/Network.h"
#include "engine/LabelTTF.h"
#include "tasks/DailyTasks.h"
#include "tasks/TaskComplete.h"
#include "ui/TaskViewUI.h"

using namespace hubtest;

namespace {

// The harness's default clock stands on a Wednesday, so two days back is a Monday, the weekday
// whose task is a score target.
constexpr int64_t kMonday = GameHarness::kDefaultEpoch - int64_t{2} * 86400;

// The cast is unchecked, so the caller must pass a panel that is not null; the tests assert that
// first.
std::string textOf(const TaskViewUI* p) {
    return static_cast<const engine::LabelTTF*>(p->pTaskTTF.get())->getString();
}

// Only the scene is replaced: the harness and the profile live on, so this is another entry in the
// same run. A failed assertion here ends the helper but not the test that called it.
void reenterHub(GameHarness& game) {
    engine::Director::getInstance()->replaceScene(PropsMenu::scene());
    game.advance(0.6);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
}

TEST(DailyTaskHub, TheFirstEntryOfARunShowsTodaysTaskAndLaterEntriesDoNot) {
    GameHarness game(kMonday);
    // The stored target matches what level 10 earns on a Monday: 10 x 50000 + 250000 = 750000. The
    // tests that expect today's task on entry pass true as the last argument.
    enterHub(game, {{"LV", 10}, {"TaskIDMaxNumber", 750000}}, true);
    TaskViewUI* panel = hub()->pTaskViewUI;
    ASSERT_NE(panel, nullptr);
    // Code 0 stands for today's task; notices carry other codes.
    EXPECT_EQ(panel->code(), 0);
    EXPECT_EQ(textOf(panel), "今日累积获得750000分");
    EXPECT_TRUE(panel->pTitle->isVisible()) << "today's task has its title";
    EXPECT_EQ(panel->getLocalZOrder(), 12);
    EXPECT_EQ(panel->getTag(), 10);
    EXPECT_EQ(hub()->pTaskComplete, nullptr);
    EXPECT_TRUE(UserContent::usercontent()->taskPanelShown);

    tapNode(game, panel->pTaskButton.get(), 0.2);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr) << "closed back to the hub";

    reenterHub(game);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr) << "offered once a run";
    EXPECT_EQ(hub()->pTaskComplete, nullptr);
}

TEST(DailyTaskHub, AReachedTargetOpensTheUnlockedPanelWhoseButtonStartsTheTaskGame) {
    GameHarness game;  // a Wednesday: defeat 15 monsters at level 1
    // Progress equal to the target already counts as reached, so 15 of 15 is enough.
    enterHub(game, {{"TaskNumber", 15}});
    // The target is not seeded here, so this stops the test if 15 would not reach it.
    ASSERT_EQ(UserContent::usercontent()->TaskIDMaxNumber, 15);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr) << "not the task, the unlock";
    TaskComplete* unlocked = hub()->pTaskComplete;
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(unlocked->getLocalZOrder(), 10);
    tapNode(game, unlocked->pTaskButton.get(), 0.1);
    EXPECT_EQ(game.sceneName(), "TaskGameView");
    static_cast<engine::Layer*>(game.sceneLayer())->keyBackClicked();
    game.advance(0.6);
    EXPECT_EQ(game.sceneName(), "PropsMenu") << "the task game is no dead end";
    // Going back leaves the task unplayed, so the new hub offers the unlock again. It is fetched
    // through hub() because the earlier pointer belonged to the replaced scene.
    EXPECT_NE(hub()->pTaskComplete, nullptr) << "not played yet: unlocked again";
    tapNode(game, hub()->pTaskComplete->pExitView.get(), 0.1);
    EXPECT_EQ(hub()->pTaskComplete, nullptr) << "a battle first, if the player likes";
    EXPECT_EQ(game.sceneName(), "PropsMenu");
}

TEST(DailyTaskHub, TargetReachedLaterInTheRunUnlocksOnTheNextHubEntry) {
    GameHarness game;
    enterHub(game, {}, true);
    ASSERT_NE(hub()->pTaskViewUI, nullptr);
    tapNode(game, hub()->pTaskViewUI->pTaskButton.get(), 0.2);
    UserContent* uc = UserContent::usercontent();
    // Counting the whole target in one call reaches it whatever the day's kind is.
    DailyTasks::count(uc->TaskID, uc->TaskIDMaxNumber);  // as battles would
    // The offer is made on entry, so the hub has to be entered again before the unlock appears.
    reenterHub(game);
    EXPECT_NE(hub()->pTaskComplete, nullptr);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr);
}

TEST(DailyTaskHub, APlayedTaskGameOffersNothingAndThePanelSaysTheDayIsDone) {
    GameHarness game;
    // An id of -1 marks the task game as played, and it outranks the 99 counted.
    enterHub(game, {{"TaskID", -1}, {"TaskNumber", 99}});
    EXPECT_EQ(hub()->pTaskViewUI, nullptr);
    EXPECT_EQ(hub()->pTaskComplete, nullptr);
    // Entry opened nothing, so the panel is asked for directly to read its closing text.
    hub()->initTaskView(0);
    game.advance(0.3);
    ASSERT_NE(hub()->pTaskViewUI, nullptr);
    EXPECT_EQ(textOf(hub()->pTaskViewUI), "今天的任务完成了。明天更精彩！");
}

TEST(DailyTaskHub, ANoticeHidesTheTitleTakesTheScreenFromTheWaitAndOpensOnce) {
    GameHarness game;
    // With the day done, entry opens no panel that would stand in the notice's way.
    enterHub(game, {{"TaskID", -1}});
    network::showWait(hub());
    ASSERT_TRUE(network::waitShown());
    hub()->initTaskView(401);
    hub()->initTaskView(103);  // one at a time: the first stays
    game.advance(0.3);
    TaskViewUI* panel = hub()->pTaskViewUI;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->code(), 401);
    EXPECT_EQ(textOf(panel), "恭喜你获得骨辣炖！请在宠物升级中查看！");
    EXPECT_FALSE(panel->pTitle->isVisible());
    EXPECT_FALSE(network::waitShown()) << "the notice is what the wait was for";
    tapNode(game, panel->pTaskButton.get(), 0.2);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr);
}

TEST(DailyTaskHub, SundayNamesTheMonsterTheCountWatches) {
    // Wednesday plus four days is a Sunday, weekday 0, which is also the task's id.
    GameHarness game(GameHarness::kDefaultEpoch + int64_t{4} * 86400);  // a Sunday
    // A handbook count of 9 names monster 9 - 3 = 6, the same index as the stored enemy.
    enterHub(game, {{"TaskIDEnemy", 6}, {"tujian", 9}}, true);
    const UserContent* uc = UserContent::usercontent();
    ASSERT_EQ(uc->TaskID, 0);
    // Index 6 is read below, so the list needs at least seven entries.
    ASSERT_GT(uc->enemyList.size(), 6u);
    TaskViewUI* panel = hub()->pTaskViewUI;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel), "打倒" + uc->enemyList[6]->name + " 3次");
}

}  // namespace
