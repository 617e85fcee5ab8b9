// The sign-in calendar end to end: the real `zorb-server` dates the calendar, headless `zorb`
// runs of one player open it on their first hub entry of a server day, claim, and find the
// missed days when the server's clock has moved on three days.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "ProgramRun.h"

namespace {

using e2e::kEpoch;
constexpr long long kDay = 86400;

bool hasPanel(const Json::Value& report, const std::string& name) {
    for (const Json::Value& p : report["panels"])
        if (p.asString() == name) return true;
    return false;
}

class SignInWithServer : public e2e::ServerFixture {
  protected:
    /// One headless run of the player with `script`; returns its report.
    Json::Value play(const std::string& script) { return ServerFixture::play("player", script, 3); }
};

// The start button, and the calendar's claim button.
constexpr const char* kStart = "1.5 press startButton\n";
constexpr const char* kClaim = "5.0 press MenuQiandao/pOKButton\n";

TEST_F(SignInWithServer, OpensOnceAServerDayClaimsAndShowsTheDaysMissed) {
    startServer(kEpoch);
    // An account with a password has its tutorial behind it: the next start goes to the hub.
    ASSERT_TRUE(play("0.5 online register sam sampass\n1.0 quit\n")["online"]["uid"].asInt() > 0);

    const Json::Value first = play(std::string(kStart) + kClaim + "8.0 quit\n");
    ASSERT_EQ(first["scene"].asString(), "PropsMenu") << first.toStyledString();
    const Json::Value& s1 = first["signin"];
    EXPECT_EQ(s1["dayIndex"].asInt(), 0) << s1.toStyledString();
    EXPECT_TRUE(s1["day0"].asBool()) << "claimed and stored";
    EXPECT_TRUE(hasPanel(first, "MenuQiandao")) << "claimed, it stays until it is closed";

    const Json::Value again = play(std::string(kStart) + "6.0 quit\n");
    EXPECT_FALSE(hasPanel(again, "MenuQiandao")) << "the same server day opens nothing";
    EXPECT_TRUE(again["signin"]["day0"].asBool());

    startServer(kEpoch + 3 * kDay);
    const Json::Value later = play(std::string(kStart) + "6.0 quit\n");
    EXPECT_TRUE(hasPanel(later, "MenuQiandao")) << later["panels"].toStyledString();
    const Json::Value& s3 = later["signin"];
    EXPECT_EQ(s3["dayIndex"].asInt(), 3);
    EXPECT_FALSE(s3["day1"].asBool());
    EXPECT_FALSE(s3["day2"].asBool());
    EXPECT_EQ(s3["makeUpPrice"].asInt(), 0) << "the first three days are free to miss";
}

}  // namespace
