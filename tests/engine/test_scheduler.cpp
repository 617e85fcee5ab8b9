// Timers and per-frame updates: order, intervals over uneven frames, pause, self re-arming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

namespace {

// Every test starts on a reset director with a new running scene, and resets it again afterwards,
// so no timer outlives its test.
struct SchedulerTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    // Each number is one whole frame: a step of that many seconds, then endFrame.
    void run(const std::vector<float>& frames) {
        for (float dt : frames) {
            Director::getInstance()->step(dt);
            Director::getInstance()->endFrame();
        }
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalTimersCatchUpOverUnevenFrames) {
    // The same 1.0 s of game time in different frame splits fires the same ticks.
    const std::vector<std::vector<float>> splits = {
        std::vector<float>(60, 1.0f / 60), {0.5f, 0.5f}, {0.05f, 0.7f, 0.25f}, {1.0f}};
    for (const auto& split : splits) {
        // Starts over with a new scene for each split, because the timer of the last round still
        // refers to a ticks variable that has gone out of scope.
        SetUp();
        int ticks = 0;
        scene->schedule(
            [&](float dt) {
                // The callback is given its interval, not the frame time: a single 1.0 s frame
                // makes four calls of 0.25 each.
                EXPECT_FLOAT_EQ(dt, 0.25f);
                ++ticks;
            },
            "tick", 0.25f);
        run(split);
        EXPECT_EQ(ticks, 4) << "split of " << split.size() << " frames";
    }
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    int repeated = 0, once = 0;
    // The repeat count of 2 comes on top of the first call, so the calls fall due at 0.6, 0.7 and
    // 0.8 s.
    scene->schedule([&](float) { ++repeated; }, "r", 0.1f, 2, 0.5f);  // 3 calls from 0.6 s
    scene->scheduleOnce([&](float) { ++once; }, 0.3f, "o");
    run({0.2f});
    EXPECT_EQ(once, 0);
    run({0.15f});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 0);
    run({0.3f});  // 0.65 s
    EXPECT_EQ(repeated, 1);
    // At 1.65 s both late calls are made up within one frame, and the finished timer is gone.
    run({1.0f});
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("r"));
    EXPECT_FALSE(scene->isScheduled("o"));
}

TEST_F(SchedulerTest, SameFramesGiveSameOrder) {
    std::vector<std::string> order;
    auto* a = Node::create();
    auto* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Scheduled before a, though a is the older child: the expected order follows scheduling, not
    // the tree.
    b->schedule([&](float) { order.push_back("b"); }, "t", 0.1f);
    a->schedule([&](float) { order.push_back("a"); }, "t", 0.1f);
    scene->schedule([&](float) { order.push_back("s"); }, "t", 0.2f);
    run({0.1f, 0.1f});
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b", "a", "s"}));
}

TEST_F(SchedulerTest, TickThatStopsAndReArmsItself) {
    // The game's one-second ticks unschedule themselves and schedule again.
    int ticks = 0;
    // Held in a named std::function so that the lambda can refer to itself and pass itself on
    // again.
    std::function<void(float)> tick = [&](float) {
        scene->unschedule("tick");
        if (++ticks < 3) scene->scheduleOnce(tick, 1.0f, "tick");
    };
    scene->scheduleOnce(tick, 1.0f, "tick");
    // Five seconds leave two spare after the third tick, so that a stray fourth would show.
    run(std::vector<float>(std::size_t{60} * 5, 1.0f / 60));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(scene->isScheduled("tick"));
}

TEST_F(SchedulerTest, PausedNodeAndOffStageNodeDoNotTick) {
    int onStage = 0, offStage = 0;
    auto* child = Node::create();
    scene->addChild(child);
    child->schedule([&](float) { ++onStage; }, "t", 0.1f);
    RefPtr<Node> loose = Node::create();
    loose->schedule([&](float) { ++offStage; }, "t", 0.1f);
    child->pause();
    run({0.5f});
    EXPECT_EQ(onStage, 0);
    child->resume();
    // Paused time is not made up: 0.5 s gives 5 calls, not 10.
    run({0.5f});
    EXPECT_EQ(onStage, 5);
    EXPECT_EQ(offStage, 0);
    // The second it spent off stage is not made up either, so 0.1 s gives one call.
    scene->addChild(loose.get());
    run({0.1f});
    EXPECT_EQ(offStage, 1);
}

struct Counter : Node {
    ENGINE_CREATE_FUNC(Counter)
    void update(float dt) override { total += dt; }
    float total = 0;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameUntilCleanup) {
    auto* c = Counter::create();
    scene->addChild(c);
    c->scheduleUpdate();
    run({0.1f, 0.2f});
    EXPECT_FLOAT_EQ(c->total, 0.3f);
    // Keeps the counter alive after its parent lets go, so that its total can still be read.
    RefPtr<Counter> keep(c);
    c->removeFromParent(true);
    run({0.5f});
    EXPECT_FLOAT_EQ(keep->total, 0.3f);
}

}  // namespace
