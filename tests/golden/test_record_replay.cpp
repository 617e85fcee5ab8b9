// --record writes a run's input as a script; that script, given to --script with the same seed,
// clock and team, must play the same run: the same boards, the same end, the same profile and
// save, the same report but for the bot's own section.
#include <gtest/gtest.h>

#include <sstream>

#include "GoldenRun.h"

namespace {

// The golden text without the bot's per-battle lines: a replay has no bot to keep them.
std::string withoutBotLines(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("battle ")) out += line + "\n";
    return out;
}

TEST(RecordReplay, ARecordedAutoplayRunReplaysAsTheSameRun) {
    TempDir dir;
    golden::RunPlan played;
    played.seed = 2;
    played.team = {1, 2, 3};
    played.battles = 2;
    played.record = dir / "played.zscript";
    TempDir first;
    const golden::RunResult original = golden::play(played, first);
    ASSERT_EQ(original.exitCode, 0) << original.text;
    ASSERT_EQ(original.report["autoplay"]["battles"].size(), 2u);

    golden::RunPlan replayed;
    replayed.seed = played.seed;
    replayed.team = played.team;
    replayed.script = played.record;
    TempDir second;
    const golden::RunResult replay = golden::play(replayed, second);
    ASSERT_EQ(replay.exitCode, 0) << replay.text;

    EXPECT_EQ(withoutBotLines(replay.text), withoutBotLines(original.text));
    Json::Value a = original.report, b = replay.report;
    for (Json::Value* r : {&a, &b}) {
        r->removeMember("wallSeconds");
        r->removeMember("autoplay");
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(b["seed"].asUInt64(), 2u);
    EXPECT_EQ(b["clock"].asInt64(), GameHarness::kDefaultEpoch);
}

}  // namespace
