/*
 * Reads timed input scripts into actions a player can fire, and writes such actions back as script
 * lines. On the way in, loadScript hands a file's text to parseScript, which passes each line that
 * isn't blank or a comment to parseLine and stops at the first bad one. expandScript then relies
 * on the point and word counts parseLine has checked, splits drags into single steps and sorts
 * them by time. On the way out, formatScriptLine writes one action, with formatScriptTime choosing
 * the shortest time that still lands on the same frame. Nothing is kept between calls; the only
 * shared data are constant tables.
 */
#include "ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "engine/EditBox.h"
#include "engine/Files.h"

namespace desktop {

namespace {

// Succeeds only if the whole text is one finite number: "1.5x" stops short of the end, and "inf"
// or "nan", which from_chars accepts, fail the last test. `out` may already be overwritten when
// this returns false.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct Kinds {
    const char* name;
    ScriptEvent::Kind kind;
    // Exact number of X Y pairs. The 0 of online, text and press is never consulted, because
    // parseLine returns from their own branches first.
    int points;  // -1: two or more
    bool path;
};

constexpr Kinds kKinds[] = {
    {"down", ScriptEvent::Kind::Down, 1, false},
    {"move", ScriptEvent::Kind::Move, 1, false},
    {"up", ScriptEvent::Kind::Up, 1, false},
    {"tap", ScriptEvent::Kind::Tap, 1, false},
    {"drag", ScriptEvent::Kind::Drag, -1, false},
    {"background", ScriptEvent::Kind::Background, 0, false},
    {"foreground", ScriptEvent::Kind::Foreground, 0, false},
    {"screenshot", ScriptEvent::Kind::Screenshot, 0, true},
    {"quit", ScriptEvent::Kind::Quit, 0, false},
    {"back", ScriptEvent::Kind::Back, 0, false},
    {"online", ScriptEvent::Kind::Online, 0, false},
    {"text", ScriptEvent::Kind::Text, 0, false},
    {"press", ScriptEvent::Kind::Press, 0, false},
};

// What follows the event word of a `text` line, as typed: inner spaces are part of it.
std::string textAfterEvent(const std::string& line) {
    // Each round skips one word and the blanks after it, first the time, then the event. For "1.5
    // text  hi  there" `i` goes from '1' to 't' to 'h', giving "hi  there": the blanks before the
    // string go, those inside and after it stay.
    size_t i = line.find_first_not_of(" \t");
    for (int token = 0; token < 2 && i != std::string::npos; ++token) {
        i = line.find_first_of(" \t", i);
        if (i != std::string::npos) i = line.find_first_not_of(" \t", i);
    }
    return i == std::string::npos ? std::string() : line.substr(i);
}

// Fills `ev` from the words of one line; returns what is wrong, or empty.
std::string parseLine(const std::vector<std::string>& words, const std::string& line,
                      ScriptEvent& ev) {
    if (!parseNumber(words[0], ev.time) || ev.time < 0)
        return "time '" + words[0] + "' is not a number of seconds >= 0";
    // Exactly 86400 seconds still passes; only times above it are refused.
    if (ev.time > kMostScriptSeconds)
        return "time '" + words[0] + "' is beyond a day (" +
               std::to_string(static_cast<int>(kMostScriptSeconds)) + " seconds)";
    if (words.size() < 2) return "missing event after the time";
    const std::string& name = words[1];
    const Kinds* k = nullptr;
    for (const auto& candidate : kKinds)
        if (name == candidate.name) k = &candidate;
    if (!k) return "unknown event '" + name + "'";
    ev.kind = k->kind;
    // Words after the time and the event name. The size check above keeps this unsigned
    // subtraction from wrapping.
    const std::size_t args = words.size() - 2;

    if (ev.kind == ScriptEvent::Kind::Online) {
        if (args == 0)
            return "online needs an action (init, register, login, addfriend, give, ...)";
        const OnlineAction* action = nullptr;
        for (const auto& candidate : kOnlineActions)
            if (words[2] == candidate.name) action = &candidate;
        if (!action) return "unknown online action '" + words[2] + "'";
        // The action name is itself one of `args`, so it is taken off: "2 online register bob pw"
        // has 3 args and 2 given, within register's 2 to 4.
        const int given = static_cast<int>(args) - 1;
        if (given < action->least || given > action->most)
            return "online " + words[2] + " takes " + std::to_string(action->least) +
                   (action->most > action->least ? " to " + std::to_string(action->most) : "") +
                   (action->most == 1 ? " argument" : " arguments");
        // The action name stays in front as words[0], which is the order formatScriptLine writes
        // back.
        ev.words.assign(words.begin() + 2, words.end());
        return {};
    }
    if (ev.kind == ScriptEvent::Kind::Press) {
        if (args < 1 || args > 2) return "press needs a control name [PANEL/]NAME and maybe N";
        const std::string& control = words[2];
        const auto slash = control.find('/');
        // Refuses an empty panel ("/ok"), an empty name ("menu/") and a second slash ("a/b/c").
        // Without a slash, npos + 1 wraps to 0, which can't equal the size because the empty
        // string was caught first.
        if (control.empty() || slash == 0 || slash + 1 == control.size() ||
            control.find('/', slash == std::string::npos ? 0 : slash + 1) != std::string::npos)
            return "control '" + control + "' is not NAME or PANEL/NAME";
        std::string nth = args == 2 ? words[3] : "1";
        double n = 0;
        // The range test comes before the cast, so only values that fit an int are converted.
        // "2.0" passes and is stored as "2"; "2.5" and anything above 1000 are refused.
        if (!parseNumber(nth, n) || n < 1 || n > 1000 || n != static_cast<int>(n))
            return "match '" + nth + "' is not a whole number from 1 on";
        ev.words = {control, std::to_string(static_cast<int>(n))};
        return {};
    }
    if (ev.kind == ScriptEvent::Kind::Text) {
        // Taken from the raw line, since splitting into words has already lost the spacing.
        ev.path = textAfterEvent(line);
        if (ev.path.empty()) return "text needs the string to type";
        if (!engine::EditBox::isValidUtf8(ev.path)) return "text is not UTF-8";
        return {};
    }
    if (k->path) {
        // Paths are split like other words, so one with a space in it counts as two arguments and
        // is refused.
        if (args != 1) return name + " needs exactly one file path";
        ev.path = words[2];
        return {};
    }
    if (k->points == 0) {
        if (args != 0) return name + " takes no arguments";
        return {};
    }
    if (k->points == 1 && args != 2) return name + " needs X Y";
    // `args` counts numbers, not points: two points are four numbers, and an odd count would leave
    // an X without its Y. The loop below depends on this when it reads words[i + 1].
    if (k->points == -1 && (args < 4 || args % 2 != 0))
        return name + " needs two or more points X1 Y1 X2 Y2 ...";
    for (std::size_t i = 2; i < words.size(); i += 2) {
        double x = 0, y = 0;
        if (!parseNumber(words[i], x)) return "coordinate '" + words[i] + "' is not a number";
        if (!parseNumber(words[i + 1], y))
            return "coordinate '" + words[i + 1] + "' is not a number";
        ev.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return {};
}

}  // namespace

bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptEvent>& out, std::string& error) {
    // Events gather here first, so a bad line leaves the caller's `out` as it was.
    std::vector<ScriptEvent> events;
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of the
    // first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
        ++lineNo;
        // getline leaves the '\r' of a CRLF line ending in place; it would otherwise end up in the
        // string of a `text` event.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // A '#' starts a comment only as the first non-blank character; later in a line it is
        // ordinary text.
        if (first == std::string::npos || line[first] == '#') continue;
        auto words = splitWords(line);
        ScriptEvent ev;
        ev.line = lineNo;
        if (std::string what = parseLine(words, line, ev); !what.empty()) {
            error = "script " + fileName + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        }
        events.push_back(std::move(ev));
    }
    out = std::move(events);
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    auto text = engine::Files::readFile(path);
    if (!text) {
        error = "script " + path + ": cannot be read";
        return false;
    }
    return parseScript(*text, path, out, error);
}

// points[0] is read unchecked here, so events built by hand need the same point counts that
// parseLine enforces.
std::vector<ScriptAction> expandScript(const std::vector<ScriptEvent>& events) {
    using K = ScriptAction::Kind;
    std::vector<ScriptAction> actions;
    auto add = [&](double t, K kind, engine::Vec2 p = {}, std::string path = {}) {
        actions.push_back({t, kind, p, std::move(path)});
    };
    for (const auto& ev : events) {
        switch (ev.kind) {
            case ScriptEvent::Kind::Down:
                add(ev.time, K::Down, ev.points[0]);
                break;
            case ScriptEvent::Kind::Move:
                add(ev.time, K::Move, ev.points[0]);
                break;
            case ScriptEvent::Kind::Up:
                add(ev.time, K::Up, ev.points[0]);
                break;
            case ScriptEvent::Kind::Tap:
                add(ev.time, K::Tap, ev.points[0]);
                break;
            case ScriptEvent::Kind::Drag: {
                // With three points at time 1.0: down at 1.0, moves at 1.05 and 1.10, and the up
                // also at 1.10.
                add(ev.time, K::Down, ev.points[0]);
                double t = ev.time;
                for (std::size_t i = 1; i < ev.points.size(); ++i) {
                    // From the start time, not summed: 0.05 steps stay on their frames.
                    t = ev.time + kDragStepSeconds * static_cast<double>(i);
                    add(t, K::Move, ev.points[i]);
                }
                // `t` still holds the time of the last move. The up is added after it, and the
                // stable sort keeps that order.
                add(t, K::Up, ev.points.back());
                break;
            }
            case ScriptEvent::Kind::Background:
                add(ev.time, K::Background);
                break;
            case ScriptEvent::Kind::Foreground:
                add(ev.time, K::Foreground);
                break;
            case ScriptEvent::Kind::Screenshot:
                add(ev.time, K::Screenshot, {}, ev.path);
                break;
            case ScriptEvent::Kind::Quit:
                add(ev.time, K::Quit);
                break;
            case ScriptEvent::Kind::Back:
                add(ev.time, K::Back);
                break;
            case ScriptEvent::Kind::Online:
                add(ev.time, K::Online);
                // `add` takes no words, so they are set on the action it has just appended.
                actions.back().words = ev.words;
                break;
            case ScriptEvent::Kind::Text:
                add(ev.time, K::Text, {}, ev.path);
                break;
            case ScriptEvent::Kind::Press:
                add(ev.time, K::Press);
                actions.back().words = ev.words;
                break;
        }
    }
    // Lines may be out of time order, and a drag can outlast the next line: a tap at 1.1 belongs
    // among the moves of a drag from 1.0 to 1.2.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    return actions;
}

// Tries 0 to 9 decimals and returns the first that fires on the right frame. For t = 100/60 and a
// 1/60 s frame, the window runs from 1.65 to 1.6667: "1" and "1.6" are too early, "1.66" fits.
std::string formatScriptTime(double t, double frame) {
    // Fires at the frame whose time is t (the runner allows it 1e-9 s), never at the one before.
    auto fires = [&](double p) { return p <= t + 1e-9 && p > t - frame + 1e-9; };
    char text[64];
    double scale = 1;
    for (int decimals = 0; decimals <= 9; ++decimals, scale *= 10) {
        // Cut, not rounded: a rounded-up time would fire a frame late.
        std::snprintf(text, sizeof text, "%.*f", decimals, std::floor((t + 1e-9) * scale) / scale);
        double p = 0;
        // Tests the printed text read back, not the computed value, because the text is what a
        // replay will parse.
        if (parseNumber(text, p) && fires(p)) return text;
    }
    // Reached when none of the tries fits, as with a frame of 0, whose window is empty. It writes
    // the shortest digits that give the same double back.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, t);
    return std::string(text, ec == std::errc() ? end : text);
}

std::string formatScriptLine(const ScriptAction& a, double frame) {
    using K = ScriptAction::Kind;
    // Shortest digits that identify the float, so 0.1f is written "0.1" and not with its double
    // expansion.
    auto number = [](float v) {
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        return std::string(text, ec == std::errc() ? end : text);
    };
    const std::string point = " " + number(a.point.x) + " " + number(a.point.y);
    std::string line = formatScriptTime(a.time, frame) + " ";
    switch (a.kind) {
        case K::Down:
            return line + "down" + point;
        case K::Move:
            return line + "move" + point;
        case K::Up:
            return line + "up" + point;
        case K::Tap:
            return line + "tap" + point;
        case K::Background:
            return line + "background";
        case K::Foreground:
            return line + "foreground";
        case K::Screenshot:
            return line + "screenshot " + a.path;
        case K::Quit:
            return line + "quit";
        case K::Back:
            return line + "back";
        case K::Text:
            return line + "text " + a.path;
        case K::Press:
            // Needs both the control and the match number, as parseLine stores them; at() throws
            // if either is absent.
            return line + "press " + a.words.at(0) + " " + a.words.at(1);
        case K::Online: {
            line += "online";
            for (const std::string& w : a.words) line += " " + w;
            return line;
        }
    }
    // Every kind returns inside the switch, so only a value outside the enum gets here, leaving
    // just the time and a space.
    return line;
}

}  // namespace desktop
