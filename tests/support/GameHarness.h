// Builds the real game headless in a temporary writable folder with a fixed clock and seed,
// steps the engine's clock, injects touches at design points and reads back the scene.
#pragma once

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "TempDir.h"
#include "app/AppDelegate.h"
#include "app/GameState.h"
#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/AnimationCache.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "online/LinkNewwork.h"

/// HTTP that sends nothing: requests are recorded; replies are given by the test.
class FakeHttp : public engine::Http {
  public:
    void send(engine::HttpRequest r) override {
        sent_.push_back({r.tag, r.url});
        requests.push_back(std::move(r));
    }
    void poll() override {
        // Deliver queued replies; a reply may send again.
        std::deque<std::pair<engine::HttpRequest, engine::HttpResponse>> now;
        now.swap(ready_);
        for (auto& [req, resp] : now)
            if (req.onComplete) req.onComplete(resp);
    }
    int pending() const override { return static_cast<int>(requests.size()); }
    void cancelAll() override { requests.clear(); }

    /// Answers the oldest request with `tag`; false when none waits.
    bool answer(const std::string& tag, bool ok, const std::string& body = {}) {
        for (auto it = requests.begin(); it != requests.end(); ++it) {
            if (it->tag != tag) continue;
            engine::HttpResponse resp;
            resp.tag = tag;
            resp.url = it->url;
            resp.succeeded = ok;
            resp.statusCode = ok ? 200 : 0;
            resp.body = body;
            if (!ok) resp.error = "connection refused";
            ready_.push_back({std::move(*it), resp});
            requests.erase(it);
            return true;
        }
        return false;
    }
    std::deque<engine::HttpRequest> requests;

  private:
    std::deque<std::pair<engine::HttpRequest, engine::HttpResponse>> ready_;
};

class GameHarness {
  public:
    /// 2026-03-04 12:00 UTC, a Wednesday.
    static constexpr int64_t kDefaultEpoch = 1772625600;

    explicit GameHarness(int64_t epoch = kDefaultEpoch, uint64_t seed = 7)
        : clock(epoch),
          random(seed),
          cosmetic(seed ^ 0x9e3779b97f4a7c15ULL),
          settings(dir / "UserDefault.json") {
        resetProcessState();
        files.setResourceRoots({ZORB_RESOURCE_DIR});
        files.setWritableDir(dir.path());
        installServices();
        engine::Director::getInstance()->setFrameSize(640, 960);
    }
    ~GameHarness() {
        app.reset();
        resetProcessState();
        engine::services() = {};
    }

    /// Uses an existing data folder (a second launch); call before `launch`.
    void useDataDir(const std::string& path) {
        files.setWritableDir(path);
        settings = engine::Settings(path + "/UserDefault.json");
    }
    /// Sets the game-server host (empty = offline).
    void setServer(const std::string& host) { settings.setString("serverHost", host); }

    void launch() {
        app = std::make_unique<AppDelegate>();
        app->applicationDidFinishLaunching();
    }
    /// Steps the game `seconds` of game time in frames of 1/60 s, moving the device clock along.
    void advance(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) frame();
    }
    void frame() {
        const float dt = 1.0f / 60;
        clock.advance(dt);
        engine::Director::getInstance()->step(dt);
        engine::Director::getInstance()->endFrame();
    }
    /// A press and release at a design point, one frame apart.
    void tap(engine::Vec2 p) {
        engine::Touch t;
        t.location = t.previous = t.start = p;
        engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
        d->touchBegan(t);
        frame();
        d->touchEnded(t);
    }
    /// The running scene's game layer (its first child), or null.
    engine::Node* sceneLayer() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return s->getChildren().front();
    }
    std::string sceneName() const {
        engine::Node* n = sceneLayer();
        return n ? n->getClassName() : "";
    }

    TempDir dir;
    engine::ManualClock clock;
    engine::Random random;
    engine::Random cosmetic;
    engine::Settings settings;
    engine::Files files;
    engine::SilentAudio audio;
    FakeHttp http;
    std::unique_ptr<AppDelegate> app;

  private:
    void installServices() {
        engine::Services& s = engine::services();
        s = {};
        s.clock = &clock;
        s.random = &random;
        s.cosmeticRandom = &cosmetic;
        s.settings = &settings;
        s.files = &files;
        s.audio = &audio;
        s.http = &http;
    }
    static void resetProcessState() {
        engine::Director::getInstance()->reset();
        GameState::reset();
        engine::clearReportSections();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AnimationCache::getInstance()->removeAllAnimations();
    }
};
