// zorb --team: the pets go into the save once it has been read, owned and in the team's slots,
// and a later load finds them there.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "autoplay/DevTeam.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"

namespace {

bool ownsPet(const UserContent& uc, int id) {
    for (const auto& pet : uc.petList)
        if (pet && pet->id == id && pet->isShow) return true;
    return false;
}

}  // namespace

TEST(DevTeam, PetsJoinTheTeamOnceTheSaveIsLoadedAndStayInIt) {
    GameHarness game;
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->resetProfile();

    // 2 has a row from the first run; 12 has none and gets one.
    DevTeam::request({12, 2});
    EXPECT_FALSE(DevTeam::applyWhenLoaded()) << "nothing is loaded yet";
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_FALSE(ownsPet(*uc, 12));
    EXPECT_TRUE(DevTeam::applyWhenLoaded());
    EXPECT_FALSE(DevTeam::applyWhenLoaded()) << "a request is applied once";
    EXPECT_EQ(uc->Prt0ID, 12);
    EXPECT_EQ(uc->Prt1ID, 2);
    EXPECT_EQ(uc->Prt2ID, -1) << "a slot not named stays as it was";
    EXPECT_TRUE(ownsPet(*uc, 12));
    EXPECT_TRUE(ownsPet(*uc, 2));

    uc->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(uc->Prt0ID, 12);
    EXPECT_EQ(uc->Prt1ID, 2);
    EXPECT_TRUE(ownsPet(*uc, 12));
    EXPECT_TRUE(ownsPet(*uc, 2));
    EXPECT_FALSE(ownsPet(*uc, 3));
}

TEST(DevTeam, ALongerListFillsOnlyTheThreeSlots) {
    GameHarness game;
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);

    // The program's --team takes at most three; the request itself must not write past them.
    DevTeam::request({4, 5, 6, 7});
    EXPECT_TRUE(DevTeam::applyWhenLoaded());
    EXPECT_EQ(uc->Prt0ID, 4);
    EXPECT_EQ(uc->Prt1ID, 5);
    EXPECT_EQ(uc->Prt2ID, 6);
}
