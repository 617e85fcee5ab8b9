// Real headless battles count today's task where it says and nowhere else: cleared tiles,
// super-mode starts, felled monsters, the settled score and carrot coins (a committed battle
// is counted by the props shop's start, tests/game/hub/test_props_shop.cpp). The settlement's
// help button shows today's task over it.
#include "../battle/FlowFixture.h"
#include "battle/GameJieSuan.h"
#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/LabelTTF.h"
#include "tasks/DailyTasks.h"
#include "ui/TaskViewUI.h"

namespace {

// What a case does in the battle; act() turns each value into real play or a real settlement.
enum class Action { Link3, ElementTap, SuperFromChain, FellMonster, Settle };

// One row of the table: the task of the day, the action played and how far TaskNumber must move. A
// gain of 0 states that the action must leave this task alone.
struct CountCase {
    const char* name;
    int taskId;
    Action action;
    // Matters to task 0, which counts one particular monster: the same kill gains 1 with 0 here
    // and nothing with 5. Task 3 counts the kill whichever monster it is.
    int namedMonster;  // TaskIDEnemy
    int gain;
};

class DailyTaskBattle : public FlowFixture, public ::testing::WithParamInterface<CountCase> {
  protected:
    // Repaints the board before linking, so it can be called again and again whatever the refill
    // brought. The last string is row y = 0, which is where the link runs.
    void linkThree() {
        paint({"......", "......", "......", "......", "......", "444..."});
        link({{0, 0}, {1, 0}, {2, 0}});
        untilSettled();
    }
    // An ASSERT that fails in here ends only this function; the test body still goes on to its own
    // checks.
    void act(Action a) {
        UserContent* uc = UserContent::usercontent();
        switch (a) {
            case Action::Link3:
                linkThree();
                break;
            case Action::ElementTap:
                paint({"......", "......", "......", "......", "......", "8....."});
                tapCell(0, 0);
                untilUnlocked();
                break;
            case Action::SuperFromChain:
                // The number of links needed is not fixed, so it links until the super clock runs
                // and gives up after 12. fromChain then shows that the combo strip started it and
                // not an element tile.
                for (int i = 0; i < 12 && !layer->combo().superClock().running(); ++i) linkThree();
                ASSERT_TRUE(layer->combo().superClock().fromChain)
                    << "quick links fill the combo strip";
                linkThree();  // a link in super mode starts nothing new
                break;
            case Action::FellMonster:
                // One monster with a single hit point is left, so one link is enough to fell it.
                // This is set up before the fighters are brought in.
                uc->enemyList.resize(1);
                uc->enemyList[0]->hp = 1;
                layer->addEPet();
                layer->bringFightersIn();
                game.advance(0.5);
                linkThree();
                // The hit lands some time after the link has settled, so wait up to 120 frames for
                // the monster to go. The index moving from 0 to 1 is the proof of the kill.
                for (int i = 0; i < 120 && layer->currentMonster(); ++i) game.frame();
                ASSERT_EQ(layer->fight().monsterIndex(), 1) << "the monster fell";
                break;
            case Action::Settle:
                uc->GameBigNumber = 1000000;  // no new best: straight to the settlement
                // Score and carrots are both set, with different values, so a task that took the
                // wrong one would show it: task 1 must gain 12345 and task 4 must gain 17.
                layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 12345);
                layer->pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, 17);
                layer->fight().placeAt({.monstersDefeated = 0});
                layer->jiesuanF();
                game.advance(0.5);
                ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
                break;
        }
    }
};

// The task is set after the launch, so whatever the launch did to these fields is overwritten.
// Counting starts at 4 of 5: three cleared tiles give 7, past the target. The same number must be
// in the save without any further call to store it.
TEST_P(DailyTaskBattle, CountsOnlyWhatTodaysTaskWants) {
    const CountCase& c = GetParam();
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->TaskID = c.taskId;
    uc->TaskIDEnemy = c.namedMonster;
    uc->TaskIDMaxNumber = 5;  // counting goes on past the target
    uc->TaskNumber = 4;
    uc->store(&UserContent::TaskNumber);
    act(c.action);
    EXPECT_EQ(uc->TaskNumber, 4 + c.gain);
    EXPECT_EQ(stored("TaskNumber"), 4 + c.gain) << "saved at once";
}

// Most actions appear with a task that counts them and with one that does not. A link, for
// example, gains 3 for task 5 but 0 for tasks 6 and 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyTaskBattle,
    ::testing::Values(CountCase{"tiles", 5, Action::Link3, 0, 3},
                      CountCase{"a link is no super mode", 6, Action::Link3, 0, 0},
                      CountCase{"a link fells nothing", 3, Action::Link3, 0, 0},
                      CountCase{"super mode from the element tile", 6, Action::ElementTap, 0, 1},
                      CountCase{"super mode from the combo strip", 6, Action::SuperFromChain, 0, 1},
                      CountCase{"any monster", 3, Action::FellMonster, 0, 1},
                      CountCase{"the named monster", 0, Action::FellMonster, 0, 1},
                      CountCase{"another monster than the named", 0, Action::FellMonster, 5, 0},
                      CountCase{"the settled score", 1, Action::Settle, 0, 12345},
                      CountCase{"the settled carrots", 4, Action::Settle, 0, 17},
                      CountCase{"a settlement fells nothing", 3, Action::Settle, 0, 0},
                      CountCase{"a finished day counts nothing", DailyTasks::kDone, Action::Settle,
                                0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
        // Test names may hold only letters, digits and underscores, so "any monster" becomes
        // any_monster. Names must still differ after that. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// DailyTaskBattle needs a parameter for each test, so the plain settlement tests get a fixture of
// their own.
class SettlementTask : public FlowFixture {};

// The settlement's line shows progress and target, 3/24, while the panel names the target alone.
// The panel's own button sends it away, and it is removed only when the slide has ended.
TEST_F(SettlementTask, TheHelpButtonSlidesTodaysTaskInAndOutOverTheSettlement) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->TaskID = DailyTasks::kDefeats;
    uc->TaskIDMaxNumber = 24;
    uc->TaskNumber = 3;
    uc->GameBigNumber = 1000000;
    layer->fight().placeAt({.monstersDefeated = 0});
    layer->jiesuanF();
    game.advance(0.5);
    GameJieSuan* settlement = layer->settlement().pGameJieSuan;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(settlement->pTaskContent.get())->getString(),
              "击败(3/24)个怪物");

    game.tap(ui::worldCentre(settlement->pTaskButton.get()));
    game.tap(ui::worldCentre(settlement->pTaskButton.get()));  // one panel however often
    game.advance(0.25);
    TaskViewUI* panel = layer->settlement().pTaskViewUI;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->code(), 1);
    EXPECT_EQ(panel->getLocalZOrder(), 20);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0)) << "slid in";
    EXPECT_EQ(static_cast<engine::LabelTTF*>(panel->pTaskTTF.get())->getString(),
              "累积击败24只怪物");

    game.tap(ui::worldCentre(panel->pTaskButton.get()));
    game.advance(0.1);
    // This check must come before the panel is read again: the pointer was taken earlier and is
    // good only while the panel is still there. After 0.1 s it is on its way down, after 0.3 s it
    // is gone.
    ASSERT_NE(layer->settlement().pTaskViewUI, nullptr) << "still sliding out";
    EXPECT_LT(panel->getPositionY(), 0);
    game.advance(0.2);
    EXPECT_EQ(layer->settlement().pTaskViewUI, nullptr);
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr) << "back on the settlement";
}

// With the task done the line carries no numbers, so neither the count nor the target is set here.
TEST_F(SettlementTask, AfterTheTaskGameTheLineReadsDone) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->TaskID = DailyTasks::kDone;
    uc->GameBigNumber = 1000000;
    layer->fight().placeAt({.monstersDefeated = 0});
    layer->jiesuanF();
    game.advance(0.5);
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(layer->settlement().pGameJieSuan->pTaskContent.get())
                  ->getString(),
              "完成！！");
}

}  // namespace
