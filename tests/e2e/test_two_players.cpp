// The online game end to end: the real `zorb-server` on a free loopback port with a fresh
// database, and headless `zorb` players, each with its own data folder, talking to it through
// scripts. Two players register, befriend each other, one gives stamina that the other gets on
// its next start, both sync scores and see the ranking, and a third folder logs in to the
// first account and gets its profile back.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

class TwoPlayers : public e2e::ServerFixture {
  protected:
    void SetUp() override { startServer(); }

    static std::vector<std::string> ranking(const Json::Value& report) {
        std::vector<std::string> names;
        for (const Json::Value& f : report["online"]["friends"])
            names.push_back(f["name"].asString());
        return names;
    }
};

TEST_F(TwoPlayers, RegisterBefriendGiveSyncAndLogInFromAThirdFolder) {
    // A password holding the characters that would cut a raw query.
    const std::string alicePassword = "p&w#1%x";

    const Json::Value a1 =
        play("alice", "0.5 online register alice " + alicePassword + "\n1.0 quit\n", 1);
    const Json::Value& alice = a1["online"];
    ASSERT_TRUE(alice["switchOn"].asBool()) << a1.toStyledString();
    ASSERT_GT(alice["uid"].asInt(), 0);
    EXPECT_EQ(alice["userName"].asString(), "alice");
    EXPECT_EQ(alice["lastResults"]["2"].asString(), "ok");

    const Json::Value b1 = play("bob",
                                "0.5 online register bob bobpass\n1.0 online addfriend " +
                                    alice["friendNumber"].asString() + "\n2.0 quit\n",
                                2);
    const Json::Value& bob = b1["online"];
    ASSERT_GT(bob["uid"].asInt(), 0);
    EXPECT_NE(bob["uid"], alice["uid"]);
    EXPECT_EQ(bob["lastResults"]["6"].asString(), "ok") << b1.toStyledString();
    ASSERT_EQ(bob["notices"].size(), 1u);
    EXPECT_EQ(bob["notices"][0].asInt(), 302) << "add-friend succeeded";
    EXPECT_NE(std::find(ranking(b1).begin(), ranking(b1).end(), "alice"), ranking(b1).end())
        << "the new friend is in the list of the init that follows";

    // Alice's next start: Bob is her friend; she gives him a point, syncs a score and goes
    // into the hub (an account with a password has its tutorial behind it).
    const Json::Value a2 = play("alice",
                                "0.5 online give " + bob["uid"].asString() +
                                    "\n1.0 online sync 5000\n1.5 press startButton\n8.0 quit\n",
                                3);
    EXPECT_EQ(a2["online"]["lastResults"]["3"].asString(), "ok") << a2.toStyledString();
    EXPECT_EQ(a2["online"]["lastResults"]["1"].asString(), "ok");
    EXPECT_EQ(a2["scene"].asString(), "PropsMenu");
    EXPECT_FALSE(a2["notices"]["pending"].asBool()) << "the first hub entry offered the notices";
    EXPECT_TRUE(a2["notices"]["open"].asBool()) << "and handed the page to the host";
    const int aliceDiamonds = a2["profile"]["Diamond"].asInt();
    const int aliceGold = a2["profile"]["GameGold"].asInt();
    EXPECT_EQ(aliceGold, 888) << "the new-player gift, granted in the hub";
    EXPECT_EQ(aliceDiamonds, 20);

    // Bob's next start: the point waits for him on the server and lands in the hub.
    const Json::Value b2 =
        play("bob", "0.5 online sync 9000\n1.0 press startButton\n8.0 online init\n9.0 quit\n", 4);
    EXPECT_EQ(b2["scene"].asString(), "PropsMenu");
    const int firstRunLife = 30;
    EXPECT_EQ(b2["profile"]["Life"].asInt(), firstRunLife + 1) << b2["profile"].toStyledString();
    EXPECT_EQ(ranking(b2), (std::vector<std::string>{"bob", "alice"}))
        << "the list is ranked by best score";

    // A third folder logs in to Alice's account and gets her profile back.
    const Json::Value c1 =
        play("carol",
             "0.5 online login alice " + alicePassword + "\n1.5 press startButton\n8.0 quit\n", 5);
    EXPECT_EQ(c1["online"]["uid"], alice["uid"]) << c1.toStyledString();
    EXPECT_EQ(c1["scene"].asString(), "PropsMenu");
    EXPECT_EQ(c1["profile"]["Diamond"].asInt(), aliceDiamonds);
    EXPECT_EQ(c1["profile"]["GameGold"].asInt(), aliceGold);
}

}  // namespace

namespace {

TEST_F(TwoPlayers, AHeadlessRunWaitsForEachReplyBeforeItsNextFrame) {
    // One frame after the start: the sync needs the game record the init reply names, which
    // is there only if the run waited for that reply.
    const Json::Value r = play("dave", "0.02 online sync 100\n0.05 quit\n", 6);
    EXPECT_TRUE(r["online"]["initReceived"].asBool()) << r["online"].toStyledString();
    EXPECT_EQ(r["online"]["lastResults"]["1"].asString(), "ok");
    EXPECT_EQ(r["online"]["pendingScore"].asInt(), 0);
}

}  // namespace
