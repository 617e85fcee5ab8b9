/*
 * Turns the command line into an Options value and works out the default directories. parseOptions
 * looks each valued option up in a table of setters, which lean on the small parsers above it;
 * those accept a text only as a whole. Everything is collected in a local copy, so the caller's
 * Options change only when every argument was good, and otherwise `error` names the first bad one.
 * The two default functions stand apart from parsing and read the environment and the program's
 * own location.
 */
#include "Options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace desktop {

namespace {

// from_chars takes no leading space or plus sign, no minus for an unsigned T, and reports a number
// too big for T as an error. "12x" is refused because the parse stops before the end, yet `out`
// already holds 12, so callers must not use it after false.
template <class T>
bool parseInteger(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan" as doubles; isfinite keeps them out.
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // "640x960" splits into 640 and 960. "640x" fails on its empty second half, and "640x960x2"
    // fails because "960x2" is no whole number.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h)) return false;
    // Bigger than any screen the game was laid out for, and small enough for a surface.
    return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

bool validServer(const std::string& text) {
    // Empty is a valid answer meaning no server, so "--server=" passes where other options refuse
    // an empty value.
    if (text.empty()) return true;
    for (unsigned char c : text)
        if (c <= ' ' || c == '/' || c == '?' || c == '#' || c == '@' || c >= 0x7f) return false;
    // At most one colon may appear: the last and the first must be the same one. "host:8080"
    // passes, while ":80" has no host, "host:" has an empty port, and an IPv6 address such as
    // "::1" is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return true;
    if (colon == 0) return false;
    int port = 0;
    return parseInteger(text.substr(colon + 1), port) && port > 0 && port <= 65535 &&
           text.find(':') == colon;
}

// "4" or "4,7,12": one to three different creature ids 1..39.
bool parseTeam(const std::string& text, std::vector<int>& out) {
    constexpr int kCreatureCount = 39;
    std::vector<int> ids;
    std::size_t start = 0;
    for (;;) {
        // With no comma left, find gives npos, and min turns it into the text's end, so the last
        // id goes through the same code. For "4,7,12" the stops are 1, 3 and 6, the last being the
        // size. A trailing comma leaves an empty id, which is refused.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int id = 0;
        if (!parseInteger(text.substr(start, comma - start), id) || id < 1 || id > kCreatureCount ||
            std::find(ids.begin(), ids.end(), id) != ids.end())
            return false;
        ids.push_back(id);
        if (comma == text.size()) break;
        start = comma + 1;
    }
    if (ids.size() > 3) return false;
    // Set only after every check, so a refused list leaves `out` as it was.
    out = std::move(ids);
    return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // The setters write into `o` by reference, so the table must not outlive this call. Each
    // returns false for a value it refuses, and the loop below turns that into the error text. An
    // option given twice keeps its last value.
    const std::map<std::string, Setter> valued = {
        {"--size", [&](const std::string& v) { return parseSize(v, o.frameWidth, o.frameHeight); }},
        {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--resources", [&](const std::string& v) { return !(o.resourcesDir = v).empty(); }},
        {"--seed",
         [&](const std::string& v) {
             // A local is needed because the parser fills a plain integer, not the optional in
             // Options.
             uint64_t s = 0;
             if (!parseInteger(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--clock",
         [&](const std::string& v) {
             int64_t s = 0;
             if (!parseInteger(v, s) || s < 0) return false;
             o.clockEpoch = s;
             return true;
         }},
        {"--run-for",
         [&](const std::string& v) {
             double s = 0;
             if (!parseSeconds(v, s)) return false;
             o.runFor = s;
             return true;
         }},
        {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
        {"--report", [&](const std::string& v) { return !(o.report = v).empty(); }},
        {"--server", [&](const std::string& v) { return validServer(o.server = v); }},
        {"--layout", [&](const std::string& v) { return !(o.layout = v).empty(); }},
        {"--script", [&](const std::string& v) { return !(o.script = v).empty(); }},
        {"--record", [&](const std::string& v) { return !(o.record = v).empty(); }},
        {"--autoplay",
         [&](const std::string& v) { return parseInteger(v, o.autoplay) && o.autoplay > 0; }},
        {"--team", [&](const std::string& v) { return parseTeam(v, o.team); }},
        {"--renderer",
         [&](const std::string& v) {
             o.renderer = v;
             return v == "software" || v == "accelerated";
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Cut at the first equals sign, so the value may contain more of them. Only names with two
        // dashes are split: "-h=1" stays whole and ends as an unknown option.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--headless" || name == "--battle" || name == "--task-game" ||
            name == "--help" || name == "-h") {
            // These are plain switches: even "--headless=1" or an empty "--headless=" is an error.
            if (value) {
                error = "option " + name + " takes no value";
                return false;
            }
            (name == "--headless"    ? o.headless
             : name == "--battle"    ? o.battle
             : name == "--task-game" ? o.taskGame
                                     : o.help) = true;
            continue;
        }
        auto it = valued.find(name);
        if (it == valued.end()) {
            error =
                name.starts_with("-") ? "unknown option " + name : "unexpected argument " + name;
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even if it starts with dashes, and the
            // index moves on so that it is not read as an option itself.
            value = args[++i];
        }
        if (!it->second(*value)) {
            error = "bad value for " + name + ": '" + *value + "'";
            return false;
        }
    }
    out = std::move(o);
    return true;
}

// Written by hand, apart from the table in parseOptions: a new option or a changed limit has to be
// entered here too.
std::string usageText() {
    return "usage: zorb [options]\n"
           "  --size WxH          frame in pixels (default 640x960; 640x1136 is the tall layout)\n"
           "  --headless          no window: software drawing, time runs as fast as it can\n"
           "  --battle            start in a battle with the saved team (no stamina taken)\n"
           "  --task-game         start in a task game (its wheel ends today's daily task)\n"
           "  --data-dir DIR      writable directory (default $XDG_DATA_HOME/zorb)\n"
           "  --resources DIR     game resources (default: Resources beside the program)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --clock EPOCH       device clock starts at EPOCH seconds and moves with game time\n"
           "  --run-for SECONDS   play that much game time, then save and exit\n"
           "  --screenshot PATH   PNG of the last frame at exit\n"
           "  --report PATH       JSON report at exit\n"
           "  --server HOST[:PORT] game server (default: none, play offline)\n"
           "  --layout FILE       show one layout file alone\n"
           "  --script FILE       timed input, one event a line\n"
           "  --record FILE       write the run's input as a script at exit (replay it with\n"
           "                      --script and the same --seed, --clock, --size and --team)\n"
           "  --autoplay N        a bot plays N battles through the game's screens, then saves\n"
           "                      and exits\n"
           "  --team ID[,ID[,ID]] development start: once the save is loaded, these creatures\n"
           "                      (1..39) are owned pets and fill the team's slots\n"
           "  --renderer software|accelerated  the window's renderer (default: chosen for\n"
           "                      the machine; software where OpenGL would run on the CPU)\n"
           "  --help              this text\n";
}

std::string defaultDataDir() {
    // A relative path in either variable is passed over, as is an unset or empty one. The last
    // resort is a folder in the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zorb";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/zorb";
    return "zorb-data";
}

std::string defaultResourcesDir() {
    std::error_code ec;
    // The link names the running program's file, so the folder is found from any working
    // directory: /opt/zorb/zorb gives /opt/zorb/Resources. If it cannot be read, the name is
    // relative to the working directory.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "Resources";
    return (exe.parent_path() / "Resources").string();
}

}  // namespace desktop
