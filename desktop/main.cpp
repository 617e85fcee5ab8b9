// zorb: the game in a window, or headless for tests and tools.
#include <cstdio>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "LayoutViewer.h"
#include "Options.h"
#include "Runner.h"
#include "battle/GameLayer.h"

int main(int argc, char** argv) {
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
    desktop::AppFactory factory = createGameApplication;
    if (!options.layout.empty()) {
        const std::string file = options.layout;
        factory = [file] { return desktop::makeLayoutViewer(file); };
    }
    desktop::Runner runner(std::move(options), std::move(factory));
    return runner.run();
}
