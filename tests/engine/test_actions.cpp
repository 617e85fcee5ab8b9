// Actions: end values and durations, easing curves, sequences and their instant parts, spawns,
// repeats, removal of the node from inside its own callbacks, and nodes off stage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

namespace {

// Frame counts in the tests are durations times 60: 0.2 s is 12 frames, 0.25 s is 15.
constexpr float kFrame = 1.0f / 60;

// Counts its live instances through constructor and destructor, so a test can tell a node that was
// destroyed from one merely detached. The counter is shared by all tests and no set-up resets it,
// so a test must bring it back to 0.
struct Tracked : Node {
    ENGINE_CREATE_FUNC(Tracked)
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

// Gives each test a running scene with one empty node on stage. The director is a single shared
// instance, so it is reset both before and after a test to keep scenes and actions from leaking
// into the next one.
struct ActionTest : ::testing::Test {
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;

    void SetUp() override {
        director->reset();
        scene = Scene::create();
        director->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        // Ends a frame before the test starts, which leaves the new node held by its parent alone.
        director->endFrame();
    }
    void TearDown() override { director->reset(); }

    // Plays one whole frame: step() advances the actions, then endFrame() lets go of what the
    // frame still held. Tests that expect a removed node to be destroyed depend on the second
    // call.
    void frame(float dt = kFrame) {
        director->step(dt);
        director->endFrame();
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // A finished action leaves the node's count, so this is how the tests see that one has ended.
    // It must not be called on a node that may already be destroyed.
    bool running(const Node* n) const { return n->getNumberOfRunningActions() > 0; }
};

// Durations and end values ------------------------------------------------------------------

struct EndCase {
    const char* name;
    // A factory rather than a ready action, so that the action is made after the node is on stage
    // and prepared.
    std::function<Action*()> make;
    int frames;  // 1/60 s frames until done
    std::function<void(Node*)> prepare;
    std::function<void(const Node*)> check;
};

// Rotation 350 makes a turn to 10 cross 0, and a turn by -45 end at 305. Colour 120 lets one tint
// stay in range and another clamp: 120 - 100 = 20, but 120 + 300 = 420 becomes 255.
void startState(Node* n) {
    // Values for which start + (end - start) does not round back to end in floats.
    n->setPosition(0.7f, 0.3f);
    n->setScale(0.3f);
    n->setRotation(350);
    n->setOpacity(200);
    n->setColor({120, 120, 120});
}

TEST_F(ActionTest, FinishedActionsLeaveExactEndValuesOnTime) {
    const Vec2 start(0.7f, 0.3f);
    // The checks use == on floats on purpose: a finished action must land on its target itself,
    // not on a sum that rounds close to it. Relative actions are compared with the same float
    // expression, such as start + Vec2(10, -5).
    const std::vector<EndCase> cases = {
        {"MoveTo", [] { return MoveTo::create(0.2f, Vec2(0.1f, 0.1f)); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f)); }},
        {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(10, -5)); }, 12, startState,
         [&](const Node* n) { EXPECT_EQ(n->getPosition(), start + Vec2(10, -5)); }},
        {"JumpTo", [] { return JumpTo::create(0.3f, Vec2(0.1f, 0.1f), 30, 3); }, 18, startState,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f)); }},
        {"JumpBy", [] { return JumpBy::create(0.3f, Vec2(50, 20), 30, 2); }, 18, startState,
         [&](const Node* n) { EXPECT_EQ(n->getPosition(), start + Vec2(50, 20)); }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.2f, 1); }, 12, startState,
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.0f);
             EXPECT_EQ(n->getScaleY(), 1.0f);
         }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.25f, 0.1f, 2); }, 15, startState,
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.1f);
             EXPECT_EQ(n->getScaleY(), 2.0f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 3, 0.5f); }, 12, startState,
         [](const Node* n) {
             // The products are written out as in the action's arithmetic, since 0.3f * 3 need not
             // equal the literal 0.9f.
             EXPECT_EQ(n->getScaleX(), 0.3f * 3);
             EXPECT_EQ(n->getScaleY(), 0.3f * 0.5f);
         }},
        {"RotateTo across 0", [] { return RotateTo::create(0.2f, 10); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, -45); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 305.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.25f, 77); }, 15, startState,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeIn", [] { return FadeIn::create(0.2f); }, 12, [](Node* n) { n->setOpacity(0); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(0.2f, 10, 200, 33); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 33)); }},
        {"TintBy clamps", [] { return TintBy::create(0.2f, -100, 50, 300); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(20, 170, 255)); }},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, 30, startState,
         [&](const Node* n) { EXPECT_EQ(n->getPosition(), start); }},
        {"EaseBackOut MoveTo",
         [] { return EaseBackOut::create(MoveTo::create(0.2f, Vec2(0.1f, 0.1f))); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f)); }},
        {"EaseElasticOut ScaleTo",
         [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 0.1f)); }, 30, startState,
         [](const Node* n) { EXPECT_EQ(n->getScale(), 0.1f); }},
        {"EaseBounceOut FadeTo", [] { return EaseBounceOut::create(FadeTo::create(0.2f, 9)); }, 12,
         startState, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 9); }},
        {"EaseExponentialIn RotateTo",
         [] { return EaseExponentialIn::create(RotateTo::create(0.2f, 10)); }, 12, startState,
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        {"Sequence sums its parts",
         [] {
             // The parts last 0.1 + 0.05 + 0.1 = 0.25 s, hence 15 frames.
             return Sequence::create(MoveTo::create(0.1f, Vec2(0.1f, 0.1f)),
                                     DelayTime::create(0.05f), FadeTo::create(0.1f, 1));
         },
         15, startState,
         [](const Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f));
             EXPECT_EQ(n->getOpacity(), 1);
         }},
        {"Spawn lasts as long as its longest part",
         [] {
             return Spawn::create(MoveTo::create(0.1f, Vec2(0.1f, 0.1f)), FadeTo::create(0.3f, 1));
         },
         18, startState,
         [](const Node* n) {
             // The move ends at frame 6 of 18, so its end value must survive the 12 frames in
             // which just the fade runs.
             EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f));
             EXPECT_EQ(n->getOpacity(), 1);
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3); }, 18,
         [](Node* n) { n->setPosition(0, 0); },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 0)); }},
        {"Speed doubles the pace",
         [] { return Speed::create(MoveTo::create(1, Vec2(0.1f, 0.1f)), 2); }, 30, startState,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f)); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        c.prepare(n);
        n->runAction(c.make());
        // Stops one frame short to catch an early finish, then plays the last one to catch a late
        // one. For 12 frames, 11 reach about 0.183 s of 0.2 s. Added float steps may miss the
        // duration by a hair, which must not cost an extra frame.
        frames(c.frames - 1);
        EXPECT_TRUE(running(n)) << "finished a frame early";
        frame();
        EXPECT_FALSE(running(n)) << "still running after its duration";
        c.check(n);
        // Comes last because the node may be destroyed with it, and it keeps finished cases off
        // the stage of later ones.
        n->removeFromParent();
    }
}

TEST_F(ActionTest, MidwayValues) {
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;           // one second long
        std::function<void(const Node*)> check;  // after half a second
    };
    // Turns take the shorter way: 350 to 10 is +20, so halfway is 360, which remainder() folds to
    // 0. From 10 to 340 is -30, so halfway is -5, and the angle is expected as it is, not wrapped
    // to 355.
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(0, 0); },
         [] { return MoveTo::create(1, Vec2(100, 50)); },
         [](const Node* n) {
             EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
             EXPECT_NEAR(n->getPositionY(), 25, 1e-3);
         }},
        {"RotateTo takes the short way over 0", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         [](const Node* n) { EXPECT_NEAR(std::remainder(n->getRotation(), 360.0f), 0, 1e-3); }},
        {"RotateTo takes the short way back", [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1, 340); },
         [](const Node* n) { EXPECT_NEAR(n->getRotation(), -5, 1e-3); }},
        {"JumpBy is at the top of its hop", [](Node* n) { n->setPosition(0, 0); },
         [] { return JumpBy::create(1, Vec2(100, 0), 40, 1); },
         [](const Node* n) {
             // A hop is a parabola whose top lies at half its own time. With one hop that is the
             // middle of the action, height 40; with two, the middle is the landing between them,
             // height 0.
             EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
             EXPECT_NEAR(n->getPositionY(), 40, 1e-3);
         }},
        {"JumpBy with two hops is back down", [](Node* n) { n->setPosition(0, 0); },
         [] { return JumpBy::create(1, Vec2(100, 0), 40, 2); },
         [](const Node* n) { EXPECT_NEAR(n->getPositionY(), 0, 1e-3); }},
        {"FadeTo", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(1, 200); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 3); },
         [](const Node* n) { EXPECT_NEAR(n->getScale(), 4, 1e-4); }},
        {"TintTo",
         [](Node* n) {
             n->setColor({0, 100, 200});
         },
         [] { return TintTo::create(1, 100, 100, 0); },
         [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 100, 100)); }},
        {"EaseIn squares the fraction", [](Node* n) { n->setPosition(0, 0); },
         [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2); },
         [](const Node* n) { EXPECT_NEAR(n->getPositionX(), 25, 1e-3); }},
        {"Spawn of two moves adds them", [](Node* n) { n->setPosition(0, 0); },
         [] {
             // Both parts change the same position, so each must add its own share instead of
             // writing an absolute place. Halfway, y is 10 from the jump's drift plus 40 from its
             // top, and x is 50 from the move.
             return Spawn::create(MoveBy::create(1, Vec2(100, 0)),
                                  JumpBy::create(1, Vec2(0, 20), 40, 1));
         },
         [](const Node* n) {
             EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
             EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        c.prepare(n);
        n->runAction(c.make());
        // Thirty frames are 0.5 s, half of each one-second action. Float positions get a small
        // tolerance here because the elapsed time is a sum of rounded steps.
        frames(30);
        c.check(n);
        n->removeFromParent();
    }
}

// Easing curves -----------------------------------------------------------------------------

TEST(Easing, CurvesKeepTheirEndsAndKnownPoints) {
    struct Case {
        const char* name;
        std::function<float(float)> f;
        float t, expected;
    };
    // Both the sine and the cosine of 45 degrees, which is the angle the sine curves reach at half
    // time.
    const float root2 = std::sqrt(2.0f) / 2;
    // The powers can be checked by hand: in cubic is 0.5^3 = 0.125, while out cubic is the cube
    // root, so 0.125 gives 0.5. For the square inOut, 1 - 2 * 0.25^2 = 0.875. Exponential in at
    // 0.5 is 2^-5 = 1/32.
    const std::vector<Case> cases = {
        {"sineIn", easing::sineIn, 0.5f, 1 - root2},
        {"sineOut", easing::sineOut, 0.5f, root2},
        {"sineInOut", easing::sineInOut, 0.25f, (1 - root2) / 2},
        {"in cubic", [](float t) { return easing::in(t, 3); }, 0.5f, 0.125f},
        {"out cubic", [](float t) { return easing::out(t, 3); }, 0.125f, 0.5f},
        {"inOut square", [](float t) { return easing::inOut(t, 2); }, 0.75f, 0.875f},
        {"backIn dips below 0", easing::backIn, 0.2f, -0.046451f},
        {"backOut passes 1", easing::backOut, 0.8f, 1.046451f},
        {"backInOut", easing::backInOut, 0.5f, 0.5f},
        {"bounceOut touches 1 on its first hop", easing::bounceOut, 1 / 2.75f, 1},
        {"bounceOut", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceIn", easing::bounceIn, 0.5f, 0.234375f},
        {"bounceInOut", easing::bounceInOut, 0.5f, 0.5f},
        {"exponentialIn", easing::exponentialIn, 0.5f, 1.0f / 32},
        {"exponentialOut", easing::exponentialOut, 0.5f, 1 - 1.0f / 32},
        {"exponentialInOut", easing::exponentialInOut, 0.5f, 0.5f},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1 + 1.0f / 64},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -1.0f / 64},
        {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends must be exact, not near. The plain power 2^(10(t - 1)) gives 1/1024 at t = 0,
        // so such a curve needs its ends handled apart, or an eased action would jump at the
        // start.
        EXPECT_EQ(c.f(0), 0.0f);
        EXPECT_EQ(c.f(1), 1.0f);
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-5);
    }
}

TEST(Easing, OutCurvesMirrorTheirInCurves) {
    // The power curves are not in this list because their out form is the inverse function of the
    // in form, not its mirror.
    const std::vector<std::pair<float (*)(float), float (*)(float)>> pairs = {
        {easing::sineIn, easing::sineOut},
        {easing::backIn, easing::backOut},
        {easing::exponentialIn, easing::exponentialOut},
    };
    // Mirror means turned about the middle of the unit square. The table above has such a pair:
    // backIn(0.2) is -0.046451 and backOut(0.8) is 1 + 0.046451.
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1; t += 0.1f) EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-5) << t;
}

TEST_F(ActionTest, OvershootingEaseOverASequenceStillRunsEveryPart) {
    // Back-out passes 1 before the end: the last part must not be finished early by it.
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(EaseBackOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)),
                                                         MoveBy::create(0.5f, Vec2(50, 0)),
                                                         CallFunc::create([&] { ++calls; }))));
    // The eased fraction is above 1 from about t = 0.37, so from frame 23 of 60 the sequence is
    // asked for more than its whole length. The second move has to follow that overshoot without
    // counting as done.
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        furthest = std::max(furthest, node->getPositionX());
        if (i < 59) {
            EXPECT_EQ(calls, 0) << "frame " << i;
        }
    }
    // The back curve peaks about 10% past its end, so x climbs to about 110. A sequence that
    // clamped the fraction to 1 would stop at 100 and fail here.
    EXPECT_GT(furthest, 105);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running(node));
}

// Sequences ---------------------------------------------------------------------------------

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })));
    // The frame is longer than the move, so the move must finish exactly at 10 and the callback
    // must run in this same frame, not the next.
    frame(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_FALSE(running(node));

    node->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10))));
    // The first move starts at x = 10 and ends at 20 after 0.1 s. The remaining 0.05 s is half of
    // the second move, so y is 5.
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
}

TEST_F(ActionTest, SequenceOfInstantsFinishesInOneStep) {
    std::string trace;
    // The final callback writes 'b' just if it gets this node and finds it hidden. Hide and two
    // toggles leave it hidden, so a skipped or doubled toggle turns the mark into '?'. The
    // zero-length delay must not hold the chain for a frame or divide by its duration.
    node->runAction(Sequence::create(
        {CallFunc::create([&] { trace += 'a'; }), Hide::create(), Place::create(Vec2(3, 4)),
         DelayTime::create(0), ToggleVisibility::create(), ToggleVisibility::create(),
         CallFuncN::create([&](Node* n) { trace += n == node && !n->isVisible() ? 'b' : '?'; })}));
    frame();
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTest, OneLongFrameRunsEachCallbackOnceInOrder) {
    std::string trace;
    // The letter is captured by value because the parameter is gone once mark() returns, while
    // trace outlives the actions' frames and is shared by reference.
    auto mark = [&](char c) { return CallFunc::create([&trace, c] { trace += c; }); };
    node->runAction(Sequence::create(
        mark('a'), DelayTime::create(0.1f), mark('b'), MoveBy::create(0.2f, Vec2(5, 0)), mark('c'),
        Sequence::create(DelayTime::create(0.1f), mark('d')), mark('e')));
    frame(0.05f);
    EXPECT_EQ(trace, "a");
    // The parts last 0.4 s in all, so this frame passes the end by far and has to walk through
    // each remaining part, nested sequence included, in order.
    frame(5.0f);
    EXPECT_EQ(trace, "abcde");
    // Further frames show that a finished sequence does not fire its callbacks again.
    frames(10);
    EXPECT_EQ(trace, "abcde");
}

TEST_F(ActionTest, CallbackAfterADelayFiresOnTheFrameTheDelayEnds) {
    // The callback stores the loop counter, which starts at 1, and -1 would mean it did not run.
    // The delay of 0.2 s behind it keeps the callback away from the end of the whole action, where
    // finishing would run it anyway.
    int firedOn = -1;
    int frameNo = 0;
    // 48 frames of 1/60 s add up to a hair under 0.8 s in floats.
    node->runAction(Sequence::create(DelayTime::create(0.8f),
                                     CallFunc::create([&] { firedOn = frameNo; }),
                                     DelayTime::create(0.2f)));
    for (frameNo = 1; frameNo <= 60; ++frameNo) frame();
    // 0.8 * 60 = 48. Comparing the summed time with the duration without any slack would give 49.
    EXPECT_EQ(firedOn, 48);
}

TEST_F(ActionTest, UnevenFramesReachTheSameEndState) {
    struct Result {
        Vec2 position;
        float rotation, scale;
        uint8_t opacity;
        std::string trace;
    };
    // Plays the same action in a new scene with frame times taken from pattern in turn, until
    // nothing runs. SetUp() replaces the node member, so pointers to the earlier node must not be
    // kept between calls.
    auto play = [&](const std::vector<float>& pattern) {
        SetUp();  // a fresh director, scene and node
        std::string trace;
        node->runAction(Sequence::create(
            MoveBy::create(0.3f, Vec2(17.3f, -4.1f)), CallFunc::create([&] { trace += 'm'; }),
            Spawn::create(RotateBy::create(0.25f, 33.3f),
                          EaseSineOut::create(FadeTo::create(0.4f, 30))),
            Repeat::create(Sequence::create(JumpBy::create(0.07f, Vec2(1.1f, 0), 5, 1),
                                            CallFunc::create([&] { trace += 'j'; })),
                           4),
            EaseBounceOut::create(ScaleTo::create(0.33f, 1.7f)),
            CallFunc::create([&] { trace += 'e'; })));
        for (std::size_t i = 0; running(node); ++i) frame(pattern[i % pattern.size()]);
        return Result{node->getPosition(), node->getRotation(), node->getScale(),
                      node->getOpacity(), trace};
    };
    // One 'm' for the move, one 'j' for each of the four repeats and one 'e' at the end.
    const Result steady = play({kFrame});
    EXPECT_EQ(steady.trace, "mjjjje");
    // The action lasts 0.3 + 0.4 + 0.28 + 0.33 = 1.31 s, so frames of 3 s play it in one step and
    // frames of 0.5 s in three. The other patterns mix tiny steps with long ones.
    for (const auto& pattern : std::vector<std::vector<float>>{
             {0.013f, 0.041f, 0.002f, 0.1f}, {0.5f}, {3.0f}, {0.0001f, 0.07f}}) {
        const Result r = play(pattern);
        // Equality is exact: end values may depend on start and target, but not on how many steps
        // led there.
        EXPECT_EQ(r.position, steady.position);
        EXPECT_EQ(r.rotation, steady.rotation);
        EXPECT_EQ(r.scale, steady.scale);
        EXPECT_EQ(r.opacity, steady.opacity);
        EXPECT_EQ(r.trace, steady.trace);
    }
}

TEST_F(ActionTest, ReversedActionsUndoTheForwardOnes) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(30, -10)); }},
        {"JumpBy", [] { return JumpBy::create(0.2f, Vec2(30, -10), 20, 2); }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 2, 4); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, 75); }},
        {"TintBy", [] { return TintBy::create(0.2f, -40, 20, 10); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }},
        {"Hide", [] { return Hide::create(); }},
        {"eased Sequence",
         [] {
             return EaseSineIn::create(
                 Sequence::create(MoveBy::create(0.1f, Vec2(5, 5)), ScaleBy::create(0.1f, 2)));
         }},
        {"Spawn of unequal parts",
         [] {
             return Spawn::create(MoveBy::create(0.3f, Vec2(9, 0)), RotateBy::create(0.1f, 90));
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.05f, Vec2(0, 3)), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(1, 2);
        n->setScale(1);
        // Leaves room on both sides for the tint of -40, 20 and 10. A channel that clamped on the
        // way out could not be brought back by the opposite change.
        n->setColor({100, 100, 100});
        FiniteTimeAction* forward = c.make();
        // The cast gives access to the duration and lets the result go into a Sequence. The action
        // is reversed before it has run, so reverse() cannot rely on values read from a node.
        auto* back = dynamic_cast<FiniteTimeAction*>(forward->reverse());
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), forward->getDuration());
        n->runAction(Sequence::create(forward, back));
        // The longest pair is the spawn, twice 0.3 s or 36 frames, so 60 frames end all of them.
        frames(60);
        EXPECT_FALSE(running(n));
        EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
        EXPECT_NEAR(n->getPositionY(), 2, 1e-4);
        EXPECT_NEAR(n->getScaleX(), 1, 1e-5);
        EXPECT_NEAR(n->getScaleY(), 1, 1e-5);
        EXPECT_NEAR(n->getRotation(), 0, 1e-4);
        EXPECT_EQ(n->getColor(), Color3B(100, 100, 100));
        EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_TRUE(n->isVisible());
        n->removeFromParent();
    }
}

TEST_F(ActionTest, ReversedSpawnDelaysItsShorterParts) {
    // Played backwards, a part that ran first must run last.
    node->runAction(
        Spawn::create(MoveBy::create(0.4f, Vec2(40, 0)), RotateBy::create(0.1f, 90))->reverse());
    // The reversed turn takes 0.1 s and must end with the spawn at 0.4 s, so it waits 0.3 s first.
    // At 0.2 s the angle is still exactly 0 while the move is half done at -20.
    frames(12);  // 0.2 s
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_NEAR(node->getPositionX(), -20, 1e-3);
    frames(12);
    EXPECT_EQ(node->getRotation(), -90.0f);
}

TEST_F(ActionTest, ReversedEasingUsesTheMirrorCurve) {
    // Played backwards, the progress of a curve f is 1 - f(1 - t), which turns an easing in into
    // an easing out. The inner delay is there just to have something to wrap.
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(DelayTime::create(1))->reverse()),
              nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(DelayTime::create(1))->reverse()),
              nullptr);
    auto* out = dynamic_cast<EaseOut*>(EaseIn::create(DelayTime::create(1), 3)->reverse());
    ASSERT_NE(out, nullptr);
    // The rate must be carried over to the reversed action, not fall back to a default.
    EXPECT_EQ(out->getRate(), 3.0f);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    int calls = 0;
    Node* other = Node::create();
    scene->addChild(other);
    node->setPosition(0, 0);
    other->setPosition(100, 100);
    auto* original = RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })));
    node->runAction(original);
    frames(3);
    // The original has already run 0.05 s. The clone must start at the beginning of a pass and
    // keep its own progress, or the two nodes would disturb each other.
    other->runAction(original->clone());
    frames(57);  // node: 1 s, other: 0.95 s
    // The node completes ten passes of 0.1 s and the other nine and a half. Both callbacks count
    // into the same variable.
    EXPECT_EQ(calls, 10 + 9);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // Nine passes give 90 and the half one 5, on top of the start at 100.
    EXPECT_NEAR(other->getPositionX(), 195, 1e-3);
    EXPECT_EQ(other->getPositionY(), 100.0f);
}

// Spawn, Repeat, RepeatForever --------------------------------------------------------------

TEST_F(ActionTest, SpawnRunsPartsSideBySide) {
    int calls = 0;
    node->setPosition(0, 0);
    auto* spawn = Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), RotateBy::create(0.3f, 90),
                                CallFunc::create([&] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
    node->runAction(spawn);
    frame();
    // An instant part fires with the first frame, although the spawn lasts 0.3 s.
    EXPECT_EQ(calls, 1);
    // Together with the frame above this makes six, where the move has ended and the turn is at a
    // third of 90.
    frames(5);  // 0.1 s
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
    frames(12);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTest, RepeatRunsItsInstantPartsExactlyNTimes) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(const std::function<void()>&)> make;  // gets the counter
        int expected;
        float frameTime;
    };
    auto call = [](const std::function<void()>& f) { return CallFunc::create(f); };
    // Expected counts follow from calls per pass times passes: two calls in three passes give 6,
    // and one before, five inside and one after give 7. Frames of 0.021 s do not divide 0.05 s, so
    // passes end in the middle of a frame.
    const std::vector<Case> cases = {
        {"instant alone", [&](auto f) { return Repeat::create(call(f), 3); }, 3, kFrame},
        {"delay then call",
         [&](auto f) {
             return Repeat::create(Sequence::create(DelayTime::create(0.1f), call(f)), 4);
         },
         4, kFrame},
        {"call on both ends, one long frame",
         [&](auto f) {
             return Repeat::create(Sequence::create(call(f), DelayTime::create(0.1f), call(f)), 3);
         },
         6, 10.0f},
        {"nested", [&](auto f) { return Repeat::create(Repeat::create(call(f), 2), 3); }, 6,
         kFrame},
        {"inside a sequence",
         [&](auto f) {
             return Sequence::create(
                 call(f),
                 Repeat::create(Sequence::create(MoveBy::create(0.05f, Vec2(1, 0)), call(f)), 5),
                 call(f));
         },
         7, 0.021f},
        {"zero times", [&](auto f) { return Repeat::create(call(f), 0); }, 0, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.make([&calls] { ++calls; }));
        // At least 2 s, far beyond the longest case of 0.4 s, so a callback that fired again after
        // the end would show in the count.
        frames(120, c.frameTime);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(running(n));
        n->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatRestartsEachPassFromTheNodeAsItIs) {
    std::vector<float> seen;
    node->setPosition(0, 0);
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)),
                         CallFuncN::create([&](Node* n) { seen.push_back(n->getPositionX()); })),
        3));
    // The first frame of 0.25 s completes two passes and half of the third, the second completes
    // the rest. A pass that reused the first start position would report 10 three times.
    frames(3, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 30}));
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmWhateverTheFrames) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    // Passes end every sixth frame. Dropping the remainder at a pass end, or carrying rounding
    // errors along, would shift the count over 100 passes.
    frames(600);  // 10 s
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(running(node));
    // One long frame has to run all ten passes it covers, not just one.
    frame(1.0f);
    EXPECT_EQ(calls, 110);
    // This is 0.21 s, so two more passes end and about 0.01 s stays for the next.
    frames(7, 0.03f);  // 0.21 s
    EXPECT_EQ(calls, 112);
    EXPECT_TRUE(running(node));
}

TEST_F(ActionTest, RepeatForeverOfInstantsRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    // A pass without duration uses up no time, so going on while time is left would keep looping
    // inside one frame. One pass per frame is the rule that lets the frame end.
    frames(5);
    EXPECT_EQ(calls, 5);
}

// Removal and stopping from inside callbacks --------------------------------------------------

TEST_F(ActionTest, CallbacksThatRemoveOrStopTheirNodeEndTheAction) {
    struct Case {
        const char* name;
        // Builds the part that ends the node's actions. It sits in the middle of a longer
        // sequence, so the containers around it are still running when it takes effect.
        std::function<FiniteTimeAction*(Node*)> stopper;  // ends the node's actions
        bool removed;
    };
    const std::vector<Case> cases = {
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }, true},
        {"removeFromParent in a callback",
         [](Node* n) { return CallFunc::create([n] { n->removeFromParent(true); }); }, true},
        {"stopAllActions in a callback",
         [](Node*) { return CallFuncN::create([](Node* n) { n->stopAllActions(); }); }, false},
        {"removal deep inside nested parts",
         [](Node*) {
             // The removal fires inside a spawn, inside a sequence, inside the outer sequence and
             // its repeat, so each level has to notice that the action is over.
             return Sequence::create(DelayTime::create(0.01f),
                                     Spawn::create(RemoveSelf::create(), DelayTime::create(0.2f)));
         },
         true},
    };
    // Short frames put the stop in a frame of its own, while a 2 s frame still has time left for
    // more parts and passes after it.
    for (bool longFrame : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (longFrame ? ", one long frame" : ", short frames"));
            int after = 0;
            Tracked* n = Tracked::create();
            scene->addChild(n);
            director->endFrame();  // only the parent holds it now
            // The counter sits right behind the stopper, so one more step of the sequence or
            // another pass of the repeat would show in it.
            n->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(0.05f, Vec2(1, 0)), c.stopper(n), CallFunc::create([&] { ++after; }),
                MoveBy::create(0.05f, Vec2(1, 0)))));
            // A second action on the same node is under way when the first one stops it at 0.05 s.
            // It has to end as well, though it did not cause the stop.
            n->runAction(Sequence::create(DelayTime::create(0.02f), ScaleTo::create(1, 2)));
            if (longFrame) {
                frame(2.0f);
            } else {
                frames(30);
            }
            EXPECT_EQ(after, 0);
            if (c.removed) {
                // The node is destroyed at this point, so n must not be touched and the live count
                // is read instead.
                EXPECT_EQ(Tracked::alive, 0);
            } else {
                EXPECT_FALSE(running(n));
                // Exactly the first move was done: 1 means that the second one, behind the
                // stopper, did not add its step.
                EXPECT_EQ(n->getPositionX(), 1.0f);
                n->removeFromParent();
                // Releases the node now, so that the live count is 0 again before the next case.
                director->endFrame();
            }
        }
    }
}

TEST_F(ActionTest, NodeRemovedBySiblingCallbackIsSafe) {
    Tracked* victim = Tracked::create();
    scene->addChild(victim);
    director->endFrame();
    // The remover's actions run first in the pass, the victim's would come after.
    node->runAction(CallFunc::create([victim] { victim->removeFromParent(true); }));
    // The removal happens while the director is still going through the nodes with actions, so the
    // pass must cope with an entry that vanishes before its turn. The endless action makes sure
    // there is one to reach.
    victim->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    frames(3);
    EXPECT_EQ(Tracked::alive, 0);
}

// Off stage ---------------------------------------------------------------------------------

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    int calls = 0;
    // Held by a RefPtr because no parent owns it yet. It also keeps the node alive when it is
    // taken off the stage further down.
    RefPtr<Node> loose = Node::create();
    loose->setPosition(0, 0);
    loose->runAction(
        Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), CallFunc::create([&] { ++calls; })));
    // A full second passes, twice the length of the move. Neither position nor callback may
    // change, so time off stage does not count towards an action.
    frames(60);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, 0);

    scene->addChild(loose.get());
    frames(15);  // 0.25 s
    EXPECT_NEAR(loose->getPositionX(), 25, 1e-3);
    // The removal must not finish or restart the move: it stays at 25 through another second.
    loose->removeFromParent(false);  // off stage again, actions kept
    frames(60);
    EXPECT_NEAR(loose->getPositionX(), 25, 1e-3);
    scene->addChild(loose.get());
    frames(15);
    // The second 0.25 s completes the move from where it paused. Ending exactly at 50 shows that
    // it did not begin again from 25, and the callback ran once.
    EXPECT_EQ(loose->getPositionX(), 50.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
