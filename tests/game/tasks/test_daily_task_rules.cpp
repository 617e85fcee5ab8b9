// The daily task's rules without a screen: texts, the Sunday monster, what the hub offers,
// and the weekday reset of the save at profile load.
#include <gtest/gtest.h>

#include "../data/DataFixture.h"
#include "data/SettingKeys.h"
#include "tasks/DailyTasks.h"
#include "ui/TaskViewUI.h"

using namespace DailyTasks;

namespace {

// Each row goes through both text functions: the panel gets the target alone, the settlement line
// progress and target. The monster's name is passed every time but shows up only for kind 0.
// Progress is printed uncapped, as in 8/7, and a finished day ignores both numbers.
TEST(DailyTaskTexts, PanelAndSettlementLinesPerKind) {
    struct Case {
        int taskId, number, target;
        const char* panel;
        const char* line;
    };
    // Level 10 on a Monday wants 10 x 50000 + 250000 points.
    const Case cases[] = {
        {0, 2, 3, "打倒团团 3次", "(2/3)次"},
        {1, 120000, 750000, "今日累积获得750000分", "(120000/750000)分"},
        {2, 8, 7, "今日进行7局游戏", "游戏(8/7)次"},
        {3, 4, 24, "累积击败24只怪物", "击败(4/24)个怪物"},
        {4, 17, 309, "累积获得309个萝卜", "获得(17/309)个萝卜币"},
        {5, 36, 309, "消除309枚方块", "(36/309)个方块"},
        {6, 1, 19, "进入19次超级模式", "(1/19)次超级模式"},
        {9, 2, 10, "进入10次超级模式", "(2/10)次超级模式"},  // a damaged id reads as the last
        {kDone, 3, 9, "今天的任务完成了。明天更精彩！", "完成！！"},
    };
    for (const Case& c : cases) {
        // Names the row's id in a failure, since all rows share the same two checks.
        SCOPED_TRACE(c.taskId);
        EXPECT_EQ(panelText(c.taskId, c.target, "团团"), c.panel);
        EXPECT_EQ(settlementLine(c.taskId, c.number, c.target), c.line);
    }
}

// The index is the handbook count less three, held at 0 for small counts: 9 gives 6, 4 gives 1,
// and 2 gives 0 rather than -1.
TEST(DailyTaskRules, SundayMonsterStandsThreeBehindTheHandbook) {
    for (auto [tujian, index] : {std::pair{0, 0}, {2, 0}, {3, 0}, {4, 1}, {9, 6}}) {
        EXPECT_EQ(namedMonsterIndex(tujian), index) << "tujian " << tujian;
    }
}

// The shown mark is both input and output of the call. The rows fix the precedence: a played game
// comes first, then a reached target, then the mark. So 15 of 15 gives the unlock whether or not
// the task was shown, and sets the mark too.
TEST(DailyTaskRules, TheHubOffersTheTaskOnceAndTheUnlockWheneverItIsReached) {
    struct Case {
        int taskId, number, target;
        bool shownBefore;
        Offer offer;
        bool shownAfter;
    };
    const Case cases[] = {
        {3, 0, 15, false, Offer::TaskPanel, true},      // first entry of the run
        {3, 0, 15, true, Offer::Nothing, true},         // later entries: nothing until reached
        {3, 15, 15, false, Offer::Unlocked, true},      // reached: the unlock, not the task
        {3, 16, 15, true, Offer::Unlocked, true},       // and on every later entry
        {kDone, 99, 15, false, Offer::Nothing, false},  // task game played: nothing, no mark
        {3, 0, 0, false, Offer::TaskPanel, true},       // a target of 0 is never reached
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, because the call may change it.
        bool shown = c.shownBefore;
        EXPECT_EQ(renwuOffer(c.taskId, c.number, c.target, shown), c.offer)
            << c.taskId << " " << c.number << "/" << c.target << " shown " << c.shownBefore;
        EXPECT_EQ(shown, c.shownAfter);
    }
}

TEST(NoticeTable, EveryCodeHasItsLineAndOtherCodesShowTheTask) {
    const std::pair<int, const char*> lines[] = {
        {97, "请输入昵称！"},
        {99, "请输入昵称！"},
        {98, "请输入密码！"},
        {100, "请输入密码！"},
        {101, "昵称已存在，请重新输入！"},
        {102, "昵称已存在，请重新输入！"},
        {103, "修改失败，请检查网络连接后重试！"},
        {109, "昵称或密码有误，请重新输入！"},
        {201, "发送失败，请检查网络连接后重试！"},
        {203, "发送失败，请检查网络连接后重试！"},
        {202, "您成功的向该好友赠送了1体力！再次点击可以向TA索要体力！"},
        {204, "您向好友发送了索要体力的请求，等待TA的回复吧！"},
        {301, "添加好友失败，请检查网络连接后重试！"},
        {302, "添加好友成功！"},
        {303, "添加好友失败！输入好友萌珠号有误，或对方已经是你好友！"},
        {401, "恭喜你获得骨辣炖！请在宠物升级中查看！"},
        {501, "邀请好友失败，请检查网络连接后重试！"},
        {502, "邀请好友成功！"},
        {503, "邀请好友失败，请重试！"},
        {601, "对不起，亲！每天只能送10个体力给好友哦！"},
    };
    for (auto [code, text] : lines) {
        // Stops at the first code without a line; the text itself is then compared by content, not
        // by pointer.
        ASSERT_NE(TaskViewUI::noticeText(code), nullptr) << code;
        EXPECT_STREQ(TaskViewUI::noticeText(code), text) << code;
    }
    // Code 0 is the task itself; the others lie beside or between the listed codes, such as 104
    // between 103 and 109. Null tells the panel that there is no notice to show.
    for (int code : {0, 1, 96, 104, 200, 304, 402, 600, -4})
        EXPECT_EQ(TaskViewUI::noticeText(code), nullptr) << code;
}

// ---- The reset at profile load ----

class DailyTaskReset : public datatest::DataTest {
  protected:
    // The first instant at or after `from` whose local weekday is `weekday`.
    static int64_t nextWeekday(int64_t from, int weekday) {
        while (engine::localTimeOf(from).weekday != weekday) from += 86400;
        // A start that already falls on the wanted weekday comes back unchanged.
        return from;
    }
    // Clears the profile in memory first, so whatever the tests read afterwards came from the save
    // and the load, not from the earlier state.
    void load() {
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    }
};

TEST_F(DailyTaskReset, ANewWeekdayAtLevelTenSetsTheScoreTarget) {
    freshInstall();
    // Written straight into the save, since the load discards what memory holds. The 40 is old
    // progress that the reset must clear.
    execOn(savePath(), "update MyDate set LV=10, TaskNumber=40");
    clock->setSeconds(nextWeekday(kStart + 86400, 1));  // the next Monday
    // The stored weekday 0 differs from Monday's 1, so the load sees a new weekday whatever the
    // install had stored.
    settings->setInt(settingkeys::xingqi, 0);
    load();
    EXPECT_EQ(profile()->TaskID, kScore);
    // 10 x 50000 + 250000 for level 10.
    EXPECT_EQ(profile()->TaskIDMaxNumber, 750000);
    EXPECT_EQ(profile()->TaskNumber, 0);
    // The reset must reach the save as well as memory; joining the columns checks all three in one
    // query.
    EXPECT_EQ(saved1("select TaskID||'/'||TaskIDMaxNumber||'/'||TaskNumber from MyDate"),
              "1/750000/0");
}

TEST_F(DailyTaskReset, TheSameWeekdayAWeekLaterKeepsTheTaskAndItsProgress) {
    freshInstall();
    // After an install the task's id is the weekday number, so it serves as the expected value
    // below.
    const int weekday = profile()->TaskID;
    execOn(savePath(), "update MyDate set TaskNumber=9, TaskIDMaxNumber=15");
    // Seven days on, the weekday number is the same. The reset compares weekdays, not dates, so 9
    // of 15 survives.
    clock->setSeconds(kStart + int64_t{7} * 86400);
    load();
    EXPECT_EQ(profile()->TaskID, weekday);
    EXPECT_EQ(profile()->TaskNumber, 9);
    EXPECT_EQ(profile()->TaskIDMaxNumber, 15);
}

TEST_F(DailyTaskReset, APlayedTaskGameStaysPlayedUntilTheWeekdayChanges) {
    freshInstall();
    execOn(savePath(), "update MyDate set TaskID=-1");
    // An hour later the weekday has not changed, so the played mark must outlast this load.
    clock->advance(3600);
    load();
    EXPECT_EQ(profile()->TaskID, kDone);
    // Set from the start time, not from the advanced clock: exactly one day on, where the new
    // weekday's number replaces -1.
    clock->setSeconds(kStart + 86400);
    load();
    EXPECT_EQ(profile()->TaskID, engine::localTimeOf(kStart + 86400).weekday);
}

}  // namespace
