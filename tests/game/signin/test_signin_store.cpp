// The calendar on a real save: what a claim, a make-up and the pet offer grant and store, once
// and whole, and the day check that restarts the calendar.
#include <string>

#include "../data/DataFixture.h"
#include "signin/SignIn.h"

using namespace SignInRules;

namespace {

// Exercises the sign-in operations on a real database file, with the server's time set by hand in
// the profile. A test usually edits the save with SQL, calls restart so the profile is loaded from
// it, runs an operation and reads the columns back as text. The order matters: an edit made
// without a restart is not seen by the loaded profile. Each operation is checked for its result as
// well as for what it stored, and refused ones must leave the save as it was.
class SignInStore : public datatest::DataTest {
  protected:
    void SetUp() override {
        // The base fixture has to be ready before the install, and the profile must exist before
        // the server time is put in it.
        DataTest::SetUp();
        freshInstall();
        profile()->serverTimeValid = true;
        profile()->serverTime = static_cast<int>(kStart);
        startCalendarDaysAgo(0);
    }
    // A calendar that started `days` days before the server's today.
    void startCalendarDaysAgo(int days) {
        const int start = static_cast<int>(kStart) - days * 86400;
        // The start is set in the profile and in the save, so it holds both for a call made right
        // away and after a restart.
        profile()->TimeDate = start;
        ASSERT_TRUE(profile()->setMyQDDate("TimeDate", start));
    }
    // The argument is pasted into the query, so an expression works too: "day3||day4" joins two
    // flags into text such as "10".
    std::string qd(const std::string& column) const {
        return saved1("select " + column + " from MyQDDate");
    }
    std::string myDate(const std::string& column) const {
        return saved1("select " + column + " from MyDate");
    }
    // Owned flag and level of the calendar's pet, as saved.
    std::string savedPet() const {
        return saved1("select isShow||'/'||lv from MyPrtDate where PrtID = 39");
    }
    // Loads the save again, as the next start of the game does.
    void restart() {
        // Resetting the profile would lose the server's time, so it is kept aside and put back
        // after loading, as a fresh answer from the server would do.
        const int serverTime = profile()->serverTime;
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
        profile()->serverTimeValid = true;
        profile()->serverTime = serverTime;
    }
};

TEST_F(SignInStore, EachDaysClaimGrantsItsRewardsInTheSave) {
    struct Case {
        int day;
        int life;  // stamina before the claim
        const char* gold;
        const char* props7;
        const char* props6;
        const char* life_;
        const char* tiliTime;
        const char* pet;
    };
    // The stamina rows show when the countdown stops. On day 4, 10 + 15 = 25 is still short, so
    // 100 stays stored, while 20 + 15 = 35 is full and stores 0. Days 0 and 3 give no stamina and
    // leave the countdown alone, even with 30 already there.
    const Case cases[] = {
        {0, 30, "300", "1", "1", "30", "100", "0/1"},
        {3, 30, "500", "2", "1", "30", "100", "0/1"},
        {4, 10, "600", "1", "1", "25", "100", "0/1"},  // stamina still refilling
        {4, 20, "600", "1", "1", "35", "0", "0/1"},    // full: no countdown stored
        {7, 30, "900", "1", "2", "45", "0", "0/1"},
        {20, 30, "3000", "4", "4", "55", "0", "1/1"},  // the pet joins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Each case starts from the same amounts, so the expected values are the reward added to
        // known numbers and do not build on the case before.
        execOn(savePath(), "update MyDate set GameGold=0, Props6=1, Props7=1, tiliTime=100, Life=" +
                               std::to_string(c.life));
        execOn(savePath(), "update MyPrtDate set isShow=0, lv=1 where PrtID = 39");
        execOn(savePath(), "update MyQDDate set day" + std::to_string(c.day) + "=0, isQD=0");
        restart();
        // Set again after loading, so the claim starts from a countdown of 100 whatever loading
        // made of it.
        profile()->tiliTime = 100;
        EXPECT_EQ(SignIn::claim(c.day), SignIn::Result::Done);
        EXPECT_EQ(myDate("GameGold"), c.gold);
        EXPECT_EQ(myDate("Props7"), c.props7);
        EXPECT_EQ(myDate("Props6"), c.props6);
        EXPECT_EQ(myDate("Life"), c.life_);
        EXPECT_EQ(myDate("tiliTime"), c.tiliTime);
        EXPECT_EQ(savedPet(), c.pet);
        EXPECT_EQ(qd("day" + std::to_string(c.day)), "1");
        EXPECT_EQ(profile()->isQD, 1);
    }
}

TEST_F(SignInStore, AnOwnedPetGoesOneLevelUp) {
    // An owned pet is raised from 3 to 4 by day 20; the table above covers the other branch, where
    // a missing pet joins at level 1.
    execOn(savePath(), "update MyPrtDate set isShow=1, lv=3 where PrtID = 39");
    restart();
    EXPECT_EQ(SignIn::claim(20), SignIn::Result::Done);
    EXPECT_EQ(savedPet(), "1/4");
}

TEST_F(SignInStore, AClaimIsGrantedOnceThroughTapsRestartsAndAClockMovedBack) {
    ASSERT_EQ(SignIn::claim(0), SignIn::Result::Done);
    EXPECT_EQ(SignIn::claim(0), SignIn::Result::Refused) << "a second tap";
    EXPECT_EQ(myDate("GameGold"), "300");

    restart();  // the process died right after the claim
    EXPECT_FALSE(SignIn::checkToday().needed) << "today is claimed in the save";
    EXPECT_EQ(SignIn::claim(0), SignIn::Result::Refused);

    // restart keeps the server's time, so the two clocks now differ by three days and a check
    // based on the device would see another day.
    clock->advance(-3 * 86400);  // the device clock goes back; the server's decides
    restart();
    EXPECT_FALSE(SignIn::checkToday().needed);
    EXPECT_EQ(myDate("GameGold"), "300");
}

TEST_F(SignInStore, MakeUpNeedsTheDiamondsAndThenClaimsEveryMissedDay) {
    startCalendarDaysAgo(7);
    execOn(savePath(), "update MyQDDate set day0=1, day1=1, day2=1");
    // The price for days 3 to 6 is 110, so 109 is the largest amount that must still be turned
    // down.
    execOn(savePath(), "update MyDate set Diamond=109, GameGold=0, Props7=0, Life=30");
    restart();
    EXPECT_EQ(SignIn::makeUp(7), SignIn::Result::ShortOfDiamonds);
    EXPECT_EQ(myDate("Diamond"), "109") << "nothing changes";
    EXPECT_EQ(qd("day3||day4||day5||day6"), "0000");

    // Exactly the price is enough and leaves 0.
    execOn(savePath(), "update MyDate set Diamond=110");
    restart();
    EXPECT_EQ(SignIn::makeUp(7), SignIn::Result::Done);
    EXPECT_EQ(myDate("Diamond"), "0");
    EXPECT_EQ(myDate("GameGold"), "2600");
    EXPECT_EQ(myDate("Props7"), "1");
    // 30 + 45 = 75: the stamina reward is added whole and not cut off at the level where refilling
    // stops.
    EXPECT_EQ(myDate("Life"), "75");
    EXPECT_EQ(qd("day3||day4||day5||day6||day7"), "11110") << "today stays to be claimed";
    // No diamonds are left either, yet the answer is Refused and not ShortOfDiamonds, so the
    // player would not be sent to the shop for nothing.
    EXPECT_EQ(SignIn::makeUp(7), SignIn::Result::Refused) << "nothing left to make up";
}

TEST_F(SignInStore, OnlyTheFreeFirstDaysMissingOffersNoMakeUp) {
    startCalendarDaysAgo(3);
    restart();
    execOn(savePath(), "update MyDate set Diamond=500");
    restart();
    // Days 0 to 2 cost nothing, and a price of 0 is refused however many diamonds there are. The
    // days stay unclaimed instead of being given for free.
    EXPECT_EQ(SignIn::makeUp(3), SignIn::Result::Refused);
    EXPECT_EQ(qd("day0||day1||day2"), "000");
    EXPECT_EQ(myDate("Diamond"), "500");
}

TEST_F(SignInStore, DayTwentyTwoStartsANewCalendarInTheSave) {
    startCalendarDaysAgo(22);
    execOn(savePath(), "update MyQDDate set day0=1, day7=1, day20=1, isQD=1");
    restart();
    // This call does more than look: when it finds the calendar over, it moves the start to today
    // and clears the flags in the save.
    const DayCheck c = SignIn::checkToday();
    EXPECT_TRUE(c.needed);
    EXPECT_TRUE(c.restart);
    EXPECT_EQ(SignIn::dayNumber(), 0);
    EXPECT_EQ(qd("TimeDate"), std::to_string(kStart));
    EXPECT_EQ(qd("day0||day7||day20||isQD"), "0000");
    // The flags in memory must be cleared along with the saved ones, or the loaded profile would
    // still count old days as claimed.
    for (bool d : profile()->day) EXPECT_FALSE(d);
}

TEST_F(SignInStore, WithoutTheServerClockNothingIsChecked) {
    // The same start date makes the previous test's calendar restart, so the invalid server time
    // alone accounts for the difference here.
    startCalendarDaysAgo(22);
    restart();
    profile()->serverTimeValid = false;
    EXPECT_FALSE(SignIn::checkToday().needed);
    EXPECT_EQ(qd("TimeDate"), std::to_string(kStart - int64_t{22} * 86400)) << "left as it was";
}

TEST_F(SignInStore, ThePetOfferCostsThirtyDiamondsAndEndsTheLastDay) {
    startCalendarDaysAgo(21);
    execOn(savePath(), "update MyDate set Diamond=29");
    restart();
    const DayCheck c = SignIn::checkToday();
    ASSERT_TRUE(c.petOffer);
    // One diamond short of 30: neither the pet nor the balance may change, as a partial purchase
    // would show in one of them.
    EXPECT_EQ(SignIn::adoptPet(), SignIn::Result::ShortOfDiamonds);
    EXPECT_EQ(savedPet(), "0/1");
    EXPECT_EQ(myDate("Diamond"), "29");

    execOn(savePath(), "update MyDate set Diamond=30");
    restart();
    EXPECT_EQ(SignIn::adoptPet(), SignIn::Result::Done);
    // The pet joins at level 1; adopting it does not add a level on top.
    EXPECT_EQ(savedPet(), "1/1");
    EXPECT_EQ(myDate("Diamond"), "0");
    // Adopting and closing the offer are separate steps. adoptPet takes the diamonds and gives the
    // pet; this call then marks day 20 and today, which stops the offer from being made again.
    EXPECT_EQ(SignIn::finishPetOffer(), SignIn::Result::Done);
    EXPECT_EQ(qd("day20||isQD"), "11");
    EXPECT_FALSE(SignIn::checkToday().needed) << "answered: nothing more today";
}

}  // namespace
