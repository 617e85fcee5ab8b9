// Soak: the real program, headless, lets the bot play battle after battle on a fresh save with a
// team given at start; afterwards the save must be sound. Short here (a few battles a seed, a
// build with sanitizers plays fewer); scripts/soak.sh runs the long form (1000 battles, several
// seeds, sanitizers on) through the same test with ZORB_SOAK_BATTLES and ZORB_SOAK_SEEDS.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TempDir.h"

namespace {

// Two seeds of ten: twenty battles, the two seeds run side by side under CTest.
constexpr int kShortBattles = 10;

struct SoakRun {
    uint64_t seed;
    const char* team;
};

void PrintTo(const SoakRun& run, std::ostream* os) { *os << "team " << run.team; }

// Each seed plays with its own team, so different pets, talents and skills come up.
const std::vector<SoakRun> kTeams = {{1, "1,2,3"}, {2, "4,7,12"}, {3, "31,35,39"}, {4, "5,8,10"}};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// The seeds to play: ZORB_SOAK_SEEDS ("1 2 3"), else the first two of the table.
std::vector<SoakRun> soakRuns() {
    std::vector<SoakRun> runs;
    if (const char* v = std::getenv("ZORB_SOAK_SEEDS"); v && *v) {
        std::istringstream in(v);
        uint64_t seed = 0;
        while (in >> seed) runs.push_back({seed, kTeams[seed % kTeams.size()].team});
        return runs;
    }
    return {kTeams[0], kTeams[1]};
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every row of a query, each column as text ("" for NULL).
std::vector<std::vector<std::string>> rows(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

/// How many monsters the monster line has, read by the game from its creature table.
std::size_t monsterCount() {
    GameHarness game;
    UserContent::usercontent()->getEnemyContent();
    return UserContent::usercontent()->enemyList.size();
}

/// The save after the run: SQLite finds it sound, and the profile holds no impossible value.
void checkSave(const std::string& path, std::size_t monsters) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    const auto integrity = rows(db, "PRAGMA integrity_check");
    ASSERT_EQ(integrity.size(), 1u);
    EXPECT_EQ(integrity[0][0], "ok");

    const char* counted[] = {"GameGold", "Diamond", "Props0", "Props1", "Props2", "Props3",
                             "Props4",   "Props5",  "Props6", "Props7", "Life"};
    std::string sql = "select tujian";
    for (const char* c : counted) sql += std::string(",") + c;
    const auto profile = rows(db, sql + " from MyDate");
    ASSERT_EQ(profile.size(), 1u) << "one profile row";
    const int tujian = std::stoi(profile[0][0]);
    EXPECT_GE(tujian, 0);
    EXPECT_LE(static_cast<std::size_t>(tujian), monsters) << "tujian beyond the monster list";
    for (std::size_t i = 0; i < std::size(counted); ++i)
        EXPECT_GE(std::stoll(profile[0][i + 1]), 0) << counted[i];

    const auto pets = rows(db, "select ID, PrtID from MyPrtDate");
    EXPECT_FALSE(pets.empty());
    for (const auto& p : pets) {
        const int id = std::stoi(p[1]);
        EXPECT_TRUE(id >= 1 && id <= 39) << "pet row " << p[0] << " points to creature " << id;
    }
    sqlite3_close(db);
}

class Soak : public ::testing::TestWithParam<SoakRun> {};

TEST_P(Soak, AutoplayedBattlesEndCleanAndLeaveASoundSave) {
    const SoakRun run = GetParam();
    const int battles = envInt("ZORB_SOAK_BATTLES", kShortBattles);
    const std::size_t monsters = monsterCount();
    ASSERT_GT(monsters, 0u);
    SCOPED_TRACE(std::string("team ") + run.team);
    TempDir dir;
    const std::string report = dir / "report.json", log = dir / "zorb.log";
    const std::string cmd = std::string("'") + ZORB_PROGRAM + "' --headless --autoplay " +
                            std::to_string(battles) + " --team " + run.team + " --seed " +
                            std::to_string(run.seed) + " --data-dir '" + dir.path() +
                            "' --report '" + report + "' >'" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string output = readAll(log);
    // A sanitizer report or a crash ends the program with a failure status.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "zorb ended with status " << status << "\n"
        << output.substr(output.size() > 8000 ? output.size() - 8000 : 0);
    for (const char* bad : {"Sanitizer", "runtime error:"})
        EXPECT_EQ(output.find(bad), std::string::npos) << bad << " in the program's output";

    Json::Value r;
    std::istringstream in(readAll(report));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &r, nullptr));
    const Json::Value& bot = r["autoplay"];
    EXPECT_EQ(bot["totals"]["battles"].asInt(), battles) << "the bot played them all";
    EXPECT_EQ(bot["stuck"].asInt(), 0) << "the watchdog had to step in";
    EXPECT_EQ(bot["stopped"].asString(), "");
    checkSave(dir / "MyZorb.db", monsters);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(soakRuns()),
                         [](const ::testing::TestParamInfo<SoakRun>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
