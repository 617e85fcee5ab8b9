// One frame of game update for a busy scene: 500 sprites, each looping through a move, a
// scale, a turn, a fade and a pause. The frame budget leaves this well under 0.3 ms.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

void BM_UpdateFrame500Sprites(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create();
        const int row = i / 20;  // whole rows of twenty
        s->setPosition(static_cast<float>(i % 20) * 16, static_cast<float>(row) * 19);
        scene->addChild(s);
        // Unequal lengths keep the sprites out of step, so every kind of part is running
        // somewhere in each frame.
        const float k = 1 + static_cast<float>(i % 7) * 0.1f;
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.3f * k, {5, 3}), ScaleTo::create(0.2f * k, 1.2f),
                             RotateBy::create(0.25f * k, 90), FadeTo::create(0.2f * k, 128),
                             DelayTime::create(0.1f * k))));
    }
    director->endFrame();
    for (int i = 0; i < 37; ++i) director->step(1.0f / 60);  // spread them over their parts

    for (auto _ : state) {
        director->step(1.0f / 60);
        director->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
    director->reset();
}
BENCHMARK(BM_UpdateFrame500Sprites)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
