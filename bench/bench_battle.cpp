// The game's own figures, headless through the real scenes: one frame of a busy battle, the
// start-up of a fresh install and to the hub, and the speed at which an autoplayed battle runs
// (without drawing, and drawn in software at 640 x 960).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameHarness.h"
#include "app/MainMenuUI.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "board/GameTile.h"
#include "board/TileKinds.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

using Cell = std::array<int, 2>;

bool freeTile(int x, int y, int colour) {
    GameTile* t = GameBox::objectAtXandY(x, y);
    return t != GameBox::OutBorderTile.get() && t->value == colour && !t->busy && !t->isIced();
}

/// The first `length` touching free tiles of one colour found on the board (empty when none):
/// the finger of a player who links whatever they see first.
std::vector<Cell> findLink(std::size_t length) {
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const int c = GameBox::objectAtXandY(x, y)->value;
            if (!TileKind::isColour(c) || !freeTile(x, y, c)) continue;
            std::vector<Cell> path{{x, y}};
            while (path.size() < length) {
                bool grew = false;
                const Cell last = path.back();
                for (int dx = -1; dx <= 1 && !grew; ++dx)
                    for (int dy = -1; dy <= 1 && !grew; ++dy) {
                        const Cell next{last[0] + dx, last[1] + dy};
                        if ((!dx && !dy) || !freeTile(next[0], next[1], c)) continue;
                        bool used = false;
                        for (const Cell& p : path) used |= p == next;
                        if (used) continue;
                        path.push_back(next);
                        grew = true;
                    }
                if (!grew) break;
            }
            if (path.size() == length) return path;
        }
    return {};
}

TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }

/// A battle on a fresh save, past its countdown, with two pets of the list in the team.
struct Battle {
    GameHarness game;
    GameLayer* layer = nullptr;
    Touch touch;

    Battle() {
        GameLayer::requestDevBattle();
        game.launch();
        game.advance(3.0);
        layer = GameLayer::GameLayerInstance;
        if (!layer || layer->gameState != 5 || !layer->box()) {
            layer = nullptr;
            return;
        }
        UserContent* uc = UserContent::usercontent();
        if (uc->petList.size() < 2) {
            layer = nullptr;
            return;
        }
        layer->petTeam = {uc->petList[0]->id, uc->petList[1]->id, -1};
        layer->addMyPet();
        layer->bringFightersIn();
    }
    bool playing() const {
        return layer && GameLayer::GameLayerInstance == layer && layer->gameState == 5 &&
               layer->box() && !layer->pGameMaxNumber;
    }
    void frame() { game.frame(); }
    void down(Cell c) {
        touch.location = touch.previous = touch.start = GameTile::cellCentre(c[0], c[1]);
        dispatcher()->touchBegan(touch);
    }
    void move(Cell c) {
        touch.previous = touch.location;
        touch.location = GameTile::cellCentre(c[0], c[1]);
        dispatcher()->touchMoved(touch);
    }
    void up() { dispatcher()->touchEnded(touch); }
};

// (b) One frame of a busy battle: super mode on, bullets in flight at the monster, a finger
// holding a link on the board. What the frame disturbs is put back outside the timing.
void BM_BusyBattleFrame(benchmark::State& state) {
    constexpr std::size_t kBullets = 8;
    std::unique_ptr<Battle> b;
    bool holding = false;
    auto rebuild = [&] {
        b.reset();
        b = std::make_unique<Battle>();
        holding = false;
        if (b->layer) b->game.advance(1.0);  // the fighters step in
    };
    // Everything that makes the frame busy, topped up; the fighters cannot fall meanwhile.
    auto keepBusy = [&] {
        if (!b->playing()) rebuild();
        if (!b->playing()) return false;
        GameLayer* l = b->layer;
        if (!l->isSuperMode()) l->addMoLayerUI(1);
        for (auto& p : l->fight().pets()) p->hp = p->maxHp;
        if (GamePet* m = l->currentMonster()) m->hp = m->maxHp;
        for (int i = 0; l->fight().bullets().size() < kBullets && i < 6; ++i)
            l->launchBullet(GameTile::cellCentre(i % 6, i / 6));
        if (holding && l->box()->readyToRemoveTiles.empty()) {
            b->up();
            holding = false;
        }
        if (!holding && !l->box()->isLocked()) {
            // Two tiles: the link is drawn (markers, line) but letting go would clear nothing.
            if (const auto cells = findLink(2); !cells.empty()) {
                b->down(cells[0]);
                b->move(cells[1]);
                holding = true;
            }
        }
        return true;
    };
    rebuild();
    if (!keepBusy()) {
        state.SkipWithError("no battle to play");
        return;
    }
    std::size_t bullets = 0, superFrames = 0, linkFrames = 0, frames = 0;
    for (auto _ : state) {
        b->frame();
        state.PauseTiming();
        ++frames;
        bullets += b->layer ? b->layer->fight().bullets().size() : 0;
        superFrames += b->layer && b->layer->isSuperMode();
        linkFrames += holding;
        const bool ok = keepBusy();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the battle ended and could not be set up again");
            break;
        }
    }
    if (frames) {
        state.counters["bulletsInFlight"] = static_cast<double>(bullets) / frames;
        state.counters["superShare"] = static_cast<double>(superFrames) / frames;
        state.counters["linkShare"] = static_cast<double>(linkFrames) / frames;
    }
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond);

Vec2 startButtonPoint() {
    MainMenuUI* ui = MainMenuUI::MainMenuUIinstance;
    if (!ui || !ui->startButton) return {};
    return ui->startButton->getParent()->convertToWorldSpace(ui->startButton->getPosition());
}

/// From launch to the scene after the start scene: launch, frames until the start button
/// takes a press, the press, frames until the next scene runs. Offline, so the network wait
/// is none. `dataDir` empty: the harness's own fresh folder.
bool startUp(GameHarness& game, const std::string& dataDir, double& gameSeconds) {
    if (!dataDir.empty()) game.useDataDir(dataDir);
    game.launch();
    // The press is made once the start button is there and no waiting overlay covers it; the
    // button takes it when its press animation ends. A press that fell through is made again.
    int sincePress = -1;
    for (int f = 0; f < 1200 && game.sceneName() == "MainMenu"; ++f) {
        MainMenuUI* ui = MainMenuUI::MainMenuUIinstance;
        const bool taken = ui && ui->startPressed;
        if (!taken && (sincePress < 0 || sincePress > 30) && ui && ui->startButton &&
            !LinkNewwork::link()->waitOverlay) {
            game.tap(startButtonPoint());
            sincePress = 0;
        }
        if (sincePress >= 0) ++sincePress;
        game.frame();
    }
    gameSeconds = Director::getInstance()->getGameSeconds();
    return game.sceneName() != "MainMenu";
}

// (c) Start-up of a fresh install: an empty data folder (the save is created), to the first
// scene after the start scene; a fresh save goes to the tutorial battle, not yet the hub.
void BM_StartUpFreshDataDir(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameHarness>();
        state.ResumeTiming();
        if (!startUp(*game, {}, gameSeconds)) {
            state.SkipWithError("the start scene did not go on");
            break;
        }
        state.PauseTiming();
        state.SetLabel(game->sceneName());
        game.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsStepped"] = gameSeconds;
}
BENCHMARK(BM_StartUpFreshDataDir)->Unit(benchmark::kMillisecond);

// (c) Start-up to the hub: a save whose tutorial is done (made once, copied fresh for every
// run so each one starts from the same files).
void BM_StartUpToHub(benchmark::State& state) {
    TempDir seed;
    {
        GameHarness first;
        double ignored = 0;
        if (!startUp(first, seed.path(), ignored)) {
            state.SkipWithError("no first run");
            return;
        }
        UserContent::usercontent()->setMyDate("Teaching", 2);
        first.app->applicationDidEnterBackground();
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir copy;
        std::filesystem::copy(seed.path(), copy.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        auto game = std::make_unique<GameHarness>();
        state.ResumeTiming();
        const bool ok = startUp(*game, copy.path(), gameSeconds);
        state.PauseTiming();
        const std::string scene = game->sceneName();
        game.reset();
        state.ResumeTiming();
        if (!ok || scene != "PropsMenu") {
            state.SkipWithError(("reached " + scene + ", not the hub").c_str());
            break;
        }
    }
    state.counters["gameSecondsStepped"] = gameSeconds;
}
BENCHMARK(BM_StartUpToHub)->Unit(benchmark::kMillisecond);

/// A save past the tutorial, made once by the bot: a fresh save, then one battle (the tutorial).
const std::string& playedSave() {
    static TempDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        GameHarness game;
        game.useDataDir(dir.path());
        DevTeam::request({1, 2, 3});
        game.launch();
        AutoPlayer bot(1, 1);
        for (int f = 0; f < 600 * 60 && !bot.done(); ++f) {
            DevTeam::applyWhenLoaded();
            bot.step();
            game.frame();
        }
        game.app->applicationDidEnterBackground();
    }
    return dir.path();
}

// (a) Game speed: the bot plays one battle on a save past the tutorial, from the start scene
// through the hub, the battle with a team of three and its settlement back to the hub, as fast
// as the machine steps it. With range(0) = 1 every changed frame is also drawn in software at
// 640 x 960, as the window would draw it.
void BM_AutoplayedBattleGameSpeed(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    const std::string& save = playedSave();
    double gameSeconds = 0, wallSeconds = 0;
    long long drawn = 0, drawCalls = 0, skipped = 0;
    double redrawn = 0;
    int runs = 0, battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir copy;
        std::filesystem::copy(save, copy.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        auto game = std::make_unique<GameHarness>();
        game->useDataDir(copy.path());
        std::unique_ptr<SdlRenderer> renderer;
        if (draw) renderer = SdlRenderer::createSoftware(640, 960);
        if (draw && !renderer) {
            state.SkipWithError("no software renderer");
            break;
        }
        // The pictures must live in the renderer that draws them, or every sprite is skipped.
        if (renderer) TextureCache::getInstance()->setRenderer(renderer.get());
        DevTeam::request({1, 2, 3});
        auto bot = std::make_unique<AutoPlayer>(1, 7 + runs);
        Director* d = Director::getInstance();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game->launch();
        // At most an hour of game time: a run that never ends is a fault, not a figure.
        for (int f = 0; f < 3600 * 60 && !bot->done(); ++f) {
            DevTeam::applyWhenLoaded();
            bot->step();
            game->frame();
            if (renderer && d->needsRedraw()) {
                d->drawScene(*renderer);
                renderer->present();  // finishes the frame, as the window does
                ++drawn;
            }
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (renderer) {
            drawCalls += renderer->drawCalls;
            skipped += renderer->skippedDraws();
            redrawn += renderer->pixelsRedrawn();
        }
        gameSeconds += d->getGameSeconds();
        battles += static_cast<int>(bot->battles().size());
        ++runs;
        const bool finished = bot->done() && bot->stuckCount() == 0;
        bot.reset();
        renderer.reset();
        game.reset();
        state.ResumeTiming();
        if (!finished) {
            state.SkipWithError("the bot did not finish its battle");
            break;
        }
        // A drawing run that drew nothing, or skipped pictures, measures something else.
        if (draw && (drawn == 0 || drawCalls == 0 || skipped > 0)) {
            state.SkipWithError(skipped > 0 ? "the renderer skipped pictures it did not make"
                                            : "nothing was drawn");
            break;
        }
    }
    if (wallSeconds > 0 && runs > 0) {
        state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
        state.counters["gameSecondsPerRun"] = gameSeconds / runs;
        state.counters["battlesPerRun"] = static_cast<double>(battles) / runs;
        if (draw) {
            state.counters["framesDrawn"] = static_cast<double>(drawn) / runs;
            state.counters["drawCallsPerFrame"] =
                drawn ? static_cast<double>(drawCalls) / drawn : 0.0;
            // The share of the frames' pixels drawn again (the rest had not changed).
            state.counters["redrawnShare"] = drawn ? redrawn / (640.0 * 960.0 * drawn) : 0.0;
        }
    }
}
BENCHMARK(BM_AutoplayedBattleGameSpeed)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
