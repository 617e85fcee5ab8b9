// Command-line options: each option's effect, and the refusals that name what was wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Options.h"

using desktop::Options;

namespace {

// Checks parseOptions() from two tables, one of accepted command lines and one of refused ones,
// and then the choice of the default data folder. An accepted row pairs its arguments with a check
// on the filled Options; a refused row pairs them with the exact error text. Each row is parsed
// into a new Options object, so rows cannot affect one another.
struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const Options&)> check;
    const char* what;
};

TEST(Options, DefaultsAreTheSmallPhoneInAWindow) {
    Options o;
    std::string error;
    ASSERT_TRUE(desktop::parseOptions({}, o, error));
    EXPECT_EQ(o.frameWidth, 640);
    EXPECT_EQ(o.frameHeight, 960);
    EXPECT_FALSE(o.headless);
    // These three are optionals, so the test is whether they were set, not whether they are zero.
    // That lets --run-for=0 below differ from leaving the option out.
    EXPECT_FALSE(o.seed || o.clockEpoch || o.runFor);
    EXPECT_TRUE(o.server.empty() && o.dataDir.empty() && o.resourcesDir.empty());
}

TEST(Options, EachOptionLandsInItsField) {
    // Values may follow as a separate argument or after an equals sign, and the size separator may
    // be x or X. The seed row uses 2^64 - 1, the largest value 64 bits hold, so parsing through a
    // signed type would fail it. An empty --server is accepted, unlike an empty --data-dir in the
    // table of refusals.
    const GoodCase cases[] = {
        {{"--size", "640x1136"},
         [](auto& o) { return o.frameWidth == 640 && o.frameHeight == 1136; },
         "size"},
        {{"--size=320X480"},
         [](auto& o) { return o.frameWidth == 320 && o.frameHeight == 480; },
         "size="},
        {{"--headless"}, [](auto& o) { return o.headless; }, "headless"},
        {{"--data-dir", "/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }, "data-dir"},
        {{"--resources", "res"}, [](auto& o) { return o.resourcesDir == "res"; }, "resources"},
        {{"--seed", "18446744073709551615"},
         [](auto& o) { return o.seed == 18446744073709551615ULL; },
         "seed max"},
        {{"--clock", "1700000000"}, [](auto& o) { return o.clockEpoch == 1700000000; }, "clock"},
        {{"--run-for", "2.5"}, [](auto& o) { return o.runFor == 2.5; }, "run-for"},
        {{"--run-for=0"}, [](auto& o) { return o.runFor == 0.0; }, "run-for 0"},
        {{"--screenshot", "s.png"}, [](auto& o) { return o.screenshot == "s.png"; }, "screenshot"},
        {{"--report", "r.json"}, [](auto& o) { return o.report == "r.json"; }, "report"},
        {{"--server", "example.org:8080"},
         [](auto& o) { return o.server == "example.org:8080"; },
         "server"},
        {{"--server", "10.0.0.2"},
         [](auto& o) { return o.server == "10.0.0.2"; },
         "server no port"},
        {{"--server="}, [](auto& o) { return o.server.empty(); }, "server empty"},
        {{"--layout", "UIjiesuan.ccbi"},
         [](auto& o) { return o.layout == "UIjiesuan.ccbi"; },
         "layout"},
        {{"--script", "in.txt"}, [](auto& o) { return o.script == "in.txt"; }, "script"},
        {{"--record", "out.zscript"}, [](auto& o) { return o.record == "out.zscript"; }, "record"},
        {{"--help"}, [](auto& o) { return o.help; }, "help"},
        {{"--task-game"}, [](auto& o) { return o.taskGame && !o.battle; }, "task-game"},
        {{"--autoplay", "5"}, [](auto& o) { return o.autoplay == 5; }, "autoplay"},
        {{"--team", "4"}, [](auto& o) { return o.team == std::vector<int>{4}; }, "team of one"},
        {{"--team=1,39,12"},
         [](auto& o) {
             // Slot order matters: the numbers stay as typed and are not sorted. 39 is the highest
             // accepted here, as 40 is refused further down.
             return o.team == std::vector<int>{1, 39, 12};
         },
         "team of three, in slot order"},
        {{"--renderer", "software"},
         [](auto& o) { return o.renderer == "software"; },
         "software renderer forced"},
        {{"--renderer=accelerated"},
         [](auto& o) { return o.renderer == "accelerated"; },
         "accelerated renderer forced"},
        {{"--headless", "--seed", "1", "--seed", "2"},
         [](auto& o) { return o.headless && o.seed == 2u; },
         "last wins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options o;
        std::string error;
        // A refusal ends the test here, because checking an object that was not filled would say
        // nothing.
        ASSERT_TRUE(desktop::parseOptions(c.args, o, error)) << error;
        EXPECT_TRUE(c.check(o));
    }
}

// The error is compared whole, so rewording a message in the parser means changing its row here.
struct BadCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(Options, RefusesBadArguments) {
    // The value has to be used up completely: 640x960x2, 12ab and 1s start well and are refused
    // for what follows. Limits are tried from outside: ports 0 and 70000, team numbers 0 and 40, a
    // team of four. A team also refuses repeats and empty places, and a bad value is quoted as
    // typed, so an empty one shows as ''.
    const BadCase cases[] = {
        {{"--size", "640"}, "bad value for --size: '640'"},
        {{"--size", "640x"}, "bad value for --size: '640x'"},
        {{"--size", "0x960"}, "bad value for --size: '0x960'"},
        {{"--size", "-640x960"}, "bad value for --size: '-640x960'"},
        {{"--size", "640x960x2"}, "bad value for --size: '640x960x2'"},
        {{"--size", "99999x960"}, "bad value for --size: '99999x960'"},
        {{"--size", " 640x960"}, "bad value for --size: ' 640x960'"},
        {{"--size"}, "option --size needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: '-1'"},
        {{"--seed", "12ab"}, "bad value for --seed: '12ab'"},
        {{"--clock", "-5"}, "bad value for --clock: '-5'"},
        {{"--run-for", "-1"}, "bad value for --run-for: '-1'"},
        {{"--run-for", "inf"}, "bad value for --run-for: 'inf'"},
        {{"--run-for", "1s"}, "bad value for --run-for: '1s'"},
        {{"--server", "host:0"}, "bad value for --server: 'host:0'"},
        {{"--server", "host:70000"}, "bad value for --server: 'host:70000'"},
        {{"--server", "http://host"}, "bad value for --server: 'http://host'"},
        {{"--server", "a b"}, "bad value for --server: 'a b'"},
        {{"--data-dir", ""}, "bad value for --data-dir: ''"},
        {{"--record"}, "option --record needs a value"},
        {{"--autoplay", "0"}, "bad value for --autoplay: '0'"},
        {{"--autoplay", "two"}, "bad value for --autoplay: 'two'"},
        {{"--renderer", "opengl"}, "bad value for --renderer: 'opengl'"},
        {{"--renderer", ""}, "bad value for --renderer: ''"},
        {{"--team", "0"}, "bad value for --team: '0'"},
        {{"--team", "40"}, "bad value for --team: '40'"},
        {{"--team", "1,2,3,4"}, "bad value for --team: '1,2,3,4'"},
        {{"--team", "5,5"}, "bad value for --team: '5,5'"},
        {{"--team", "1,,2"}, "bad value for --team: '1,,2'"},
        {{"--team", "1,"}, "bad value for --team: '1,'"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"play"}, "unexpected argument play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Options o;
        o.frameWidth = 1;  // must survive a refusal untouched
        std::string error;
        EXPECT_FALSE(desktop::parseOptions(c.args, o, error));
        EXPECT_EQ(error, c.error);
        // 1 differs from the default 640, so a parser that reset the object before refusing would
        // be caught too.
        EXPECT_EQ(o.frameWidth, 1);
    }
}

TEST(Options, DataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because a later setenv may invalidate the pointers getenv returned. The
    // pointers are used afterwards only to tell whether the variable existed.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(desktop::defaultDataDir(), "/xdg/data/zorb");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rules allow absolute paths only
    EXPECT_EQ(desktop::defaultDataDir(), "/home/player/.local/share/zorb");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(desktop::defaultDataDir(), "/home/player/.local/share/zorb");

    // XDG_DATA_HOME was just unset, so only an earlier value needs putting back. HOME still holds
    // the test's path and must be restored or removed, or later tests would see it.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
