// The window draws only when the screen changed: every visible change of a node on stage asks
// for a draw, and stepping a scene whose nodes stay as they are does not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "engine/Services.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Each test follows one cycle: draw() settles the screen, something happens, then dirty() tells
// whether that asked for another draw. The flag stays up until the next drawScene(), so a test
// that skips draw() between two checks would see the earlier request again.
struct RedrawTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance()->reset();
        // Services hold only the address of this fixture's generator, so TearDown must clear them
        // before the fixture is destroyed.
        services().cosmeticRandom = &cosmetic;
        renderer = SdlRenderer::createSoftware(64, 96);
        ASSERT_NE(renderer, nullptr);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The Director lets go of its scene first, while the services and the renderer still
        // exist; the renderer member dies only after TearDown returns.
        Director::getInstance()->reset();
        services() = {};
    }
    /// Draws, so that only what happens next can ask for another draw.
    void draw() {
        Director::getInstance()->drawScene(*renderer);
        // Drawing must lower the flag itself. A failure here leaves only this helper, and the
        // calling test runs on.
        ASSERT_FALSE(dirty());
    }
    static bool dirty() { return Director::getInstance()->needsRedraw(); }
    // Advances one sixtieth of a second without drawing, so a request raised by the step is still
    // there to check.
    static void step() {
        Director::getInstance()->step(1.0f / 60);
        Director::getInstance()->endFrame();
    }

    Random cosmetic{3};
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

struct Change {
    const char* what;
    // Runs twice on the same sprite, so it must set a fixed value, not a relative one, and that
    // value must differ from what a new sprite starts with.
    std::function<void(Sprite*)> apply;
};

// Each change once to a new value (must ask for a draw), then again to the same value (must not).
const std::vector<Change> kChanges = {
    {"position", [](Sprite* s) { s->setPosition(10, 20); }},
    {"position x", [](Sprite* s) { s->setPositionX(7); }},
    {"position y", [](Sprite* s) { s->setPositionY(9); }},
    {"anchor",
     [](Sprite* s) {
         s->setAnchorPoint({0, 1});
     }},
    {"ignore anchor", [](Sprite* s) { s->setIgnoreAnchorPointForPosition(true); }},
    {"content size",
     [](Sprite* s) {
         s->setContentSize({5, 6});
     }},
    {"scale", [](Sprite* s) { s->setScale(2); }},
    {"scale x y", [](Sprite* s) { s->setScale(2, 3); }},
    {"scale x", [](Sprite* s) { s->setScaleX(0.5f); }},
    {"scale y", [](Sprite* s) { s->setScaleY(0.5f); }},
    {"rotation", [](Sprite* s) { s->setRotation(30); }},
    {"opacity", [](Sprite* s) { s->setOpacity(100); }},
    {"colour",
     [](Sprite* s) {
         s->setColor({10, 20, 30});
     }},
    {"cascade opacity", [](Sprite* s) { s->setCascadeOpacityEnabled(false); }},
    {"cascade colour", [](Sprite* s) { s->setCascadeColorEnabled(true); }},
    {"visibility", [](Sprite* s) { s->setVisible(false); }},
    {"clipping", [](Sprite* s) { s->setClippingToBounds(true); }},
    {"clip rectangle",
     [](Sprite* s) {
         s->setClippingRect({1, 2, 3, 4});
     }},
    {"flip x", [](Sprite* s) { s->setFlippedX(true); }},
    {"flip y", [](Sprite* s) { s->setFlipY(true); }},
    {"blend", [](Sprite* s) { s->setBlendAdditive(true); }},
    {"texture rect",
     [](Sprite* s) {
         s->setTextureRect({0, 0, 1, 1});
     }},
};

TEST_F(RedrawTest, EveryVisibleChangeOnStageAsksForADrawAndTheSameValueDoesNot) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // A fresh sprite for each entry keeps an earlier change from already having set the value
        // under test.
        Sprite* s = Sprite::create();
        scene->addChild(s);
        EXPECT_TRUE(dirty()) << "adding a child";
        draw();
        c.apply(s);
        EXPECT_TRUE(dirty());
        draw();
        c.apply(s);
        EXPECT_FALSE(dirty()) << "set again to what it already was";
        s->removeFromParent();
        EXPECT_TRUE(dirty()) << "removing a child";
        draw();
    }
}

TEST_F(RedrawTest, ChangesOffStageLeaveTheScreenAlone) {
    // No parent holds this sprite, so the RefPtr keeps it alive until it joins the scene.
    RefPtr<Sprite> loose(Sprite::create());
    draw();
    for (const Change& c : kChanges) {
        // The changes pile up on one sprite with no draw between them; a single request would fail
        // every later check too.
        c.apply(loose.get());
        EXPECT_FALSE(dirty()) << c.what;
    }
    loose->addChild(Sprite::create());
    loose->removeAllChildren();
    EXPECT_FALSE(dirty()) << "children of a node off stage";
    scene->addChild(loose.get());
    EXPECT_TRUE(dirty()) << "it comes on stage";
}

TEST_F(RedrawTest, ReorderAndTextAskForADraw) {
    Sprite* a = Sprite::create();
    Sprite* b = Sprite::create();
    scene->addChild(a);
    scene->addChild(b);
    draw();
    a->setLocalZOrder(3);
    EXPECT_TRUE(dirty()) << "z order";
    draw();

    LayerGradient* g = LayerGradient::create({0, 0, 0, 255}, {255, 255, 255, 255}, {0, -1});
    scene->addChild(g);
    draw();
    // The end colour starts with alpha 255, so 10 is a real change; the second call below repeats
    // it and must stay quiet.
    g->setEndOpacity(10);
    EXPECT_TRUE(dirty()) << "gradient";
    draw();
    g->setEndOpacity(10);
    EXPECT_FALSE(dirty());
}

TEST_F(RedrawTest, OnlyActionsThatChangeNodesAskForADraw) {
    Sprite* s = Sprite::create();
    scene->addChild(s);
    s->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, {30, 0})}));
    step();
    draw();
    // With the step above this makes 26 steps, about 0.43 s, still inside the half-second delay.
    for (int i = 0; i < 25; ++i) {
        step();
        EXPECT_FALSE(dirty()) << "waiting, frame " << i;
    }
    int drawn = 0;
    // Forty more steps reach 66, or 1.1 s, past the one-second sequence. The move fills about 30
    // of them; asking for 28 leaves room for rounding at its ends.
    for (int i = 0; i < 40; ++i) {
        step();
        if (dirty()) ++drawn;
        // Clears the flag each frame, so the count is of frames that asked, not of one request
        // seen repeatedly.
        draw();
    }
    EXPECT_GE(drawn, 28) << "the move is drawn frame by frame";
    step();
    EXPECT_FALSE(dirty()) << "the move is over";
}

TEST_F(RedrawTest, LiveParticlesAskForADrawAndAnEmptySystemDoesNot) {
    // Emission stops after 0.1 s and a particle lives 0.2 s, so the system should be empty about
    // 0.3 s in, well within the 30 steps (0.5 s) below.
    ParticleConfig c;
    c.maxParticles = 5;
    c.life = 0.2f;
    c.emissionRate = 60;
    c.duration = 0.1f;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ASSERT_NE(ps, nullptr);
    scene->addChild(ps);
    draw();
    bool sawParticles = false;
    for (int i = 0; i < 30; ++i) {
        step();
        // Frames without particles go unchecked, as the one in which the last particle vanishes
        // may still need a draw.
        if (ps->getParticleCount() > 0) {
            sawParticles = true;
            EXPECT_TRUE(dirty()) << "frame " << i;
        }
        draw();
    }
    // Without this, a system that never emitted would pass the loop unchecked.
    ASSERT_TRUE(sawParticles);
    ASSERT_EQ(ps->getParticleCount(), 0);
    step();
    EXPECT_FALSE(dirty()) << "a finished system at rest";
}

TEST_F(RedrawTest, SteppingAScreenAtRestAsksForNothingAndASceneSwapDoes) {
    scene->addChild(LayerColor::create({10, 20, 30, 255}, 64, 96));
    scene->addChild(Sprite::create());
    draw();
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_FALSE(dirty());
    }
    Director::getInstance()->replaceScene(Scene::create());
    // The swap is checked only after a step, so the test does not depend on whether replaceScene()
    // acts at once or on the next step.
    step();
    EXPECT_TRUE(dirty());
}

}  // namespace
