/*
 * Shows a gradient, a pale bar and, when the label header exists, a title. Launching sets up the
 * screen before any node is created, then builds a scene around the layer and hands it to the
 * Director. The background and foreground callbacks stop and restart animation and music as a
 * pair.
 */
#include "PlaceholderApp.h"

#include "GameApplication.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#if __has_include("engine/LabelTTF.h")
#include "engine/LabelTTF.h"
#define ZORB_HAVE_LABEL 1
#endif

namespace desktop {

bool PlaceholderLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size size = getContentSize();
    auto* sky = engine::LayerGradient::create({255, 214, 120, 255}, {255, 120, 170, 255});
    addChild(sky, 0);
    // A rounded-looking badge from two overlapping bars, where the title sits.
    auto* badge = engine::LayerColor::create({255, 255, 255, 200}, size.width * 0.7f, 64);
    badge->setPosition(size.width * 0.15f, size.height * 0.55f);
    addChild(badge, 1);
#ifdef ZORB_HAVE_LABEL
    auto* title = engine::LabelTTF::create("Zorb", "Arial", 40);
    title->setColor({150, 60, 140});
    // The 32 is half the badge's height of 64, which puts the title on the bar's middle line.
    title->setPosition(size.width / 2, size.height * 0.55f + 32);
    addChild(title, 2);
#endif
    return true;
}

void setUpGameScreen() {
    engine::Director* d = engine::Director::getInstance();
    // Only a height of exactly 1136 counts as tall; other frames get 480 points and are stretched
    // to fit.
    const bool tall = d->getFrameSize().height == 1136;
    d->setDesignResolutionSize(320, tall ? 568 : 480, engine::ResolutionPolicy::ExactFit);
    engine::setContentScaleFactor(2);
    if (auto* files = engine::services().files) files->setSearchPaths({"hd"});
    // Runner::launch reads this interval back after launching and steps its loop by it.
    d->setAnimationInterval(1.0 / 60);
}

bool PlaceholderApplication::applicationDidFinishLaunching() {
    setUpGameScreen();
    engine::Director* d = engine::Director::getInstance();
    auto* scene = engine::Scene::create();
    scene->addChild(PlaceholderLayer::create());
    d->runWithScene(scene);
    return true;
}

// Runner also calls this when it saves at exit, and its background_ flag keeps two calls from
// coming in a row.
void PlaceholderApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (auto* audio = engine::services().audio) audio->pauseMusic();
}

void PlaceholderApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (auto* audio = engine::services().audio) audio->resumeMusic();
}

}  // namespace desktop

// Weak, so the game's own definition replaces it at link time.
__attribute__((weak)) std::unique_ptr<engine::Application> createGameApplication() {
    return std::make_unique<desktop::PlaceholderApplication>();
}
