// Command-line options of the desktop program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    int frameWidth = 640;  // the window's logical frame in pixels (the "phone screen")
    int frameHeight = 960;
    bool headless = false;
    bool battle = false;       // start in a battle instead of the start scene
    bool taskGame = false;     // start in a task game instead of the start scene
    std::string dataDir;       // empty: the user's data directory (see defaultDataDir)
    std::string resourcesDir;  // empty: "Resources" beside the program
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockEpoch;  // device clock start, seconds since the epoch
    std::optional<double> runFor;       // game seconds, then save and exit
    std::string screenshot;
    std::string report;
    std::string server;  // HOST[:PORT]; empty plays offline
    std::string layout;
    std::string script;
    std::string record;    // the run's input written here as a script at exit
    std::string renderer;  // "software" or "accelerated" forces the window's renderer; empty
                           // lets the program choose for the machine
    bool help = false;
    int autoplay = 0;       // battles the bot plays, then save and exit (0: no bot)
    std::vector<int> team;  // development start: creature ids put into the team once loaded
};

/// Parses the arguments after the program name; false with a message naming the bad argument.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

/// The option summary printed by --help and after a bad argument.
std::string usageText();

/// $XDG_DATA_HOME/zorb, else ~/.local/share/zorb, else ./zorb-data.
std::string defaultDataDir();

/// The "Resources" folder beside the running program.
std::string defaultResourcesDir();

}  // namespace desktop
