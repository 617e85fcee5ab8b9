// Friend fusion end to end: the real `zorb-server` and two headless players. Bob and Alice
// become friends; Bob's bot fuses Alice (today's free friend) into its battle, sees the
// animation, fights with the stronger team, and the score sync at the battle's end credits
// Alice, whose next start in the hub brings her the experience.
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/JsonText.h"

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::spawn;
using e2e::waitExit;

constexpr long long kEpoch = 1772625600;  // 2026-03-04 12:00 UTC, server and devices
// The title's start button, then the day's calendar and task closed.
constexpr const char* kEnterHub = "1.5 tap 160 270\n4.0 tap 291 416\n5.0 tap 160 184\n";

class FusionWithServer : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path portFile = root() / "port";
        server =
            spawn({ZORB_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--port-file", portFile.string(),
                   "--db", (root() / "server.db").string(), "--clock", std::to_string(kEpoch)},
                  root() / "server.log");
        ASSERT_GT(server, 0);
        // The server writes the port once it listens; a process start, not a game timer.
        for (int i = 0; i < 200 && port.empty(); ++i) {
            std::string text = readFile(portFile);
            while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
            if (!text.empty())
                port = text;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_FALSE(port.empty()) << readFile(root() / "server.log");
    }
    void TearDown() override {
        if (server > 0) {
            kill(server, SIGTERM);
            EXPECT_EQ(waitExit(server), 0);
        }
    }

    Json::Value play(const std::string& who, const std::string& script, uint64_t seed,
                     const std::vector<std::string>& extra = {}) {
        const fs::path data = root() / who;
        fs::create_directories(data);
        const std::string run = who + "-" + std::to_string(++runs);
        const fs::path scriptFile = root() / (run + ".zscript");
        const fs::path report = root() / (run + ".json");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {
            ZORB_PROGRAM, "--headless",         "--data-dir", data.string(),
            "--server",   "127.0.0.1:" + port,  "--clock",    std::to_string(kEpoch),
            "--seed",     std::to_string(seed), "--script",   scriptFile.string(),
            "--report",   report.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = spawn(args, root() / (who + ".log"));
        EXPECT_GT(pid, 0);
        EXPECT_EQ(waitExit(pid), 0) << readFile(root() / (who + ".log"));
        Json::Value r;
        EXPECT_TRUE(engine::parseJson(readFile(report), r)) << run << " wrote no report";
        return r;
    }

    fs::path root() const { return dir.path(); }
    TempDir dir;
    pid_t server = -1;
    std::string port;
    int runs = 0;
};

TEST_F(FusionWithServer, AFusedBattlesSyncGrantsTheFriendExperience) {
    const Json::Value a1 =
        play("alice", "0.5 online register alice pw1\n1.0 online sync 9000\n2 quit\n", 1);
    ASSERT_TRUE(a1["online"]["switchOn"].asBool()) << a1.toStyledString();
    const int aliceUid = a1["online"]["uid"].asInt();
    const Json::Value b1 = play("bob",
                                "0.5 online register bob pw2\n1.0 online addfriend " +
                                    a1["online"]["friendNumber"].asString() + "\n2 quit\n",
                                2);
    ASSERT_EQ(b1["online"]["notices"][0].asInt(), 302) << b1["online"].toStyledString();

    const Json::Value a2 = play("alice", std::string(kEnterHub) + "7 quit\n", 1);
    ASSERT_EQ(a2["scene"].asString(), "PropsMenu");
    const int expBefore = a2["profile"]["EXP"].asInt();
    const int lvBefore = a2["profile"]["LV"].asInt();

    // Bob's bot plays one battle to its end; the fusion panel comes with the start button.
    const Json::Value b2 = play("bob", "900 quit\n", 2, {"--autoplay", "1", "--team", "1,2,3"});
    const Json::Value& fusion = b2["fusion"];
    EXPECT_TRUE(fusion["fusionOn"].asBool()) << fusion.toStyledString();
    EXPECT_EQ(fusion["friendUid"].asInt(), aliceUid);
    EXPECT_EQ(fusion["friendName"].asString(), "alice");
    EXPECT_EQ(fusion["priceKind"].asInt(), 0) << "the only friend is free";
    EXPECT_EQ(fusion["level"].asInt(), 0);
    EXPECT_EQ(fusion["exp"].asInt(), 6);
    EXPECT_EQ(fusion["freeFriends"][0].asInt(), 0) << "the battle used the free fusion up";
    ASSERT_EQ(b2["autoplay"]["battles"].size(), 1u) << b2["autoplay"].toStyledString();
    EXPECT_EQ(b2["online"]["lastResults"]["1"].asString(), "ok") << "the score sync went up";
    EXPECT_GE(b2["sounds"]["sound_effect_heti.mp3"].asInt(), 1) << "the fusion animation played";

    // Alice's next hub entry credits what the server kept for her.
    const Json::Value a3 = play("alice", std::string(kEnterHub) + "7 quit\n", 1);
    const int expAfter = a3["profile"]["EXP"].asInt();
    const int lvAfter = a3["profile"]["LV"].asInt();
    EXPECT_TRUE(lvAfter > lvBefore || expAfter == expBefore + 6)
        << "EXP " << expBefore << " -> " << expAfter << ", LV " << lvBefore << " -> " << lvAfter;
    EXPECT_GE(lvAfter, lvBefore);
}

}  // namespace
