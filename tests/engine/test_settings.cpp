/*
 * Exercises a store of named, typed values that is held in memory and written to a JSON file by
 * flush. Each test works in a temporary directory of its own, and a second Settings opened on the
 * same path plays the part of a restarted game. Files planted by hand stand for torn writes,
 * crashes and other writers. A file that cannot be parsed is moved to a .bad name beside it, and a
 * flush passes through a .tmp name, so the tests look at the files left behind as well as at the
 * values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Files.h"
#include "engine/Settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Names only, as a set, because a directory is listed in no particular order.
std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class SettingsTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Built from dir, so dir has to be declared first: members are initialised in the order of
    // declaration.
    std::string path = dir / "settings.json";
};

TEST_F(SettingsTest, ValuesAndTheirKindsSurviveARestart) {
    {
        // The inner scope ends this store before the next one opens the file, so what is found
        // later can only come from disk.
        Settings s(path);
        s.setBool("music", false);
        s.setBool("sound", true);
        s.setInt("coins", -42);
        s.setInt("max", INT_MAX);
        s.setDouble("volume", 2.0);  // integral: must come back a double, not an int
        s.setDouble("ratio", 0.1);
        s.setString("name", "Zo \"rb\"\n\xe6\x98\x9f");
        s.setString("empty", "");
        ASSERT_TRUE(s.flush());
    }
    Settings again(path);
    ASSERT_EQ(again.values().size(), 8u);
    // Compares the stored values themselves. The getters convert, so getDouble would return 2.0
    // even if the volume had come back as an int.
    EXPECT_EQ(again.values().at("music"), Settings::Value(false));
    EXPECT_EQ(again.values().at("sound"), Settings::Value(true));
    EXPECT_EQ(again.values().at("coins"), Settings::Value(-42));
    EXPECT_EQ(again.values().at("max"), Settings::Value(INT_MAX));
    EXPECT_EQ(again.values().at("volume"), Settings::Value(2.0));
    EXPECT_EQ(again.values().at("ratio"), Settings::Value(0.1));
    EXPECT_EQ(again.values().at("name"), Settings::Value(std::string("Zo \"rb\"\n\xe6\x98\x9f")));
    EXPECT_EQ(again.values().at("empty"), Settings::Value(std::string()));

    // A removed key stays removed after the next flush.
    again.remove("coins");
    ASSERT_TRUE(again.flush());
    EXPECT_FALSE(Settings(path).has("coins"));
    EXPECT_TRUE(Settings(path).has("max"));
}

TEST_F(SettingsTest, GettersConvertOnlyWhereItMakesSense) {
    Settings s(path);
    s.setInt("i3", 3);
    s.setInt("i0", 0);
    s.setDouble("d", 2.6);
    s.setDouble("huge", 1e20);
    s.setString("str", "7");
    s.setBool("b", true);

    EXPECT_DOUBLE_EQ(s.getDouble("i3", -1), 3.0);
    // Rounded to the nearest, not cut off: 2.6 gives 3.
    EXPECT_EQ(s.getInt("d", -1), 3);
    // 1e20 does not fit an int, so the default is returned instead of a wrapped number.
    EXPECT_EQ(s.getInt("huge", -1), -1);
    EXPECT_TRUE(s.getBool("i3", false));
    // The default is the opposite of the expected answer, so the false must come from the stored
    // 0.
    EXPECT_FALSE(s.getBool("i0", true));
    EXPECT_EQ(s.getInt("str", -1), -1);
    EXPECT_EQ(s.getString("i3", "def"), "def");
    EXPECT_EQ(s.getInt("b", -1), -1);
    EXPECT_TRUE(s.getBool("d", true));  // a double is no flag: the default stands
    EXPECT_FALSE(s.getBool("d", false));
    EXPECT_EQ(s.getString("missing", "def"), "def");
    EXPECT_EQ(s.getInt("missing", 9), 9);
}

TEST_F(SettingsTest, UnreadableFileIsSetAsideAndDefaultsApply) {
    Settings good(path);
    good.setInt("level", 12);
    good.setString("name", "zorb");
    ASSERT_TRUE(good.flush());
    const std::string valid = *engine::Files::readFile(path);

    // Whole file contents, none of which is a usable object. The garbage is given its length, 7,
    // because it begins with a zero byte that would otherwise end the string at once.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"torn half way", valid.substr(0, valid.size() / 2)},
        {"torn after one byte", valid.substr(0, 1)},
        {"empty", ""},
        {"garbage", std::string("\x00\xff\x13zorb", 7)},
        {"array", "[1, 2, 3]"},
        {"junk after the object", valid + "}{"},
        // Deeper than the JSON library goes: it throws instead of failing.
        {"nested too deep", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}"},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        // Clears the file set aside by the previous case, so that a .bad file found below belongs
        // to this one.
        fs::remove(path + ".bad");
        dir.write("settings.json", content);

        Settings s(path);
        EXPECT_TRUE(s.values().empty());
        EXPECT_EQ(s.getInt("level", 1), 1);
        EXPECT_FALSE(fs::exists(path));
        // The bad file is moved, not copied or cut: the path is free again and every byte is kept.
        EXPECT_EQ(engine::Files::readFile(path + ".bad"), content);

        // The game carries on: the next flush writes a good file again.
        s.setInt("level", 2);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(Settings(path).getInt("level", 0), 2);
    }
}

TEST_F(SettingsTest, LoadReportsAnUnparsableFile) {
    Settings s(path);
    s.setInt("a", 1);
    dir.write("settings.json", "{\"a\": ");
    EXPECT_FALSE(s.load());
    // The value held only in memory goes too: a failed load leaves the store empty, not as it was.
    EXPECT_FALSE(s.has("a"));
    EXPECT_TRUE(fs::exists(path + ".bad"));
    // A missing file is no error: it is the first run.
    EXPECT_TRUE(s.load());
}

TEST_F(SettingsTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    Settings s(path);
    s.setInt("level", 5);
    ASSERT_TRUE(s.flush());
    // Torn, and with a different level, so that reading it by mistake would show.
    dir.write("settings.json.tmp", "{\"level\": 99, \"tor");

    Settings after(path);
    EXPECT_EQ(after.getInt("level", 0), 5);
    after.setInt("level", 6);
    ASSERT_TRUE(after.flush());
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"settings.json"});
    EXPECT_EQ(Settings(path).getInt("level", 0), 6);

    // A crash before the very first rename leaves only the temporary file.
    fs::remove(path);
    dir.write("settings.json.tmp", "{\"level\": 99}");
    // Even a well-formed temporary file is not taken for the settings: the default 0 comes back,
    // not 99.
    EXPECT_EQ(Settings(path).getInt("level", 0), 0);
}

TEST_F(SettingsTest, FileKindsTheGameNeverWritesAreSkippedOrWidened) {
    dir.write("settings.json",
              "{\"a\": 1, \"list\": [1, 2], \"obj\": {\"x\": 1}, \"nothing\": null, "
              "\"big\": 3000000000, \"neg\": -3000000000, \"half\": 0.5}");
    Settings s(path);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_FALSE(s.has("list"));
    EXPECT_FALSE(s.has("obj"));
    EXPECT_FALSE(s.has("nothing"));
    // 3000000000 is beyond the largest 32-bit int, 2147483647, so it is kept as a double instead
    // of being dropped or wrapped.
    EXPECT_DOUBLE_EQ(s.getDouble("big"), 3e9);
    EXPECT_DOUBLE_EQ(s.getDouble("neg"), -3e9);
    EXPECT_DOUBLE_EQ(s.getDouble("half"), 0.5);
    // Entries of an unknown kind are left out one by one. They do not make the whole file bad.
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST_F(SettingsTest, FlushLeavesOnlyTheFinishedFile) {
    Settings s(path);
    for (int i = 0; i < 200; ++i) s.setString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"settings.json"});
    EXPECT_EQ(Settings(path).values().size(), 200u);
}

TEST_F(SettingsTest, AFlushWithNothingNewWritesNothingUnlessTheFileChangedUnderIt) {
    Settings s(path);
    s.setInt("level", 5);
    ASSERT_TRUE(s.flush());
    const auto written = fs::last_write_time(path);
    dir.write("settings.json.tmp", "left over");  // a write would replace this
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::exists(path + ".tmp")) << "nothing new: nothing written";
    // File times can be too coarse to tell two quick writes apart, so the planted temporary file
    // serves as a second witness.
    EXPECT_EQ(fs::last_write_time(path), written);
    fs::remove(path + ".tmp");

    // Another writer (or a person) changed the file: the same values go back.
    dir.write("settings.json", "{\"level\": 9}");
    // Nothing was set since the last flush, yet it writes: the contents on disk also decide
    // whether there is work to do.
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Settings(path).getInt("level", 0), 5);
    fs::remove(path);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Settings(path).getInt("level", 0), 5) << "a removed file is written again";
    s.setInt("level", 6);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Settings(path).getInt("level", 0), 6);
}

TEST_F(SettingsTest, FlushFailsCleanlyWhereNothingCanBeWritten) {
    Settings nowhere(dir / "no/such/dir/settings.json");
    nowhere.setInt("a", 1);
    EXPECT_FALSE(nowhere.flush());
    EXPECT_EQ(nowhere.getInt("a"), 1);  // still in memory for a later attempt
    // A failed flush creates neither the missing folders nor a stray temporary file.
    EXPECT_TRUE(filesIn(dir.path()).empty());

    // Without a path the store still holds values, but a flush has nowhere to go and reports
    // failure.
    Settings noPath;
    noPath.setInt("a", 1);
    EXPECT_FALSE(noPath.flush());
}

}  // namespace
