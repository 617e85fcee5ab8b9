// Screen set-up at launch and the background / foreground round trip.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/MainMenu.h"
#include "engine/Renderer.h"

using namespace engine;

TEST(AppDelegateScreen, OnlyAFrameExactly1136HighGetsTheTallDesign) {
    const std::pair<Size, Size> cases[] = {{{640, 1136}, {320, 568}},
                                           {{640, 960}, {320, 480}},
                                           {{720, 1280}, {320, 480}},
                                           {{600, 1135}, {320, 480}}};
    for (auto [frame, design] : cases) {
        GameHarness game;
        Director::getInstance()->setFrameSize(frame.width, frame.height);
        game.launch();
        EXPECT_EQ(Director::getInstance()->getWinSize(), design) << frame.height;
        EXPECT_FLOAT_EQ(contentScaleFactor(), 2.0f);
        EXPECT_EQ(UserContent::usercontent()->isTallScreen, frame.height == 1136 ? 1 : 0);
        EXPECT_FLOAT_EQ(UserContent::usercontent()->viewScaleY, frame.height / design.height);
        EXPECT_EQ(game.files.searchPaths(), std::vector<std::string>{"hd"});
    }
}

TEST(AppDelegateLifeCycle, BackgroundStampsAndPausesForegroundCatchesUp) {
    GameHarness game;
    game.launch();
    game.advance(0.5);
    UserContent* uc = UserContent::usercontent();
    ASSERT_FALSE(game.audio.currentMusic().empty()) << "menu music plays on a first run";
    uc->Life = 20;
    uc->tiliTime = 100;
    game.app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(game.audio.isMusicPaused());
    EXPECT_EQ(uc->Time, game.clock.nowMilliseconds());
    game.clock.advance(100 + 720);  // away long enough for two points
    game.app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(game.audio.isMusicPaused());
    EXPECT_EQ(uc->Life, 22);
    EXPECT_FALSE(uc->isSharing);
}
