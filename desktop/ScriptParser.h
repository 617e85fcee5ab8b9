// Timed input scripts: one event a line, "T kind args...", T in game seconds, points in design
// points with the origin at the bottom left.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace desktop {

struct ScriptEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Background,
        Foreground,
        Screenshot,
        Quit,
        Back,
        Online,
        Text,
        Press
    };
    double time = 0;
    Kind kind = Kind::Quit;
    std::vector<engine::Vec2> points;  // one for down/move/up/tap, two or more for drag
    std::string path;                  // screenshot file; text: the string typed
    std::vector<std::string> words;    // online: the action and its arguments; press: the
                                       // control and which match (1 the first)
    int line = 0;
};

/// Parses a whole script; on a malformed line returns false with
/// "script FILE:LINE: <what is wrong>" in `error`.
bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptEvent>& out, std::string& error);

/// Reads and parses a script file (a missing file is an error too).
bool loadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

/// One step of input the player fires on its own: drags become a down, moves and an up.
struct ScriptAction {
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Background,
        Foreground,
        Screenshot,
        Quit,
        Back,
        Online,
        Text,
        Press
    };
    double time = 0;
    Kind kind = Kind::Quit;
    engine::Vec2 point;
    std::string path;
    std::vector<std::string> words{};  // online: the action and its arguments; press: as above
};

/// The actions of the `online` event and how many arguments each takes (least, most).
struct OnlineAction {
    const char* name;
    int least, most;
};
inline constexpr OnlineAction kOnlineActions[] = {
    {"init", 0, 0}, {"register", 2, 4}, {"login", 2, 2},  {"addfriend", 1, 1},
    {"give", 1, 1}, {"ask", 1, 1},      {"invite", 1, 1}, {"sync", 1, 1},
};

/// Seconds between the points of a drag.
inline constexpr double kDragStepSeconds = 0.05;

/// Expands drags and orders everything by time, keeping file order among equal times.
std::vector<ScriptAction> expandScript(const std::vector<ScriptEvent>& events);

/// Script times beyond this are refused: no run is that long, and a time like 1e12 is a typo.
inline constexpr double kMostScriptSeconds = 24 * 60 * 60;

/// `t` (a multiple of `frame` seconds) as a script time that fires at the same frame: the
/// fewest decimals that still do, so a recorded script stays readable and replays exactly.
std::string formatScriptTime(double t, double frame);

/// The line of one input step, as `parseScript` reads it back ("12.5 down 160 240").
std::string formatScriptLine(const ScriptAction& a, double frame);

}  // namespace desktop
