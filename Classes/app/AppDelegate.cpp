/*
 * Brings the game up and carries it through the background and back. Launch settles the screen
 * sizes, fills the shared profile and server-client singletons, installs the host callbacks and
 * report sections, and only then runs the first scene, so a scene finds all of that in place.
 * Going to the background stops the animation and flushes the settings; the return starts the
 * animation again and decides whether to offer the notices page.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "app/HostBridge.h"
#include "app/MainMenu.h"
#include "app/Scenes.h"
#include "battle/GameLayer.h"
#include "data/UserContent.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "friends/FriendsReport.h"
#include "fusion/FusionReport.h"
#include "hub/PropsMenu.h"
#include "hub/ShopReport.h"
#include "online/LinkNewwork.h"
#include "online/ime.h"
#include "share/ShareService.h"
#include "signin/SignInRules.h"
#include "taskgame/TaskGameView.h"
#include "tasks/DailyTasks.h"
#include "tutorial/PlayerGuide.h"

using namespace engine;

std::unique_ptr<engine::Application> createGameApplication() {
    return std::make_unique<AppDelegate>();
}

Size AppDelegate::designSizeFor(const Size& frame) {
    return frame.height == 1136 ? Size(320, 568) : Size(320, 480);
}

Size AppDelegate::resourceSizeFor(const Size& frame) {
    return frame.height == 1136 ? Size(640, 1136) : Size(640, 960);
}

std::string AppDelegate::deviceIdFromHost() {
    std::string id = "12345678-android";
    Host* host = services().host;
    std::optional<std::string> fromHost;
    if (host) fromHost = host->callString("getAndroidId");
    // No host, no answer and an empty answer all end in the same fallback, so the returned id is
    // never empty.
    if (fromHost && !fromHost->empty())
        id = *fromHost;
    else
        log("jni: getAndroidId 函数不存在");
    return id;
}

bool AppDelegate::applicationDidFinishLaunching() {
    ShareService::configure();
    Director* d = Director::getInstance();
    const Size frame = d->getFrameSize();
    const Size design = designSizeFor(frame);
    const Size resource = resourceSizeFor(frame);
    if (services().files) services().files->setSearchPaths({"hd"});
    // Both size pairs give the same factor: 1136 / 568 = 2 and 960 / 480 = 2.
    setContentScaleFactor(resource.height / design.height);
    d->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);

    UserContent* uc = UserContent::usercontent();
    // Read after the design resolution is set, because the scales follow from it. ExactFit
    // stretches each axis on its own, so the two can differ: a 1080 x 1920 frame gives 1080 / 320
    // = 3.375 and 1920 / 480 = 4.
    uc->viewScaleX = d->getScaleX();
    uc->viewScaleY = d->getScaleY();

    LinkNewwork* net = LinkNewwork::link();
    net->deviceId = deviceIdFromHost();
    ime::newIme()->setGinfo(net->gameId, net->clientVersion, net->platformName);
    ime::newIme()->jni_getUUid(net->deviceId);
    HostBridge::install();
    uc->uploadRequest = [] { LinkNewwork::link()->uploadProfile(); };
    FriendsReport::install();  // "online" and "friends"
    FusionReport::install();
    registerReportSection("profile", [] {
        Json::Value out;
        // The writer puts its data under its own key, so the section hands back only the inner
        // value; returning `out` would nest the name twice.
        UserContent::usercontent()->writeProfileReport(out);
        return out["profile"];
    });
    registerReportSection("pets", [] {
        Json::Value out;
        UserContent::usercontent()->writePetsReport(out);
        return out["pets"];
    });
    ShopReport::install();
    PlayerGuide::registerReport();
    registerReportSection("task", DailyTasks::report);
    registerReportSection("signin", SignInRules::report);
    ShareService::registerReports();

    d->setAnimationInterval(1.0 / 60);
    // zorb --battle: straight into a battle (the save made as a first run would).
    Scene* first = GameLayer::devBattleRequested()        ? GameLayer::startDevBattle()
                   : TaskGameView::devTaskGameRequested() ? TaskGameView::startDevTaskGame()
                                                          : nullptr;
    d->runWithScene(first ? first : MainMenu::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    UserContent* uc = UserContent::usercontent();
    uc->DateUpTime();
    Director::getInstance()->stopAnimation();
    if (uc->musicOn && services().audio) services().audio->pauseMusic();
    uc->updateJson();
    // Flushed last, so settings written by the steps above go out too.
    if (services().settings) services().settings->flush();
}

void AppDelegate::applicationWillEnterForeground() {
    UserContent* uc = UserContent::usercontent();
    uc->setTime();
    uc->updateLocalCount();
    Director::getInstance()->startAnimation();
    if (services().audio) services().audio->resumeMusic();
    LinkNewwork* net = LinkNewwork::link();
    if (uc->hubShown) {
        net->isSys();
        PropsMenu* hub = PropsMenu::propsInstance;
        // A missing hub counts as a closed shop, which is why `hub` is tested again before the
        // notices are opened.
        const bool shopOpen = hub && hub->pShopZuanshiUI;
        if (!uc->isSharing && net->switchOn && uc->Teaching > 6 && !shopOpen) {
            // Back from the notices page: it is closed now. Back from anywhere else: it is
            // offered again.
            if (uc->noticeOpen)
                uc->noticeOpen = false;
            else if (hub)
                hub->initGonggaoView();
        }
    }
    // Cleared only after the test above: the return from a share skips the notices, and the next
    // return is judged normally.
    uc->isSharing = false;
    scenes::enteredForeground();
}
