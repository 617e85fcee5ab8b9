// Stamina for time away (at start-up and on return to the foreground), the weekday task
// reset, the day counters and the game server's clock.
#include <cstdint>

#include "DataFixture.h"
#include "data/SaveLoader.h"
#include "data/SettingKeys.h"
#include "data/StaminaClock.h"

namespace {

using datatest::DataTest;

using State = StaminaClock::State;

// Checks how stamina grows with time, how the weekday task and day counters reset, and how the
// server's clock is read. A save holds Life, the countdown tiliTime in seconds and the stamp Time
// in milliseconds; the time since the stamp is turned into points by catchUp on return to the
// foreground and by catchUpAtLoad at start-up. One table drives both, with a separate expected
// state for each. The other tests move the fake clock and then call loadProfile, setTime or
// updateLocalCount, which take the present time from it.
struct CatchUpCase {
    State before;
    int64_t elapsed;
    State running;  // foreground catch-up
    State atLoad;   // start-up catch-up
};

// Both catch-ups on one table: they agree except where elapsed equals the countdown.
const CatchUpCase kCatchUps[] = {
    {{25, 100}, 1600, {28, 660}, {28, 660}},
    {{10, 100}, 7200, {20, 100}, {20, 100}},
    {{29, 100}, 101, {30, 0}, {30, 0}},
    {{29, 100}, 100, {30, 0}, {29, 0}},    // the boundary
    {{20, 100}, 100, {21, 720}, {20, 0}},  // the boundary below 29
    {{20, 100}, 99, {20, 1}, {20, 1}},
    {{20, 300}, -3600, {20, 3900}, {20, 3900}},  // device clock set back an hour
    {{28, 100}, 820, {30, 0}, {29, 0}},          // the boundary on the last point
    {{1, 10}, 1000000000, {30, 0}, {30, 0}},
    {{30, 5}, 100000, {30, 5}, {30, 5}},
    {{45, 5}, 100000, {45, 5}, {45, 5}},
};

TEST(StaminaCatchUp, CreditsOnePointPer720SecondsUpTo30) {
    for (const auto& c : kCatchUps) {
        SCOPED_TRACE(::testing::Message() << "life " << c.before.life << " tiliTime "
                                          << c.before.tiliTime << " elapsed " << c.elapsed);
        // Example: {25, 100} after 1600 s. The first 100 s finish the countdown and give 26; the
        // other 1500 s are two full 720 s steps, giving 28, plus 60 s that leave 660 on the next
        // countdown. Reaching 30 sets the countdown to 0, and a state already at 30 or more comes
        // back unchanged.
        State r = StaminaClock::catchUp(c.before, c.elapsed);
        EXPECT_EQ(r.life, c.running.life);
        EXPECT_EQ(r.tiliTime, c.running.tiliTime);
        // At start-up the countdown must be exceeded, not just met. For {28, 100} and 820 s the
        // first 100 s give 29, then exactly 720 s remain: the running version credits the 30th
        // point, this one stops at 29 with 0 left.
        State l = StaminaClock::catchUpAtLoad(c.before, c.elapsed);
        EXPECT_EQ(l.life, c.atLoad.life);
        EXPECT_EQ(l.tiliTime, c.atLoad.tiliTime);
    }
}

TEST(StaminaCatchUp, ElapsedTruncatesTowardZero) {
    EXPECT_EQ(StaminaClock::elapsedSeconds(1000, 2999), 1);
    // The difference is -1999 ms; rounding down would give -2.
    EXPECT_EQ(StaminaClock::elapsedSeconds(2999, 1000), -1);
    // Stamps of a damaged save, as far off as a 64-bit number goes, saturate.
    EXPECT_EQ(StaminaClock::elapsedSeconds(INT64_MIN, 1000), INT64_MAX / 1000);
    // The plain difference would not fit into 64 bits, and signed overflow is undefined in C++, so
    // the limit has to be applied before or instead of the subtraction.
    EXPECT_EQ(StaminaClock::elapsedSeconds(INT64_MAX, -1000), INT64_MIN / 1000);
}

class StaminaClockTest : public DataTest {
  protected:
    // Leaves a save stamped at kStart, lets awaySeconds pass and launches again. The clock has to
    // move before loadProfile, which measures the time away against it.
    void loadWith(int life, int tiliTime, int64_t awaySeconds) {
        freshInstall();
        execOn(savePath(), "update MyDate set Life=" + std::to_string(life) +
                               ", tiliTime=" + std::to_string(tiliTime) +
                               ", Time=" + std::to_string(kStart * 1000));
        clock->advance(static_cast<double>(awaySeconds));
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    }
};

TEST_F(StaminaClockTest, AStampFromTheFarPastFillsStaminaAtStartAndOnReturn) {
    freshInstall();
    // The number is the smallest 64-bit integer. A wrapped difference would look like a clock set
    // back and credit nothing, where 30 is expected.
    execOn(savePath(), "update MyDate set Life=10, tiliTime=100, Time=-9223372036854775808");
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(profile()->Life, 30);
    profile()->Life = 12;
    // The same stamp for the foreground path, which returns true when it has credited a point.
    profile()->Time = INT64_MIN;
    EXPECT_TRUE(profile()->setTime());
    EXPECT_EQ(profile()->Life, 30);
}

TEST_F(StaminaClockTest, StartUpCreditsTheTimeAwayAndStoresThePair) {
    loadWith(25, 100, 1600);
    EXPECT_EQ(profile()->Life, 28);
    EXPECT_EQ(profile()->tiliTime, 660);
    // The new stamp has to be saved along with stamina and countdown; with the old one the same
    // 1600 s would be credited again at the next launch.
    EXPECT_EQ(saved1("select Life||'/'||tiliTime||'/'||Time from MyDate"),
              "28/660/" + std::to_string((kStart + 1600) * 1000));
}

TEST_F(StaminaClockTest, ReturnToForegroundCreditsAndTellsTheShownIndicators) {
    freshInstall();
    UserContent* u = profile();
    u->Life = 20;
    u->tiliTime = 100;
    u->Time = kStart * 1000;
    int refreshed = 0;
    u->staminaChanged = [&] { ++refreshed; };

    clock->advance(50.5);
    // Only whole seconds count, so 50.5 s take 50 off the countdown and earn no point, while the
    // stamp keeps the full 50500 ms.
    EXPECT_FALSE(u->setTime());
    EXPECT_EQ(u->tiliTime, 50);
    EXPECT_EQ(u->Time, kStart * 1000 + 50500);

    u->hubShown = true;
    clock->advance(800);
    // From 50 left, 800 s give one point after 50 s and another after 720 s more. The remaining 30
    // s leave 690 on the countdown.
    EXPECT_TRUE(u->setTime());
    EXPECT_EQ(u->Life, 22);
    EXPECT_EQ(u->tiliTime, 690);
    // Two points were credited in one call, yet the indicators are told once.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(saved1("select Life||'/'||tiliTime||'/'||Time from MyDate"),
              "22/690/" + std::to_string(kStart * 1000 + 850500));
    // The countdown never goes into the upload snapshot; stamina does.
    EXPECT_TRUE(ProfileSnapshot::json_userInfo["tiliTime"].isNull());
    EXPECT_EQ(ProfileSnapshot::json_userInfo["Life"].asInt(), 22);

    u->hubShown = false;
    clock->advance(720);
    EXPECT_TRUE(u->setTime());
    EXPECT_EQ(refreshed, 1);  // nothing on screen shows stamina
}

TEST_F(StaminaClockTest, BackgroundStampsOnlyARunningClock) {
    freshInstall();
    UserContent* u = profile();
    // At full stamina no countdown is running, so DateUpTime has nothing to store.
    u->Life = 30;
    clock->advance(100);
    u->DateUpTime();
    EXPECT_EQ(saved1("select Time from MyDate"), "0");  // as the first run left it

    u->Life = 12;
    u->tiliTime = 321;
    // Stores the countdown as it stands and stamps the moment. It does not subtract the 100 s that
    // have passed, which is left to the catch-up on return.
    u->DateUpTime();
    EXPECT_EQ(u->Time, (kStart + 100) * 1000);
    EXPECT_EQ(saved1("select tiliTime||'/'||Time from MyDate"),
              "321/" + std::to_string((kStart + 100) * 1000));
}

TEST_F(StaminaClockTest, DeviceClockReadings) {
    clock->setSeconds(kStart);
    clock->advance(0.987654);
    // The fraction is cut off, not rounded: 987.654 ms become 987, and the seconds below stay at
    // kStart despite the .987.
    EXPECT_EQ(UserContent::currentTimeNow(), kStart * 1000 + 987);
    EXPECT_EQ(UserContent::currentTimeNow2(), kStart);
}

// The first instant at or after `from` whose local weekday is `weekday`.
int64_t nextWeekday(int64_t from, int weekday) {
    while (engine::localTimeOf(from).weekday != weekday) from += 86400;
    return from;
}

TEST_F(StaminaClockTest, DailyTaskResetsOncePerWeekdayChange) {
    freshInstall();
    // Taken from the local calendar of the test machine, so despite its name the variable holds
    // whichever weekday kStart falls on there.
    const int monday = engine::localTimeOf(kStart).weekday;
    EXPECT_EQ(settings->getInt(settingkeys::xingqi, -1), monday);
    execOn(savePath(), "update MyDate set TaskNumber=5, Day=3, LV=4");

    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(profile()->TaskNumber, 5);  // same weekday: untouched
    EXPECT_EQ(profile()->Day, 3);

    // The remainder wraps Saturday's 6 round to Sunday's 0.
    clock->setSeconds(nextWeekday(kStart, (monday + 1) % 7));
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    const int weekday = (monday + 1) % 7;
    EXPECT_EQ(profile()->TaskID, weekday);
    EXPECT_EQ(profile()->TaskNumber, 0);
    EXPECT_EQ(profile()->Day, 0);
    EXPECT_EQ(settings->getInt(settingkeys::xingqi, -1), weekday);
    EXPECT_EQ(saved1("select TaskID||'/'||TaskNumber||'/'||Day||'/'||TaskIDMaxNumber from MyDate"),
              std::to_string(weekday) + "/0/0/" + std::to_string(profile()->TaskIDMaxNumber));

    // Set after the reset of that day. The stored weekday now matches, so a further launch may not
    // clear it.
    execOn(savePath(), "update MyDate set TaskNumber=2");
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(profile()->TaskNumber, 2);  // a second launch that day keeps the progress
}

TEST_F(StaminaClockTest, SundayTaskPicksAMonsterBehindTheHandbook) {
    freshInstall();
    const int64_t sunday = nextWeekday(kStart, 0);
    // The expected index is tujian - 3 but not below 0: 10 gives 7, 4 gives 1, and 2 gives 0
    // rather than -1.
    for (auto [tujian, enemy] :
         {std::pair{2, 0}, std::pair{3, 0}, std::pair{4, 1}, std::pair{10, 7}}) {
        SCOPED_TRACE(tujian);
        // Puts the stored weekday back to a day other than Sunday. Without this the second round
        // would see no change of day and skip the reset.
        settings->setInt(settingkeys::xingqi, 1);
        // 99 is none of the expected results, so a reset that failed to choose a monster would
        // show.
        execOn(savePath(), "update MyDate set TaskIDEnemy=99, tujian=" + std::to_string(tujian));
        clock->setSeconds(sunday);
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
        EXPECT_EQ(profile()->TaskID, 0);
        EXPECT_EQ(profile()->TaskIDEnemy, enemy);
        EXPECT_EQ(profile()->TaskIDMaxNumber, 3);
        EXPECT_EQ(saved1("select TaskIDEnemy from MyDate"), std::to_string(enemy));
    }
}

TEST_F(StaminaClockTest, DayCountersResetOnANewDayOfTheYearOnly) {
    UserContent* u = profile();
    u->updateLocalCount();
    EXPECT_EQ(settings->getInt(settingkeys::local_day, -1), engine::localTimeOf(kStart).yearDay);
    // Written straight to the settings, so the next updateLocalCount has to load them into the
    // profile's fields.
    settings->setInt(settingkeys::local_day_givetile_count, 4);
    settings->setBool(settingkeys::shared_weixin, true);

    clock->advance(3600);
    u->updateLocalCount();
    EXPECT_EQ(u->giftsSentToday, 4);
    EXPECT_TRUE(u->sharedToday);

    // 2021 to 2022 has no 29 February: a year later is the same day number, counters stay.
    clock->setSeconds(kStart + int64_t{365} * 86400);
    u->updateLocalCount();
    EXPECT_EQ(u->giftsSentToday, 4);

    clock->setSeconds(kStart + 86400);
    u->updateLocalCount();
    EXPECT_EQ(u->giftsSentToday, 0);
    EXPECT_FALSE(u->sharedToday);
    // The fallbacks, -1 here and true below, are the opposite of what is expected, so a missing
    // key cannot pass for a reset one.
    EXPECT_EQ(settings->getInt(settingkeys::local_day_givetile_count, -1), 0);
    EXPECT_FALSE(settings->getBool(settingkeys::shared_weixin, true));
    EXPECT_EQ(settings->getInt(settingkeys::local_day_share, -1),
              engine::localTimeOf(kStart + 86400).yearDay);
}

TEST_F(StaminaClockTest, ServerTimeComesFromGetTime) {
    UserContent* u = profile();
    u->getrequestUrl();  // offline: nothing to ask
    EXPECT_TRUE(http->requests.empty());
    EXPECT_FALSE(u->serverTimeValid);

    settings->setString(settingkeys::serverHost, "game.test:8080");
    u->getrequestUrl();
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].url, "http://game.test:8080/getTime");
    EXPECT_EQ(http->requests[0].tag, "100");
    EXPECT_TRUE(http->requests[0].headers.empty());
    // The reply is in milliseconds with a line end; the profile keeps whole seconds, so the
    // trailing 999 is dropped.
    http->reply(0, true, "1614600000999\n");
    EXPECT_TRUE(u->serverTimeValid);
    EXPECT_EQ(u->serverTime, 1614600000);

    // A failed request with a usable body, a word, an empty body and a negative number are all
    // refused.
    for (auto [ok, body] :
         {std::pair{false, std::string("1700000000000")}, std::pair{true, std::string("soon")},
          std::pair{true, std::string("")}, std::pair{true, std::string("-5")}}) {
        SCOPED_TRACE(body);
        u->getrequestUrl();
        // Requests pile up in the list, so the reply goes to the newest one.
        http->reply(http->requests.size() - 1, ok, body);
        EXPECT_FALSE(u->serverTimeValid);
        // A refused reply clears only the flag, so users of serverTime must check serverTimeValid
        // and not whether the time is set.
        EXPECT_EQ(u->serverTime, 1614600000);  // an earlier time is kept
    }
}

}  // namespace
