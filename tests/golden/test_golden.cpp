// The game pinned: seeded autoplayed battles, headless, must show the same boards, come to the
// same scores and leave the same profile and save as the values stored in values/. A change of
// the game's rules changes them on purpose: run with ZORB_GOLDEN_UPDATE=1 to write the new
// values, and say in the commit why they moved (tests/golden/README.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "GoldenRun.h"

namespace {

struct GoldenCase {
    const char* name;
    uint64_t seed;
    std::vector<int> team;
    int battles;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// A fresh save without a team (the tutorial; then the props shop starts no battle with nobody
// to fight, and the bot stops there), and two teams of different pets, talents and skills.
const GoldenCase kCases[] = {
    {"seed1_noteam", 1, {}, 1},
    {"seed2_team1_2_3", 2, {1, 2, 3}, 3},
    {"seed3_team4_7_12", 3, {4, 7, 12}, 3},
};

std::string valuesPath(const GoldenCase& c) {
    return std::string(ZORB_SOURCE_DIR) + "/tests/golden/values/" + c.name + ".txt";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, AutoplayedBattlesMatchTheStoredValues) {
    const GoldenCase& c = GetParam();
    TempDir dir;
    golden::RunPlan plan;
    plan.seed = c.seed;
    plan.team = c.team;
    plan.battles = c.battles;
    const golden::RunResult run = golden::play(plan, dir);
    ASSERT_EQ(run.exitCode, 0) << run.text;
    ASSERT_EQ(run.report["autoplay"]["battles"].size(), static_cast<unsigned>(c.battles))
        << run.text;

    const std::string path = valuesPath(c);
    if (const char* update = std::getenv("ZORB_GOLDEN_UPDATE"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << run.text;
        std::printf("golden values written to %s:\n%s", path.c_str(), run.text.c_str());
        return;
    }
    EXPECT_EQ(run.text, readAll(path))
        << "the run no longer matches " << path
        << "; if the game's rules changed on purpose, rerun with ZORB_GOLDEN_UPDATE=1 and say "
           "why in the commit";
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
