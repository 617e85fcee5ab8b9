// Friends end to end: the real `zorb-server` and three headless players, each in its own data
// folder. They register (one with a Chinese nickname, one refused a taken name), add each
// other through the add-friend panel with typed numbers, give and ask stamina by tapping the
// rows of the friend list, see the ranking, chase a friend's score in a battle, and log in
// from a new folder.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

// Hub entry from the start screen: the start button, then the day's calendar and task, which
// the first entry of every run offers, are closed.
constexpr const char* kEnterHub =
    "1.5 press startButton\n4.0 press MenuQiandao/pExitButton\n5.0 press TaskViewUI/pTaskButton\n";
// The hub's controls, by panel and name.
constexpr const char* kAddFriendButton = "StartMenuUI/pAddFriend";
constexpr const char* kNumberField = "UIAddFriend/numberField";
constexpr const char* kSendNumber = "UIAddFriend/pAddFriend";
constexpr const char* kClosePanel = "UIAddFriend/pGoback";
constexpr const char* kNoticeOk = "TaskViewUI/pTaskButton";
// The gift area of the friend list's second row (the first friend under the action row, whose
// own gift area is hidden).
constexpr const char* kSecondRowGift = "UIhaoyouTiao/pMail 1";
// The WeChat invitation of the list's action row.
constexpr const char* kInvite = "UIhaoyouTiao/addfriend";

class ThreeFriends : public e2e::ServerFixture {
  protected:
    void SetUp() override { startServer(); }

    /// Script lines adding the friend of `number` through the add-friend panel, from `t` on.
    static std::string addByNumber(double t, const std::string& number) {
        auto at = [t](double dt) { return std::to_string(t + dt) + " "; };
        return at(0) + "press " + kAddFriendButton + "\n" + at(1) + "press " + kNumberField + "\n" +
               at(1.2) + "text " + number + "\n" + at(1.5) + "press " + kSendNumber + "\n" + at(3) +
               "press " + kNoticeOk + "\n" + at(3.5) + "press " + kClosePanel + "\n";
    }
    static std::vector<std::string> names(const Json::Value& report) {
        std::vector<std::string> out;
        for (const Json::Value& f : report["friends"]["list"]) out.push_back(f["name"].asString());
        return out;
    }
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
    const Json::Value b2 = play(
        "bob",
        std::string(kEnterHub) + addByNumber(6, aliceNumber) + addByNumber(11, carolNumber) +
            "17 press " + kSecondRowGift + "\n18.5 press " + kNoticeOk + "\n19.5 press " +
            kSecondRowGift + "\n21 press " + kNoticeOk + "\n21.5 press " + kInvite + "\n22 quit\n",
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
    ASSERT_EQ(b2["toasts"].size(), 1u) << "the WeChat invitation is the only toast";
    EXPECT_EQ(b2["toasts"][0].asString(), "没有剪贴板，文字未能复制") << "headless: no clipboard";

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
