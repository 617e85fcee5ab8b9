// Toasts: shown over whatever scene runs, held, faded out and removed on the director's steps,
// drawn after the scene, and remembered for the report.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RenderHelpers.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/SdlRenderer.h"
#include "engine/Toast.h"

using namespace engine;

namespace {

// Steps the director by hand at sixty frames a second and reads the toast list, its history and
// drawn pixels to follow a toast from show to removal. The director and the toast list are
// singletons, so a director reset before and after a test keeps its toasts out of the next one.
// SetUp runs a scene with an opaque white layer, which gives the pixel test a known bright
// background.
struct ToastTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance()->reset();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 255, 255, 255}));
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static void stepFor(float seconds) {
        // Rounds to the nearest whole frame, since truncating could lose one: 0.75 s is 45 steps
        // and 1.0f / 60 is one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            Director::getInstance()->step(1.0f / 60);
            Director::getInstance()->endFrame();
        }
    }
    static Toasts& toasts() { return Toasts::instance(); }
};

TEST_F(ToastTest, HoldsThenFadesOutAndGoesOnTheDirectorsSteps) {
    toasts().show("邀请已复制到剪贴板");
    ASSERT_EQ(toasts().shown().size(), 1u);
    stepFor(2.0f);
    EXPECT_EQ(toasts().shown().at(0).opacity, 255) << "still held";
    stepFor(0.75f);
    ASSERT_EQ(toasts().shown().size(), 1u);
    const int fading = toasts().shown()[0].opacity;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 255);
    // Drawn once here so that the redraw asked for below comes from the next step of the fade, not
    // from an earlier change.
    Director::getInstance()->drawScene(*SdlRenderer::createSoftware(8, 8));
    stepFor(1.0f / 60);
    EXPECT_TRUE(Director::getInstance()->needsRedraw()) << "each step of the fade is drawn";
    // 120 + 45 + 1 + 18 steps in all, about 3.07 s since it was shown.
    stepFor(0.3f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(toasts().recent(), (std::deque<std::string>{"邀请已复制到剪贴板"}))
        << "the report still knows it was shown";
}

TEST_F(ToastTest, NewerOnesPushTheOldestOffAndTheHistoryKeepsTheLast) {
    toasts().show("");
    EXPECT_TRUE(toasts().empty()) << "nothing to say, nothing shown";
    // No step runs between these, so the early ones go because of the limit, not their age: t10 to
    // t12 stay shown, t3 to t12 stay in the history.
    for (int i = 1; i <= 12; ++i) toasts().show("t" + std::to_string(i));
    const auto shown = toasts().shown();
    ASSERT_EQ(shown.size(), Toasts::kMaxShown);
    EXPECT_EQ(shown.front().text, "t10");
    EXPECT_EQ(shown.back().text, "t12");
    ASSERT_EQ(toasts().recent().size(), Toasts::kHistory);
    EXPECT_EQ(toasts().recent().front(), "t3");
}

TEST_F(ToastTest, OutlivesASceneSwapAndTheResetForgetsIt) {
    toasts().show("分享成功");
    Director::getInstance()->replaceScene(Scene::create());
    stepFor(0.5f);
    EXPECT_EQ(toasts().shown().size(), 1u);
    Director::getInstance()->reset();
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(toasts().recent().empty());
}

TEST_F(ToastTest, IsDrawnOverTheSceneNearTheBottomUntilItHasFaded) {
    auto r = SdlRenderer::createSoftware(160, 240);  // half the design size
    ASSERT_NE(r, nullptr);
    // The strip's middle: centred, a little above the bottom of the screen.
    const Size design = Director::getInstance()->getWinSize();
    const int x = 80;
    // With a design height of 480: 67.2 + 12 = 79.2 units above the bottom, 39.6 pixels at half
    // size, so row 200 counted from the top.
    const int y = static_cast<int>(240 - (design.height * 0.14f + 12) / 2);
    auto pixel = [&] {
        Director::getInstance()->drawScene(*r);
        Image img;
        r->readPixels(img);
        return img.at(x, y);
    };
    EXPECT_EQ(pixel().r, 255) << "the scene alone";
    toasts().show("分享图片已保存为 share-1.jpg");
    EXPECT_LT(pixel().r, 120) << "the dark strip over the white scene";
    stepFor(Toasts::kHoldSeconds + Toasts::kFadeSeconds + 0.1f);
    EXPECT_EQ(pixel().r, 255) << "gone after the fade";
}

}  // namespace
