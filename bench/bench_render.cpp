// One headless frame: 500 sprites of one 64 x 64 picture, each placed, turned, scaled and faded
// differently, drawn on the CPU into a 640 x 960 surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

/// A round star-like blob: opaque middle, soft edge, transparent corners.
Image blob() {
    Image img;
    img.width = img.height = 64;
    img.rgba.resize(std::size_t{64} * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            const float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
            uint8_t* p = &img.rgba[static_cast<std::size_t>(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(255 - x * 2);
            p[1] = static_cast<uint8_t>(120 + y * 2);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}

void BM_RenderFrame500Sprites(benchmark::State& state) {
    Director::getInstance()->reset();
    setContentScaleFactor(2);
    auto r = SdlRenderer::createSoftware(640, 960);
    r->setDesignSize({320, 480});
    // Every frame drawn whole: the rasteriser's own speed, not what changed.
    r->setRedrawChangedOnly(false);
    RefPtr<Texture> tex = r->createTexture(blob());
    RefPtr<Node> root(Node::create());
    Random rng(7);
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(static_cast<float>(rng.uniform(0, 320)),
                       static_cast<float>(rng.uniform(0, 480)));
        s->setRotation(static_cast<float>(rng.uniform(0, 359)));
        s->setScale(0.5f + static_cast<float>(rng.uniform(0, 100)) / 100.0f);
        s->setOpacity(static_cast<uint8_t>(rng.uniform(64, 255)));
        root->addChild(s);
    }
    ReleasePool::instance().drain();
    for (auto _ : state) {
        r->clear({0, 0, 0, 255});
        r->drawCalls = 0;
        root->visit(*r, DrawState{});
        r->flush();
        benchmark::DoNotOptimize(r->surface());
    }
    state.counters["drawCalls"] = r->drawCalls;
    if (r->pixelsRedrawn() < 640.0 * 960.0 * static_cast<double>(state.iterations()))
        state.SkipWithError("a frame was not drawn whole");
    root.reset();
    Director::getInstance()->reset();
}
BENCHMARK(BM_RenderFrame500Sprites)->Unit(benchmark::kMillisecond);

// The same 500 sprites as a game frame mostly is: ten of them move each frame, the rest stay,
// and the renderer draws again only where something changed.
void BM_RenderFrame500SpritesTenMoving(benchmark::State& state) {
    Director::getInstance()->reset();
    setContentScaleFactor(2);
    auto r = SdlRenderer::createSoftware(640, 960);
    r->setDesignSize({320, 480});
    RefPtr<Texture> tex = r->createTexture(blob());
    RefPtr<Node> root(Node::create());
    Random rng(7);
    std::vector<Sprite*> movers;
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(static_cast<float>(rng.uniform(0, 320)),
                       static_cast<float>(rng.uniform(0, 480)));
        s->setRotation(static_cast<float>(rng.uniform(0, 359)));
        s->setScale(0.5f + static_cast<float>(rng.uniform(0, 100)) / 100.0f);
        s->setOpacity(static_cast<uint8_t>(rng.uniform(64, 255)));
        root->addChild(s);
        if (i % 50 == 0) movers.push_back(s);
    }
    ReleasePool::instance().drain();
    r->clear({0, 0, 0, 255});
    root->visit(*r, DrawState{});
    r->flush();
    const double before = r->pixelsRedrawn();
    for (auto _ : state) {
        for (Sprite* s : movers) s->setPositionX(std::fmod(s->getPositionX() + 1.5f, 320.0f));
        r->clear({0, 0, 0, 255});
        root->visit(*r, DrawState{});
        r->flush();
        benchmark::DoNotOptimize(r->surface());
    }
    const double share =
        (r->pixelsRedrawn() - before) / (640.0 * 960.0 * static_cast<double>(state.iterations()));
    state.counters["redrawnShare"] = share;
    // Moving sprites always leave pixels to draw again; none would mean nothing was drawn.
    if (share <= 0) state.SkipWithError("nothing was drawn again");
}
BENCHMARK(BM_RenderFrame500SpritesTenMoving)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
