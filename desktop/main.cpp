// zorb: the game in a window, or headless for tests and tools.
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "LayoutViewer.h"
#include "Options.h"
#include "Runner.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "battle/GameLayer.h"
#include "online/OnlineScript.h"
#include "taskgame/TaskGameView.h"

int main(int argc, char** argv) {
    // Pictures are big, short-lived blocks (a decode, its conversion, a scene's sheets): keep
    // them in blocks of their own that go back to the system when freed. Left to itself the
    // allocator raises this limit after the first such free, and freed pictures then stay in
    // the heap as resident memory.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Each thread that decodes a scene's pictures would get an arena of its own, and what it
    // frees there (libpng's and zlib's state, row buffers) stays resident beside the main heap:
    // one arena for all. The threads' big blocks are mappings of their own either way.
    mallopt(M_ARENA_MAX, 1);
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(args, options, error)) {
        std::fprintf(stderr, "zorb: %s\n%s", error.c_str(), desktop::usageText().c_str());
        return desktop::kExitUsage;
    }
    if (options.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return desktop::kExitOk;
    }
    if (options.battle) GameLayer::requestDevBattle();
    if (options.taskGame) TaskGameView::requestDevTaskGame();
    desktop::AppFactory factory = createGameApplication;
    if (!options.layout.empty()) {
        const std::string file = options.layout;
        factory = [file] { return desktop::makeLayoutViewer(file); };
    }
    if (!options.team.empty()) DevTeam::request(options.team);
    desktop::AutopilotFactory autopilot;
    if (options.autoplay > 0 || !options.team.empty()) {
        const int battles = options.autoplay;
        autopilot = [battles](const desktop::TouchFunnel& funnel, uint64_t seed) {
            std::shared_ptr<AutoPlayer> bot;
            if (battles > 0) {
                bot = std::make_shared<AutoPlayer>(battles, seed);
                bot->setTouchSink({funnel.down, funnel.move, funnel.up, funnel.back});
            }
            desktop::Autopilot a;
            a.step = [bot] {
                DevTeam::applyWhenLoaded();
                if (bot) bot->step();
            };
            if (bot) a.done = [bot] { return bot->done(); };
            return a;
        };
    }
    desktop::Runner runner(std::move(options), std::move(factory), std::move(autopilot));
    runner.setOnlineHandler(
        [](const std::vector<std::string>& words) { OnlineScript::run(words); });
    return runner.run();
}
