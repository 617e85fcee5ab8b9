// Input scripts: what each line means, which lines are refused (and where), and how drags and
// out-of-order lines become the timed actions the program fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ScriptParser.h"

using desktop::ScriptAction;
using desktop::ScriptEvent;

namespace {

// One accepted script line and the single event it must parse to. `path` is "" for kinds that
// carry no text, and `points` is empty for kinds that take no coordinates.
struct GoodLine {
    const char* text;
    double time;
    ScriptEvent::Kind kind;
    std::vector<engine::Vec2> points;
    const char* path;
};

TEST(ScriptParser, ReadsEveryKindOfLine) {
    using K = ScriptEvent::Kind;
    // Besides one row per kind, the table pins the lenient parts of the format: spaces around a
    // line, a tab between words, exponent notation (1e1 reads as 10), a leading byte-order mark,
    // and 86400 as the largest time still accepted. The byte-order mark literal is split from "9
    // tap" because a hex escape runs on through following hex digits and would swallow the 9.
    const GoodLine cases[] = {
        {"0 down 10 20", 0, K::Down, {{10, 20}}, ""},
        {"1.5 move -3.25 400", 1.5, K::Move, {{-3.25f, 400}}, ""},
        {"  2 up 0 0  ", 2, K::Up, {{0, 0}}, ""},
        {"0.25\ttap 160 240", 0.25, K::Tap, {{160, 240}}, ""},
        {"3 drag 1 2 3 4 5 6", 3, K::Drag, {{1, 2}, {3, 4}, {5, 6}}, ""},
        {"4 background", 4, K::Background, {}, ""},
        {"5 foreground", 5, K::Foreground, {}, ""},
        {"6 screenshot out/shot.png", 6, K::Screenshot, {}, "out/shot.png"},
        {"7 quit", 7, K::Quit, {}, ""},
        {"1e1 quit", 10, K::Quit, {}, ""},
        {"8 back", 8, K::Back, {}, ""},
        {"86400 quit", 86400, K::Quit, {}, ""},
        {"\xEF\xBB\xBF"
         "9 tap 1 2",
         9,
         K::Tap,
         {{1, 2}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(desktop::parseScript(c.text, "s.txt", events, error)) << error;
        // Stops the test here if the count is wrong, because the checks below index `events[0]`.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_DOUBLE_EQ(events[0].time, c.time);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_EQ(events[0].points, c.points);
        EXPECT_EQ(events[0].path, c.path);
        EXPECT_EQ(events[0].line, 1);
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesButCountsThem) {
    std::vector<ScriptEvent> events;
    std::string error;
    const std::string text = "# warm-up\n\n   \n  # indented comment\r\n0.5 tap 1 2\r\n\n1 quit";
    ASSERT_TRUE(desktop::parseScript(text, "s.txt", events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].line, 5);
    EXPECT_EQ(events[1].line, 7);
}

// One refused script line with the error it must produce.
struct BadLine {
    const char* text;
    const char* expected;  // the whole message
};

TEST(ScriptParser, RefusesMalformedLinesNamingFileAndLine) {
    const BadLine cases[] = {
        {"tap 1 2", "script s.txt:2: time 'tap' is not a number of seconds >= 0"},
        {"-1 quit", "script s.txt:2: time '-1' is not a number of seconds >= 0"},
        {"nan quit", "script s.txt:2: time 'nan' is not a number of seconds >= 0"},
        {"1s quit", "script s.txt:2: time '1s' is not a number of seconds >= 0"},
        {"1", "script s.txt:2: missing event after the time"},
        {"1 jump 1 2", "script s.txt:2: unknown event 'jump'"},
        {"1 TAP 1 2", "script s.txt:2: unknown event 'TAP'"},
        {"1 tap 1", "script s.txt:2: tap needs X Y"},
        {"1 down 1 2 3", "script s.txt:2: down needs X Y"},
        {"1 move x 2", "script s.txt:2: coordinate 'x' is not a number"},
        {"1 up 1 inf", "script s.txt:2: coordinate 'inf' is not a number"},
        {"1 drag 1 2", "script s.txt:2: drag needs two or more points X1 Y1 X2 Y2 ..."},
        {"1 drag 1 2 3 4 5", "script s.txt:2: drag needs two or more points X1 Y1 X2 Y2 ..."},
        {"1 quit now", "script s.txt:2: quit takes no arguments"},
        {"1 background 3", "script s.txt:2: background takes no arguments"},
        {"1 screenshot", "script s.txt:2: screenshot needs exactly one file path"},
        {"1 screenshot a.png b.png", "script s.txt:2: screenshot needs exactly one file path"},
        {"1 back 1 2", "script s.txt:2: back takes no arguments"},
        {"1 online",
         "script s.txt:2: online needs an action (init, register, login, addfriend, "
         "give, ...)"},
        {"1 online dance", "script s.txt:2: unknown online action 'dance'"},
        {"1 online give", "script s.txt:2: online give takes 1 argument"},
        {"1 online register bob", "script s.txt:2: online register takes 2 to 4 arguments"},
        {"1 online init now", "script s.txt:2: online init takes 0 arguments"},
        {"1 text", "script s.txt:2: text needs the string to type"},
        {"1 text   ", "script s.txt:2: text needs the string to type"},
        {"1 text \xC3\x28", "script s.txt:2: text is not UTF-8"},
        {"1 press", "script s.txt:2: press needs a control name [PANEL/]NAME and maybe N"},
        {"1 press a 1 2", "script s.txt:2: press needs a control name [PANEL/]NAME and maybe N"},
        {"1 press /pMail", "script s.txt:2: control '/pMail' is not NAME or PANEL/NAME"},
        {"1 press Row/", "script s.txt:2: control 'Row/' is not NAME or PANEL/NAME"},
        {"1 press a/b/c", "script s.txt:2: control 'a/b/c' is not NAME or PANEL/NAME"},
        {"1 press pMail 0", "script s.txt:2: match '0' is not a whole number from 1 on"},
        {"1 press pMail 1.5", "script s.txt:2: match '1.5' is not a whole number from 1 on"},
        {"1e12 quit", "script s.txt:2: time '1e12' is beyond a day (86400 seconds)"},
        {"86400.5 tap 1 1", "script s.txt:2: time '86400.5' is beyond a day (86400 seconds)"},
        // A byte-order mark belongs at the start of a file only.
        {"\xEF\xBB\xBF"
         "1 quit",
         "script s.txt:2: time '\xEF\xBB\xBF"
         "1' is not a number of seconds >= 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with one placeholder event so that the size check can tell an untouched output
        // from a changed one: clearing it would give 0, and appending the good first line's event
        // would give 2.
        std::vector<ScriptEvent> events = {ScriptEvent{}};
        std::string error;
        // A good line before the bad one: the error names the bad line, not the first.
        EXPECT_FALSE(desktop::parseScript(std::string("0 tap 1 1\n") + c.text + "\n2 quit", "s.txt",
                                          events, error));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(events.size(), 1u) << "the output is left alone on failure";
    }
}

TEST(ScriptParser, MissingFileIsAnError) {
    std::vector<ScriptEvent> events;
    std::string error;
    // A file that cannot be opened fails before there is any line to blame, so the message carries
    // the path without a line number.
    EXPECT_FALSE(desktop::loadScript("/nonexistent/zorb/script.txt", events, error));
    EXPECT_EQ(error, "script /nonexistent/zorb/script.txt: cannot be read");
}

// Parses `text` and expands it to timed actions, as the tests below need. The check is EXPECT_TRUE
// because googletest's ASSERT macros return without a value and cannot be used in a function that
// returns one; a parse error is therefore recorded and the expansion still runs.
std::vector<ScriptAction> expand(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(desktop::parseScript(text, "s.txt", events, error)) << error;
    return desktop::expandScript(events);
}

TEST(ScriptParser, DragBecomesDownMovesAndUpFiftyMillisecondsApart) {
    using K = ScriptAction::Kind;
    // Three points give four actions: a Down at the first point, a Move for each later point 0.05
    // s after the one before, and an Up at the last point.
    auto a = expand("1 drag 0 0 10 0 20 5");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, K::Down);
    EXPECT_DOUBLE_EQ(a[0].time, 1.0);
    EXPECT_EQ(a[0].point, engine::Vec2(0, 0));
    EXPECT_EQ(a[1].kind, K::Move);
    EXPECT_DOUBLE_EQ(a[1].time, 1.05);
    EXPECT_EQ(a[1].point, engine::Vec2(10, 0));
    EXPECT_EQ(a[2].kind, K::Move);
    EXPECT_DOUBLE_EQ(a[2].time, 1.1);
    EXPECT_EQ(a[2].point, engine::Vec2(20, 5));
    EXPECT_EQ(a[3].kind, K::Up);
    // The Up shares its time with the last Move, so only their order in the list keeps the release
    // after the movement.
    EXPECT_DOUBLE_EQ(a[3].time, 1.1);
    EXPECT_EQ(a[3].point, engine::Vec2(20, 5));
}

TEST(ScriptParser, ActionsAreOrderedByTimeKeepingFileOrderForTies) {
    using K = ScriptAction::Kind;
    // The tap falls inside the drag; the screenshot and quit share a time and keep their order.
    auto a = expand("2 screenshot a.png\n2 quit\n1 drag 0 0 1 1 2 2\n1.07 tap 5 5\n0 background");
    std::vector<K> kinds;
    kinds.reserve(a.size());
    for (const auto& x : a) kinds.push_back(x.kind);
    // The drag expands to Down at 1.0, Move at 1.05, then Move and Up at 1.1, so the tap at 1.07
    // lands between the two Moves. Sorting must therefore happen after drags are expanded, and it
    // must be stable for the pairs at 1.1 and at 2.
    const std::vector<K> expected = {K::Background, K::Down, K::Move,       K::Tap,
                                     K::Move,       K::Up,   K::Screenshot, K::Quit};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(a[6].path, "a.png");
}

// A recorded step, written and read back, fires at the frame it was taken at: not one early,
// not one late, whatever the frame's time looks like in decimals.
TEST(ScriptParser, OnlineActionsKeepTheirWordsAndReadBackAsWritten) {
    // The lines are given latest first, so index 0 below is the second line. The # inside `p&w#1`
    // must stay part of the word and not begin a comment.
    const auto actions = expand("2 online register bob p&w#1 4 m\n1 online give 8\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Online);
    // `words` starts with the online action itself, followed by its arguments as strings; "online"
    // is not repeated in it.
    EXPECT_EQ(actions[0].words, (std::vector<std::string>{"give", "8"}));
    EXPECT_EQ(actions[1].words, (std::vector<std::string>{"register", "bob", "p&w#1", "4", "m"}));
    EXPECT_EQ(desktop::formatScriptLine(actions[1], 1.0 / 60), "2 online register bob p&w#1 4 m");
}

TEST(ScriptParser, TextKeepsWhatFollowsTheEventAsTyped) {
    // The whitespace right after "text", a space or a tab, separates and is not typed; the double
    // space further on belongs to the string.
    const auto actions = expand("1 text 小明  and bob\n2\ttext\t12065\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Text);
    // Text actions carry their string in `path`, the same field that holds a screenshot's file
    // name.
    EXPECT_EQ(actions[0].path, "小明  and bob") << "inner spaces are typed too";
    EXPECT_EQ(actions[1].path, "12065");
    EXPECT_EQ(desktop::formatScriptLine(actions[0], 1.0 / 60), "1 text 小明  and bob");
}

TEST(ScriptParser, PressNamesAControlAndWhichMatchTheFirstByDefault) {
    const auto actions = expand("1 press UIhaoyouTiao/pMail 2\n2 press pStart\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Press);
    EXPECT_EQ(actions[0].words, (std::vector<std::string>{"UIhaoyouTiao/pMail", "2"}));
    // With no number on the line, the match is filled in as "1", so a press has two words either
    // way.
    EXPECT_EQ(actions[1].words, (std::vector<std::string>{"pStart", "1"}));
    EXPECT_EQ(desktop::formatScriptLine(actions[0], 1.0 / 60), "1 press UIhaoyouTiao/pMail 2");
}

TEST(ScriptParser, WrittenLinesReadBackAsTheSameStepOnTheSameFrame) {
    using K = ScriptAction::Kind;
    constexpr double kFrame = 1.0 / 60;
    // Each kind appears once, because the loop below finds a step's counterpart by kind alone. The
    // times reach from frame 0 to 86399 s, close to the one-day limit, where the decimals have the
    // most digits before them.
    const ScriptAction steps[] = {
        {0, K::Down, {160, 240}, {}},
        {19 * kFrame, K::Move, {35.5f, 286.125f}, {}},
        {20 * kFrame, K::Up, {0.1f, 479.9f}, {}},
        {3600 * 60 * kFrame, K::Back, {}, {}},
        {86399 * 60 * kFrame, K::Background, {}, {}},
        {7 * kFrame, K::Foreground, {}, {}},
        {1234567 * kFrame, K::Quit, {}, {}},
    };
    std::string text;
    // `formatScriptLine` returns the line without a newline, so it is added here.
    for (const ScriptAction& a : steps) text += desktop::formatScriptLine(a, kFrame) + "\n";
    SCOPED_TRACE(text);
    const auto back = expand(text);
    ASSERT_EQ(back.size(), std::size(steps));
    // The actions come back sorted by time; find each one's own.
    for (const ScriptAction& a : steps) {
        const auto it = std::find_if(back.begin(), back.end(),
                                     [&](const ScriptAction& b) { return b.kind == a.kind; });
        ASSERT_NE(it, back.end());
        // Rounds to the nearest frame, since the division can land slightly below a whole number
        // and truncation would then give the frame before.
        const long long frame = std::llround(a.time / kFrame);
        // The runner fires a step at the first frame whose time, plus 1e-9 s, reaches it.
        EXPECT_LE(it->time, frame * kFrame + 1e-9);
        // The time read back must lie after the previous frame's reach, or the step would fire one
        // frame early.
        EXPECT_GT(it->time, (frame - 1) * kFrame + 1e-9);
        // Compared exactly: 35.5 is exact in binary but 0.1f and 479.9f are not, so the written
        // digits must be enough to restore the same float.
        EXPECT_EQ(it->point, a.point);
    }
    // Frame 18 is at 0.3 s and frame 19 at about 0.31667 s. One decimal cannot fall between them,
    // as 0.3 fires on frame 18 and 0.4 is too late, while 0.31 first fires on frame 19.
    EXPECT_EQ(desktop::formatScriptTime(19 * kFrame, kFrame), "0.31") << "as few decimals as fire";
}

}  // namespace
