// Friends end to end: the real `zorb-server` and three headless players, each in its own data
// folder. They register (one with a Chinese nickname, one refused a taken name), add each
// other through the add-friend panel with typed numbers, give and ask stamina by tapping the
// rows of the friend list, see the ranking, chase a friend's score in a battle, and log in
// from a new folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Hub entry from the start screen: the start button, then the day's calendar and task, which
// the first entry of every run offers, are closed.
constexpr const char* kEnterHub = "1.5 tap 160 270\n4.0 tap 291 416\n5.0 tap 160 184\n";
// Design points of the hub's controls (the start panel's layout).
constexpr const char* kAddFriendButton = "204 420";
constexpr const char* kNumberField = "160 252";
constexpr const char* kSendNumber = "100 195";
constexpr const char* kClosePanel = "286 322";
constexpr const char* kNoticeOk = "160 184";
// The gift button of the friend list's second row (the first friend under the action row).
constexpr const char* kSecondRowGift = "205 310";

class ThreeFriends : public ::testing::Test {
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

    /// Runs `zorb` headless in folder `who` (device seed `seed`) with `script`; its report.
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
    /// Script lines adding the friend of `number` through the add-friend panel, from `t` on.
    static std::string addByNumber(double t, const std::string& number) {
        auto at = [t](double dt) { return std::to_string(t + dt) + " "; };
        return at(0) + "tap " + kAddFriendButton + "\n" + at(1) + "tap " + kNumberField + "\n" +
               at(1.2) + "text " + number + "\n" + at(1.5) + "tap " + kSendNumber + "\n" + at(3) +
               "tap " + kNoticeOk + "\n" + at(3.5) + "tap " + kClosePanel + "\n";
    }
    static std::vector<std::string> names(const Json::Value& report) {
        std::vector<std::string> out;
        for (const Json::Value& f : report["friends"]["list"]) out.push_back(f["name"].asString());
        return out;
    }

    fs::path root() const { return dir.path(); }
    TempDir dir;
    pid_t server = -1;
    std::string port;
    int runs = 0;
};

TEST_F(ThreeFriends, RegisterBefriendGiftsRankingBattleAndLogIn) {
    const Json::Value a1 =
        play("alice", "0.5 online register 小明 pw1\n1.0 online sync 9000\n2 quit\n", 1);
    ASSERT_TRUE(a1["online"]["switchOn"].asBool()) << a1.toStyledString();
    EXPECT_EQ(a1["online"]["userName"].asString(), "小明");
    const std::string aliceNumber = a1["online"]["friendNumber"].asString();

    const Json::Value b1 = play(
        "bob",
        "0.5 online register 小明 pw2\n1.0 online register bob pw2\n1.5 online sync 5000\n2 quit\n",
        2);
    EXPECT_EQ(b1["online"]["notices"][0].asInt(), 101) << "the nickname is taken";
    EXPECT_EQ(b1["online"]["userName"].asString(), "bob");

    const Json::Value c1 =
        play("carol", "0.5 online register carol pw3\n1.0 online sync 3000\n2 quit\n", 3);
    const std::string carolNumber = c1["online"]["friendNumber"].asString();

    // Bob adds both by typing their numbers, then gives Alice (the best, the row under the
    // action row) a point and asks her for one.
    const Json::Value b2 =
        play("bob",
             std::string(kEnterHub) + addByNumber(6, aliceNumber) + addByNumber(11, carolNumber) +
                 "17 tap " + kSecondRowGift + "\n18.5 tap " + kNoticeOk + "\n19.5 tap " +
                 kSecondRowGift + "\n21 tap " + kNoticeOk + "\n22 quit\n",
             2);
    const Json::Value& bobOnline = b2["online"];
    EXPECT_EQ(b2["scene"].asString(), "PropsMenu");
    std::vector<int> notices;
    for (const Json::Value& n : bobOnline["notices"]) notices.push_back(n.asInt());
    EXPECT_EQ(notices, (std::vector<int>{302, 302, 202, 204})) << bobOnline.toStyledString();
    EXPECT_EQ(names(b2), (std::vector<std::string>{"小明", "bob", "carol"}))
        << "every player's list holds the player, ranked by best score";
    EXPECT_EQ(b2["friends"]["list"][0]["state"].asInt(), 0) << "asked: the wait runs";
    EXPECT_GT(b2["friends"]["list"][0]["cooldown"].asInt(), 10700);
    EXPECT_EQ(bobOnline["giftsSentToday"].asInt(), 1);

    // Alice's next start: Bob's point lands in her hub; Bob and Carol are in her list.
    const Json::Value a2 = play("alice", std::string(kEnterHub) + "7 quit\n", 1);
    EXPECT_EQ(a2["profile"]["Life"].asInt(), 31) << a2["profile"].toStyledString();
    EXPECT_EQ(names(a2), (std::vector<std::string>{"小明", "bob"}))
        << "Carol is Bob's friend, not hers";

    // Bob in a battle chases the next friend above his running score (after the fusion panel
    // and its animation: his bot fuses in a free friend).
    const Json::Value b3 = play("bob", "16 quit\n", 2, {"--autoplay", "1", "--team", "1,2,3"});
    ASSERT_EQ(b3["scene"].asString(), "GameLayer");
    ASSERT_EQ(b3["battle"]["gameState"].asInt(), 5) << "past the countdown";
    const int chased = b3["friends"]["toBeat"].asInt();
    ASSERT_GE(chased, 0) << b3["friends"].toStyledString();
    const int chasedScore = b3["friends"]["list"][chased]["score"].asInt();
    const int battleScore = b3["battle"]["battleScore"].asInt();
    EXPECT_GT(chasedScore, battleScore);
    EXPECT_GE(b3["friends"]["gap"].asInt(), chasedScore - battleScore);

    // A new folder logs in to Alice's account.
    const Json::Value d1 = play("dora", "0.5 online login 小明 pw1\n2 quit\n", 4);
    EXPECT_EQ(d1["online"]["uid"], a1["online"]["uid"]) << d1["online"].toStyledString();
    EXPECT_EQ(d1["online"]["userName"].asString(), "小明");
}

}  // namespace
