// One reset for the whole process: whatever a run leaves behind (scene pointers, hooks, the
// snapshot, the carry-overs between scenes, the tall-screen tutorial rectangles), the next
// harness starts from the same state as the first.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/GameState.h"
#include "app/HostBridge.h"
#include "app/MainMenu.h"
#include "battle/GameLayer.h"

namespace {

void useTallScreen() { engine::Director::getInstance()->setFrameSize(640, 1136); }

TEST(GameStateReset, ASecondRunStartsWhereTheFirstDid) {
    const GameState fresh;
    {
        GameHarness first;
        useTallScreen();
        first.launch();
        first.advance(0.5);
        ASSERT_NE(MainMenu::maininstance, nullptr);
        ASSERT_EQ(UserContent::StudyTestRect3[0][1], fresh.studyRect3[0][1] + 44)
            << "the tall screen moves the tutorial rectangles";
        // What other runs leave set, and the old per-name reset list forgot.
        UserContent::isStart = true;
        GameLayer::scoreAll = 1234;
        HostBridge::pendingDianle = 5;
        HostBridge::onOpenDailyTasks = [] {};
        ProfileSnapshot::json_userInfo["GemNumber"] = 3;
        UserContent::usercontent()->Diamond = 99;
    }
    GameHarness second;
    EXPECT_FALSE(UserContent::isStart);
    EXPECT_EQ(GameLayer::scoreAll, 0);
    EXPECT_EQ(HostBridge::pendingDianle, 0);
    EXPECT_FALSE(HostBridge::onOpenDailyTasks);
    EXPECT_TRUE(ProfileSnapshot::json_userInfo.isNull());
    EXPECT_EQ(UserContent::usercontent()->Diamond, 0);
    EXPECT_EQ(MainMenu::maininstance, nullptr);
    EXPECT_EQ(UserContent::StudyTestRect3, fresh.studyRect3);

    // Moved again from where they start, exactly once.
    useTallScreen();
    second.launch();
    second.advance(0.5);
    EXPECT_EQ(UserContent::StudyTestRect3[0][1], fresh.studyRect3[0][1] + 44);
}

}  // namespace
