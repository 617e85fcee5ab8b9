// The JSON report the program writes at exit: what is on screen, how long the run was, what
// was played and sent, and every section the game registered (engine/Report.h).
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

struct RunStats {
    double wallSeconds = 0;  // real time the run took
    double runSeconds = 0;   // time the frame loop simulated (also while in the background)
    uint64_t seed = 0;       // the game's seed, given or chosen
    int64_t clock = 0;       // the device clock's start in epoch seconds, given or read
    std::string renderer;    // what drew the frames: "software" or "accelerated"
    std::vector<std::string> missedPresses;  // script presses that found no control
};

/// Class name of the running scene's first child layer (the game's scene layer); empty
/// when there is none.
std::string sceneLayerName();

/// Class names of the layout panels under `root` that are on screen, in drawing order.
std::vector<std::string> panelNames(const engine::Node* root);

/// The report of the current state of the director and the installed services.
Json::Value buildReport(const RunStats& stats);

/// Writes `report` as styled JSON (atomically); false when it could not be written.
bool writeReport(const std::string& path, const Json::Value& report);

}  // namespace desktop
