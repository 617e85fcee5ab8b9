// Frames drawn off-screen through both renderer kinds, checked pixel by pixel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "RenderHelpers.h"
#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;
using namespace testpix;

/// Clears an environment variable for the fixture's lifetime.
class UnsetEnv {
  public:
    explicit UnsetEnv(const char* name) : name_(name) {
        if (const char* v = getenv(name)) old_ = v;
        unsetenv(name);
    }
    ~UnsetEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// 64 x 96 pixels showing a 32 x 48 point design: two pixels per point on both axes.
class RenderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        setContentScaleFactor(2);
        ASSERT_NE(out.get(), nullptr);
        out->setDesignSize({32, 48});
        out->clear(kBlack);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    Sprite* spriteOf(const Image& img) {
        textures.push_back(out->createTexture(img));
        return Sprite::createWithTexture(textures.back().get());
    }
    void draw(Node* root) { root->visit(*out, DrawState{}); }

    // Drawing must not need a display: nothing here may reach for a video driver.
    UnsetEnv noDisplay{"DISPLAY"};
    UnsetEnv noWayland{"WAYLAND_DISPLAY"};
    UnsetEnv noDriver{"SDL_VIDEODRIVER"};
    TestOutput out{GetParam(), 64, 96};
    std::vector<RefPtr<Texture>> textures;
    // SDL's software renderer rounds blends a little differently from ours.
    const int tol = GetParam() ? 1 : 3;
};

TEST_P(RenderTest, FrameOfLayersSpritesClipAndRotation) {
    RefPtr<Node> root(Node::create());
    root->addChild(LayerColor::create(kRed, 32, 48));

    // White picture tinted blue at half opacity over the red: 4 x 4 points around (8, 40).
    Sprite* tinted = spriteOf(solid(8, 8, kWhite));
    tinted->setColor({0, 0, 255});
    tinted->setOpacity(128);
    tinted->setPosition(8, 40);
    root->addChild(tinted);

    // A green layer bigger than its clipping parent shows only inside the parent's 8 x 8 box.
    Node* clip = Node::create();
    clip->setContentSize({8, 8});
    clip->setPosition(16, 8);
    clip->setClippingToBounds(true);
    LayerColor* green = LayerColor::create(kGreen, 16, 16);
    green->setPosition(-4, -4);
    clip->addChild(green);
    root->addChild(clip);

    // Quarters white / yellow / cyan / magenta turned 90 degrees clockwise around (24, 40).
    const Color4B yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255};
    Sprite* turned = spriteOf(quarters(8, 8, kWhite, yellow, cyan, magenta));
    turned->setRotation(90);
    turned->setPosition(24, 40);
    root->addChild(turned);

    // Dark blue added onto the red.
    Sprite* added = spriteOf(solid(4, 4, {0, 0, 100, 255}));
    added->setBlendAdditive(true);
    added->setPosition(4, 4);
    root->addChild(added);

    draw(root.get());
    const Image img = out.read();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 96);
    struct Probe {
        int x, y;
        Color4B want;
        const char* what;
    };
    const Probe probes[] = {
        {1, 1, kRed, "layer, top left"},
        {62, 94, kRed, "layer, bottom right"},
        {16, 16, {127, 0, 128, 255}, "blue tint at half opacity over red"},
        {10, 16, kRed, "just left of the tinted sprite"},
        {40, 72, kGreen, "inside the clip"},
        {30, 72, kRed, "green layer left of the clip"},
        {40, 82, kRed, "green layer below the clip"},
        {46, 14, cyan, "turned: bottom-left quarter now top left"},
        {50, 14, kWhite, "turned: top-left quarter now top right"},
        {50, 18, yellow, "turned: top-right quarter now bottom right"},
        {46, 18, magenta, "turned: bottom-right quarter now bottom left"},
        {8, 88, {255, 0, 100, 255}, "additive"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(pixelIs(img, p.x, p.y, p.want, tol)) << p.what;
}

TEST_P(RenderTest, NestedClipsIntersectAndPopRestores) {
    out->pushClip({0, 0, 16, 48});   // left half
    out->pushClip({8, 24, 24, 24});  // upper right part
    out->fillRect({0, 0, 32, 48}, {}, kBlue);
    out->popClip();
    out->fillRect({0, 0, 4, 4}, {}, kGreen);  // inside the left half again
    out->popClip();
    out->fillRect({28, 0, 4, 4}, {}, kRed);  // unclipped
    out->pushClip({0, 0, 4, 4});
    out->pushClip({20, 20, 4, 4});  // disjoint: nothing may show
    out->fillRect({0, 0, 32, 48}, {}, kWhite);
    out->popClip();
    out->popClip();

    const Image img = out.read();
    EXPECT_TRUE(pixelIs(img, 20, 20, kBlue));   // in both
    EXPECT_TRUE(pixelIs(img, 8, 20, kBlack));   // left half only
    EXPECT_TRUE(pixelIs(img, 40, 20, kBlack));  // upper right only
    EXPECT_TRUE(pixelIs(img, 20, 60, kBlack));  // left half, lower
    EXPECT_TRUE(pixelIs(img, 4, 92, kGreen));
    EXPECT_TRUE(pixelIs(img, 60, 92, kRed));
    EXPECT_TRUE(pixelIs(img, 2, 94, kGreen));  // the disjoint clip drew no white
}

TEST_P(RenderTest, ConsecutiveDrawsOfOneTextureShareADrawCall) {
    struct Case {
        const char* order;
        int calls;
        Color4B top;
    };
    const Case cases[] = {{"AAB", 2, kGreen}, {"ABA", 3, kRed}, {"AAAA", 1, kRed}};
    RefPtr<Texture> a = out->createTexture(solid(4, 4, kRed));
    RefPtr<Texture> b = out->createTexture(solid(4, 4, kGreen));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        RefPtr<Node> root(Node::create());
        for (const char* p = c.order; *p; ++p) {
            Sprite* s = Sprite::createWithTexture(*p == 'A' ? a.get() : b.get());
            s->setPosition(8, 8);
            root->addChild(s);
        }
        out->clear(kBlack);
        out->drawCalls = 0;
        draw(root.get());
        out->flush();
        EXPECT_EQ(out->drawCalls, c.calls);
        // Merging never reorders: the last sprite drawn is the one on top.
        EXPECT_TRUE(pixelIs(out.read(), 16, 80, c.top));
    }
}

TEST_P(RenderTest, RenderTextureDrawsUprightAndSaves) {
    TempDir dir;
    // Canvas 8 x 8 points = 16 x 16 pixels: red upper half, green lower half.
    RefPtr<Node> content(Node::create());
    content->addChild(LayerColor::create(kGreen, 8, 4));
    LayerColor* top = LayerColor::create(kRed, 8, 4);
    top->setPosition(0, 4);
    content->addChild(top);

    RefPtr<RenderTexture> canvas(RenderTexture::create(8, 8));
    ASSERT_TRUE(canvas->renderNode(*out, content.get()));
    EXPECT_EQ(out->outputWidth(), 64);  // back on the main output with its design
    EXPECT_EQ(out->designSize(), Size(32, 48));

    Image img;
    ASSERT_TRUE(canvas->readImage(*out, img));
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 16);
    EXPECT_TRUE(pixelIs(img, 8, 2, kRed));
    EXPECT_TRUE(pixelIs(img, 8, 13, kGreen));

    for (const char* name : {"canvas.png", "canvas.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(canvas->saveToFile(*out, dir / name));
        Image back;
        ASSERT_TRUE(loadImage(dir / name, back));
        EXPECT_EQ(back.width, 16);
        EXPECT_EQ(back.height, 16);
        EXPECT_TRUE(pixelIs(back, 8, 2, kRed, 8));  // JPEG is lossy
    }

    // Shown on the main output, the canvas keeps its top at the top.
    draw(canvas.get());
    const Image shown = out.read();
    EXPECT_TRUE(pixelIs(shown, 8, 82, kRed, tol));
    EXPECT_TRUE(pixelIs(shown, 8, 94, kGreen, tol));
    EXPECT_TRUE(pixelIs(shown, 20, 90, kBlack));
}

// A picture written a band of rows at a time has the pixels of the same node drawn into one
// canvas: nothing shifts, is lost or doubled where two bands meet, the short last band included.
TEST_P(RenderTest, APictureSavedInBandsHasThePixelsOfOneCanvas) {
    TempDir dir;
    // 40 x 150 points = 80 x 300 pixels: two whole bands of rows and a short one.
    RefPtr<Node> content(Node::create());
    content->addChild(LayerColor::create({30, 60, 90, 255}, 40, 150));
    LayerColor* across = LayerColor::create(kRed, 30, 20);  // over the first band edge
    across->setPosition(5, 80);
    content->addChild(across);
    const Color4B yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255};
    Sprite* turned = spriteOf(quarters(16, 16, kWhite, yellow, cyan, magenta));
    turned->setRotation(30);
    turned->setPosition(20, 90);  // over the first band edge too, turned
    content->addChild(turned);
    Node* clip = Node::create();  // a clip across the second band edge
    clip->setContentSize({20, 12});
    clip->setPosition(10, 24);
    clip->setClippingToBounds(true);
    LayerColor* green = LayerColor::create(kGreen, 40, 40);
    green->setPosition(-10, -10);
    clip->addChild(green);
    content->addChild(clip);

    RefPtr<RenderTexture> canvas(RenderTexture::create(40, 150));
    ASSERT_TRUE(canvas->renderNode(*out, content.get(), kBlack));
    Image whole;
    ASSERT_TRUE(canvas->readImage(*out, whole));

    ASSERT_TRUE(saveNodePicture(*out, content.get(), 40, 150, dir / "banded.png", kBlack));
    EXPECT_EQ(out->outputWidth(), 64);  // back on the main output with its design
    EXPECT_EQ(out->designSize(), Size(32, 48));
    Image banded;
    ASSERT_TRUE(loadImage(dir / "banded.png", banded));
    ASSERT_EQ(banded.width, whole.width);
    ASSERT_EQ(banded.height, whole.height);
    // Our rasteriser gives the same pixels wherever a picture lies; SDL's own renderer may
    // decide an edge pixel of a turned picture differently once it is moved, so there only
    // those pixels, on the rows next to where one band meets the next, may differ.
    int differing = 0;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            if (pixelIs(banded, x, y, whole.at(x, y), 0)) continue;
            const int fromSeam = std::min(std::abs(y - 120), std::abs(y - 240));
            if (GetParam() || fromSeam > 4) ADD_FAILURE() << "pixel " << x << "," << y;
            ++differing;
        }
    EXPECT_LE(differing, GetParam() ? 0 : 12);
    EXPECT_TRUE(pixelIs(banded, 14, 120, kRed)) << "the layer across the band edge";

    ASSERT_TRUE(saveNodePicture(*out, content.get(), 40, 150, dir / "banded.jpg", kBlack));
    Image jpeg;
    ASSERT_TRUE(loadImage(dir / "banded.jpg", jpeg));
    EXPECT_EQ(jpeg.height, 300);
    EXPECT_TRUE(pixelIs(jpeg, 14, 120, kRed, 8));

    const std::string nowhere = dir / "no-such-folder/banded.png";
    EXPECT_FALSE(saveNodePicture(*out, content.get(), 40, 150, nowhere));
    EXPECT_FALSE(saveNodePicture(*out, content.get(), 0, 150, dir / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST_P(RenderTest, ScreenshotDrawsTheRunningScene) {
    TempDir dir;
    Director* d = Director::getInstance();
    const Size oldDesign = d->getWinSize();
    d->setDesignResolutionSize(32, 48, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({10, 200, 30, 255}));
    d->runWithScene(scene);
    EXPECT_TRUE(saveScreenshot(*out, dir / "shot.png"));
    EXPECT_FALSE(saveScreenshot(*out, dir / "no-such-folder/shot.png"));
    d->setDesignResolutionSize(oldDesign.width, oldDesign.height, ResolutionPolicy::ExactFit);

    Image back;
    ASSERT_TRUE(loadImage(dir / "shot.png", back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 96);
    EXPECT_TRUE(pixelIs(back, 32, 48, {10, 200, 30, 255}));
}

TEST_P(RenderTest, TexturesOutliveTheirRenderer) {
    RefPtr<Texture> tex = out->createTexture(solid(4, 4, kRed));
    RefPtr<Sprite> sprite(Sprite::createWithTexture(tex.get()));
    sprite->setPosition(8, 8);
    TextureCache::getInstance()->setRenderer(out.get());
    out.destroy();
    EXPECT_EQ(TextureCache::getInstance()->getRenderer(), nullptr);
    EXPECT_EQ(tex->getPixelsWide(), 4);  // the size stays for measuring

    // Another renderer does not take the dead texture for one of its own.
    TestOutput other(GetParam(), 64, 96);
    other->setDesignSize({32, 48});
    other->clear(kBlack);
    EXPECT_FALSE(other->ownsTexture(tex.get()));
    sprite->visit(*other, DrawState{});
    EXPECT_TRUE(pixelIs(other.read(), 16, 80, kBlack));
}

TEST_P(RenderTest, TrianglesSharingEdgesCoverEachPixelOnce) {
    // An uneven octagon as a fan of eight half-transparent triangles: a pixel drawn twice would
    // come out brighter, a gap would stay black.
    Vertex v[9];
    v[0] = {{16, 24}, 0, 0, {255, 255, 255, 128}};
    for (int k = 0; k < 8; ++k) {
        const float a =
            (static_cast<float>(k) * 45 + 10 + static_cast<float>(k % 3) * 7) * 3.14159265f / 180;
        v[k + 1] = {{16 + 10 * std::cos(a), 24 + 10 * std::sin(a)}, 0, 0, {255, 255, 255, 128}};
    }
    int idx[24];
    for (int k = 0, i = 0; k < 8; ++k, i += 3) {
        idx[i] = 0;
        idx[i + 1] = k + 1;
        idx[i + 2] = (k + 1) % 8 + 1;
    }
    out->drawTriangles(nullptr, v, 9, idx, 24, BlendMode::Alpha);
    const Image img = out.read();
    int once = 0, other = 0, holes = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int r = img.at(x, y).r;
            if (std::abs(r - 128) <= tol)
                ++once;
            else if (r != 0)
                ++other;
            // Well inside the octagon (inner radius above 8 points) every pixel is covered.
            const float dx = (x + 0.5f) / 2 - 16, dy = 24 - (y + 0.5f) / 2;
            if (dx * dx + dy * dy < 7 * 7 && r == 0) ++holes;
        }
    EXPECT_GT(once, 900);  // about 300 square points at 4 pixels each
    EXPECT_EQ(other, 0);
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderTest, ::testing::Bool(), backendName);

// The CPU renderer draws again only what changed between frames; each frame must still come out
// exactly as a renderer drawing the whole of every frame draws it.
struct Scene {
    Color4B clear = kBlack;
    Vec2 mover{6, 10};
    float turn = 0;
    uint8_t fade = 200;
    bool extra = false;      // one more draw in the middle: the lists differ in length
    bool clipped = true;     // a clip around the lower band
    bool background = true;  // an opaque picture over the whole output first
    Color4B mark = kWhite;   // the render target's contents
};

class ChangedOnlyTest : public ::testing::Test {
  protected:
    // Ten pixels a point: a sprite spans several of the renderer's changed tiles.
    static constexpr int kW = 320, kH = 480;
    struct Side {
        std::unique_ptr<SdlRenderer> r;
        RefPtr<Texture> back, blob, target;
        std::optional<Color4B> marked;
        explicit Side(bool changedOnly) : r(SdlRenderer::createSoftware(kW, kH)) {
            r->setDesignSize({32, 48});
            r->setRedrawChangedOnly(changedOnly);
            back = r->createTexture(quarters(64, 96, kRed, kGreen, kBlue, kWhite));
            Image img = solid(8, 8, kWhite);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    put(img, x, y,
                        {static_cast<uint8_t>(x * 30), 90, static_cast<uint8_t>(y * 30),
                         static_cast<uint8_t>((x + y) * 17)});
            blob = r->createTexture(img);
            target = r->createRenderTarget(8, 8);
        }
        void draw(const Scene& s) {
            // The target is drawn into only when its contents change, as a game would.
            if (target && !(marked && marked->r == s.mark.r && marked->b == s.mark.b)) {
                marked = s.mark;
                r->setRenderTarget(target.get(), {4, 4});
                r->clear(s.mark);
                r->setRenderTarget(nullptr, {});
            }
            r->clear(s.clear);
            if (s.background) r->drawQuad(back.get(), {0, 0, 64, 96}, {32, 48}, {}, kWhite);
            r->fillRect({2, 2, 28, 6}, {}, {20, 40, 60, 120});
            AffineTransform t;
            const float c = std::cos(s.turn), sn = std::sin(s.turn);
            t = {2 * c, 2 * sn, -2 * sn, 2 * c, s.mover.x, s.mover.y};
            r->drawQuad(blob.get(), {0, 0, 8, 8}, {4, 4}, t, {255, 255, 255, s.fade});
            if (s.extra)
                r->drawQuad(blob.get(), {0, 0, 8, 8}, {4, 4}, {3, 0, 0, 3, 18, 30},
                            {200, 255, 100, 255}, false, false, BlendMode::Additive);
            if (s.clipped) r->pushClip({0, 0, 32, 12});
            r->drawQuad(blob.get(), {0, 0, 8, 8}, {4, 4}, {5, 1, -1, 5, 14, 2}, kWhite);
            if (s.clipped) r->popClip();
            r->drawQuad(target.get(), {0, 0, 8, 8}, {4, 4}, {1, 0, 0, 1, 24, 40}, kWhite);
        }
        Image read() {
            Image img;
            r->readPixels(img);
            return img;
        }
    };
    static int area(const std::vector<SdlRenderer::Area>& parts) {
        int n = 0;
        for (const auto& a : parts) n += a.w * a.h;
        return n;
    }
};

TEST_F(ChangedOnlyTest, EveryFrameMatchesAWholeRedraw) {
    Side kept(true), whole(false);
    ASSERT_TRUE(kept.r && whole.r && kept.target && whole.target);
    struct Step {
        const char* what;
        void (*change)(Scene&);
        int maxRedrawn;  // pixels the kept side may draw again (-1: any)
        int kept = -1;   // first draws kept composited under the rest (-1: any)
    };
    const Step steps[] = {
        {"first frame", [](Scene&) {}, -1, 0},
        {"nothing changed", [](Scene&) {}, 0},
        {"one sprite moved a little",
         [](Scene& s) {
             s.mover = {7.3f, 10.6f};
         },
         kW * kH / 4},
        // The background and the fill stayed the same over two frames: drawing again starts
        // from them composited.
        {"turned", [](Scene& s) { s.turn = 0.7f; }, kW * kH / 4, 2},
        {"faded", [](Scene& s) { s.fade = 90; }, kW * kH / 4, 2},
        {"a draw added", [](Scene& s) { s.extra = true; }, -1},
        {"and taken away", [](Scene& s) { s.extra = false; }, -1},
        {"clip dropped", [](Scene& s) { s.clipped = false; }, -1},
        {"render target redrawn", [](Scene& s) { s.mark = kRed; }, kW * kH / 4},
        {"no background", [](Scene& s) { s.background = false; }, -1, 0},
        {"another clear colour", [](Scene& s) { s.clear = kBlue; }, -1},
        {"moved far",
         [](Scene& s) {
             s.mover = {26, 40};
         },
         -1},
        {"still again", [](Scene&) {}, 0},
    };
    Scene scene;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        kept.draw(scene);
        whole.draw(scene);
        const Image a = kept.read(), b = whole.read();
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            differ += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
        EXPECT_EQ(differ, 0u);
        EXPECT_EQ(area(whole.r->lastRedrawn()), kW * kH);
        if (step.maxRedrawn >= 0) {
            EXPECT_LE(area(kept.r->lastRedrawn()), step.maxRedrawn);
        }
        if (step.kept >= 0) {
            EXPECT_EQ(kept.r->keptDraws(), static_cast<size_t>(step.kept));
        }
    }
}

TEST_F(ChangedOnlyTest, PictureChangedOrFreedAfterItWasDrawnKeepsTheFrameRight) {
    Side kept(true), whole(false);
    Scene scene;
    kept.draw(scene);
    whole.draw(scene);
    (void)kept.read();
    (void)whole.read();
    // Mid-frame, the render target a draw of this frame showed is drawn into again, and a
    // picture the frame drew is let go: both frames must show what was drawn at the time.
    for (Side* side : {&kept, &whole}) {
        SdlRenderer& r = *side->r;
        r.clear(kBlack);
        r.drawQuad(side->target.get(), {0, 0, 8, 8}, {4, 4}, {2, 0, 0, 2, 4, 4}, kWhite);
        r.drawQuad(side->blob.get(), {0, 0, 8, 8}, {4, 4}, {2, 0, 0, 2, 20, 20}, kWhite);
        side->blob.reset();
        r.setRenderTarget(side->target.get(), {4, 4});
        r.clear(kGreen);
        r.setRenderTarget(nullptr, {});
        r.drawQuad(side->target.get(), {0, 0, 8, 8}, {4, 4}, {2, 0, 0, 2, 20, 4}, kWhite);
    }
    const Image a = kept.read(), b = whole.read();
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_TRUE(pixelIs(a, 50, 430, kWhite));   // the target as it was when drawn first
    EXPECT_TRUE(pixelIs(a, 210, 430, kGreen));  // and as it was later
    // The next frame has nothing sound to compare with and is drawn whole.
    kept.draw(scene);
    whole.draw(scene);
    EXPECT_EQ(kept.read().rgba, whole.read().rgba);
}

}  // namespace
