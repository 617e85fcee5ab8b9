// The window's software path against the headless rasteriser: a fixed scene drawn straight into
// a window's surface (SDL's dummy video driver, so no display is needed) must show exactly the
// pixels the off-screen renderer draws at the same size, in the surface's own byte order, with
// black bars where the window's shape differs from the frame's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Screen.h"
#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;

Image picture(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Red, green and blue all differ, so a swapped channel cannot go unseen.
            p[0] = static_cast<uint8_t>(40 + 200 * x / w);
            p[1] = static_cast<uint8_t>(30 + 200 * y / h);
            p[2] = static_cast<uint8_t>(x < w / 2 ? 220 : 60);
            p[3] = static_cast<uint8_t>(y < h / 2 ? 255 : 140);
        }
    return img;
}

/// Gradient, coloured layer, plain, turned, tinted, additive and half-transparent sprites.
Scene* fixedScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerGradient::create({250, 120, 20, 255}, {20, 60, 200, 255}));
    scene->addChild(LayerColor::create({0, 180, 90, 120}, 200, 90));
    Texture* tex = TextureCache::getInstance()->addImage(picture(48, 40), "screen-test-picture");
    struct Place {
        float x, y, rotation, scale;
        uint8_t opacity;
        bool additive;
    };
    const Place places[] = {{60, 400, 0, 1, 255, false},
                            {200, 380, 33, 1.7f, 255, false},
                            {120, 200, -70, 2.5f, 160, false},
                            {250, 120, 12, 1.2f, 255, true},
                            {80, 60, 180, 0.6f, 90, false}};
    for (const Place& p : places) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(p.x, p.y);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        s->setOpacity(p.opacity);
        s->setBlendAdditive(p.additive);
        if (p.opacity < 255) s->setColor({255, 200, 120});
        scene->addChild(s);
    }
    return scene;
}

/// The window's pixels as RGBA.
Image windowPixels(SDL_Window* w) {
    Image img;
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (!s) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * img.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

/// The headless rasteriser's picture of the running scene at `w` x `h`.
Image headless(int w, int h) {
    auto r = SdlRenderer::createSoftware(w, h);
    TextureCache* cache = TextureCache::getInstance();
    Renderer* before = cache->getRenderer();
    cache->setRenderer(r.get());
    Director::getInstance()->drawScene(*r);
    Image img;
    r->readPixels(img);
    r.reset();
    cache->setRenderer(before);
    return img;
}

/// Where `got` (inside `at` of it) differs from `want` in colour; alpha is not compared, a
/// window's surface keeps none.
::testing::AssertionResult sameColours(const Image& got, const SDL_Rect& at, const Image& want) {
    int differ = 0;
    std::string first;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const Color4B g = got.at(at.x + x, at.y + y), w = want.at(x, y);
            if (g.r == w.r && g.g == w.g && g.b == w.b) continue;
            if (!differ++)
                first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        std::to_string(g.r) + "," + std::to_string(g.g) + "," +
                        std::to_string(g.b) + " instead of " + std::to_string(w.r) + "," +
                        std::to_string(w.g) + "," + std::to_string(w.b);
        }
    if (!differ) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, " << first;
}

class SoftwareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Director* d = Director::getInstance();
        d->reset();
        setContentScaleFactor(2);
        d->setFrameSize(640, 960);
        d->setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
        screen = desktop::Screen::createWindow("test", 640, 960, desktop::RendererChoice::Software);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        d->runWithScene(fixedScene());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        screen.reset();
        TextureCache::getInstance()->removeAllTextures();
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<desktop::Screen> screen;
};

TEST_F(SoftwareWindowTest, ShowsWhatTheHeadlessRasteriserDrawsAtTheWindowsSize) {
    ASSERT_STREQ(screen->rendererName(), "software");
    struct Case {
        int w, h;  // 0: the size the window opened with
        const char* what;
    };
    const Case cases[] = {{0, 0, "as opened"},
                          {500, 400, "wider than the frame"},
                          {300, 700, "taller than the frame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.w) SDL_SetWindowSize(screen->window(), c.w, c.h);
        screen->draw();
        const Image shown = windowPixels(screen->window());
        ASSERT_GT(shown.width, 0);
        const desktop::Letterbox box = desktop::fitFrame(
            static_cast<float>(shown.width), static_cast<float>(shown.height), 640, 960);
        const SDL_Rect at{
            static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
            static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
        EXPECT_DOUBLE_EQ(screen->drawnPixels(), static_cast<double>(shown.width) * shown.height);
        EXPECT_TRUE(sameColours(shown, at, headless(at.w, at.h)));
        // The bars stay black (a stale picture there would show after a resize).
        if (at.x > 0) {
            EXPECT_TRUE(sameColours(
                shown, {0, 0, at.x, shown.height},
                Image{at.x, shown.height,
                      std::vector<uint8_t>(static_cast<size_t>(at.x) * shown.height * 4, 0)}));
        }
        if (at.y > 0) {
            EXPECT_TRUE(sameColours(
                shown, {0, 0, shown.width, at.y},
                Image{shown.width, at.y,
                      std::vector<uint8_t>(static_cast<size_t>(shown.width) * at.y * 4, 0)}));
        }
    }
}

// A screenshot is the frame, whatever size the window has, and the window still shows its own
// picture afterwards.
TEST_F(SoftwareWindowTest, ScreenshotIsTheFrameAsDrawnHeadless) {
    SDL_SetWindowSize(screen->window(), 500, 400);
    screen->draw();
    Image shot;
    ASSERT_TRUE(screen->capture(shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(Director::getInstance()->needsRedraw());
    EXPECT_TRUE(sameColours(shot, {0, 0, 640, 960}, headless(640, 960)));
}

// Later frames draw again only what changed; the window must still show every frame exactly as
// the headless rasteriser draws it whole.
TEST_F(SoftwareWindowTest, FramesDrawnInPartShowTheWholeFrame) {
    screen->draw();
    auto showsTheFrame = [&] {
        const Image shown = windowPixels(screen->window());
        const desktop::Letterbox box = desktop::fitFrame(
            static_cast<float>(shown.width), static_cast<float>(shown.height), 640, 960);
        const SDL_Rect at{
            static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
            static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
        return sameColours(shown, at, headless(at.w, at.h));
    };
    const std::vector<Node*>& nodes = Director::getInstance()->getRunningScene()->getChildren();
    ASSERT_GE(nodes.size(), 7u);
    struct Step {
        const char* what;
        void (*change)(const std::vector<Node*>&);
        bool inPart;  // less than the whole window drawn again
    };
    const Step steps[] = {
        {"a sprite moved", [](const std::vector<Node*>& n) { n[2]->setPosition(70, 390); }, true},
        {"another turned and faded",
         [](const std::vector<Node*>& n) {
             n[6]->setRotation(150);
             n[6]->setOpacity(200);
         },
         true},
        {"the additive one gone", [](const std::vector<Node*>& n) { n[5]->setVisible(false); },
         true},
        {"the layer recoloured",
         [](const std::vector<Node*>& n) { static_cast<LayerColor*>(n[1])->setOpacity(250); },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(nodes);
        screen->draw();
        EXPECT_EQ(screen->redrawnPixels() < screen->drawnPixels(), step.inPart);
        EXPECT_GT(screen->redrawnPixels(), 0);
        EXPECT_TRUE(showsTheFrame());
    }
    // The comparison lends the pictures to another renderer, and back in the window's they are
    // new pictures: one frame draws them again, the next draws nothing.
    screen->draw();
    screen->draw();
    EXPECT_EQ(screen->redrawnPixels(), 0);
    EXPECT_TRUE(showsTheFrame());
}

// Within one scene, a big picture from a file that frames have stopped drawing (a closed
// panel's sheet) is let go after a few seconds of frames, and shows again as it was when it
// comes back; the background drawn on every frame and small pictures are kept.
TEST(ScreenPictures, ABigPictureNoLongerDrawnIsLetGoAndComesBackTheSame) {
    TempDir dir;
    Director* d = Director::getInstance();
    d->reset();
    setContentScaleFactor(2);
    d->setFrameSize(640, 960);
    d->setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
    auto screen = desktop::Screen::createOffscreen(640, 960);
    ASSERT_NE(screen, nullptr);
    TextureCache* cache = TextureCache::getInstance();
    const std::string background = dir / "background.png", panel = dir / "panel.png",
                      icon = dir / "icon.png";
    ASSERT_TRUE(saveImage(picture(640, 960), background));
    ASSERT_TRUE(saveImage(picture(300, 260), panel));
    ASSERT_TRUE(saveImage(picture(40, 30), icon));
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create(background);
    back->setPosition(160, 240);
    Sprite* shown = Sprite::create(panel);
    shown->setPosition(150, 250);
    shown->setRotation(20);
    Sprite* small = Sprite::create(icon);
    small->setPosition(60, 80);
    for (Sprite* s : {back, shown, small}) scene->addChild(s);
    d->runWithScene(scene);

    Image before;
    ASSERT_TRUE(screen->capture(before));
    shown->setVisible(false);
    small->setVisible(false);
    for (int frame = 0; frame < 60; ++frame) screen->draw();  // one second: nothing let go
    EXPECT_NE(cache->textureForKey(panel)->handle(), nullptr);
    for (int frame = 0; frame < 240; ++frame) screen->draw();
    EXPECT_EQ(cache->textureForKey(panel)->handle(), nullptr) << "not drawn for four seconds";
    EXPECT_NE(cache->textureForKey(icon)->handle(), nullptr) << "small: kept";
    EXPECT_NE(cache->textureForKey(background)->handle(), nullptr) << "drawn: kept";

    shown->setVisible(true);
    small->setVisible(true);
    Image after;
    ASSERT_TRUE(screen->capture(after));
    EXPECT_NE(cache->textureForKey(panel)->handle(), nullptr);
    EXPECT_TRUE(sameColours(after, {0, 0, 640, 960}, before));

    d->reset();
    screen.reset();
    cache->removeAllTextures();
}

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromAGraphicsCard) {
    const struct {
        const char* gl;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa OffScreen / swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(desktop::isSoftwareGlRenderer(c.gl), c.cpu) << c.gl;
}

}  // namespace
