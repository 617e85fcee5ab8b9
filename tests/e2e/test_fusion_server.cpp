// Friend fusion end to end: the real `zorb-server` and two headless players. Bob and Alice
// become friends; Bob's bot fuses Alice (today's free friend) into its battle, sees the
// animation, fights with the stronger team, and the score sync at the battle's end credits
// Alice, whose next start in the hub brings her the experience.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "ProgramRun.h"

namespace {

// The title's start button, then the day's calendar and task closed.
constexpr const char* kEnterHub =
    "1.5 press startButton\n4.0 press MenuQiandao/pExitButton\n5.0 press TaskViewUI/pTaskButton\n";

class FusionWithServer : public e2e::ServerFixture {
  protected:
    void SetUp() override { startServer(); }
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
