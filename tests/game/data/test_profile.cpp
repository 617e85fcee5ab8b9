// The profile's small rules, the upload snapshot and its change test, the adoption of a
// server profile, the sound tables and the report.
#include "DataFixture.h"
#include "data/SaveLoader.h"
#include "data/SettingKeys.h"

namespace {

using datatest::DataTest;

// Drives the player profile through its level rules, stores, uploads, adoption of a server
// profile, sound and report, and compares memory, save file, settings and JSON snapshot. A store
// such as setMyDate writes one column and mirrors it into json_userInfo, and updateJson sends that
// snapshot when it differs from the one last marked as sent. In the other direction getUserJson
// takes json_userInfo2 and fills the profile, the save and the snapshot. Snapshot and start flags
// are static, so the upload tests call freshInstall for a known base before goOnline opens the way
// for sending.
class Profile : public DataTest {
  protected:
    // Online with a recording upload, the hub shown once, as after a normal start.
    void goOnline() {
        settings->setString(settingkeys::serverHost, "game.test");
        settings->setInt(settingkeys::uid, 4321);
        // Records the snapshot instead of sending it. The callback must call markSent itself,
        // because the change test compares with the last marked state; without it a second
        // updateJson would send the same content again.
        profile()->uploadRequest = [this] {
            uploads.push_back(ProfileSnapshot::json_userInfo);
            ProfileSnapshot::markSent();  // as the game-server client does when it sends
        };
        UserContent::isStart = true;
    }
    std::vector<Json::Value> uploads;  // the snapshot each upload carried
};

TEST_F(Profile, TileAttackGrowsWithTheBulletLevel) {
    // The sampled levels fit 2n-1 from 1 to 5 (5 gives 9) and 2n from 6 to 11 (6 gives 12). Beyond
    // that the steps are 1, 2, 1, as one and a half per level gives with the fraction dropped: 22,
    // 23, 25, 26. Level 0 still yields 1, so the attack does not fall to zero or below.
    const std::pair<int, int> cases[] = {{1, 1},   {2, 3},   {5, 9},   {6, 12},  {7, 14}, {10, 20},
                                         {11, 22}, {12, 23}, {13, 25}, {14, 26}, {0, 1}};
    for (auto [bullet, attack] : cases) {
        profile()->Bullet = bullet;
        EXPECT_EQ(profile()->getTileAttack(), attack) << "Bullet " << bullet;
        // The getter also leaves its result in the tileAttack field, which has to agree with the
        // returned value.
        EXPECT_EQ(profile()->tileAttack, attack);
    }
}

TEST_F(Profile, TaskTargetByWeekdayAndLevel) {
    // Indexed by TaskID, 0 to 6. The numbers hold for the level 3 set below.
    const int targets[] = {3, 400000, 7, 17, 302, 302, 12};
    profile()->LV = 3;
    for (int id = 0; id < 7; ++id) {
        profile()->TaskID = id;
        EXPECT_EQ(profile()->getTaskIDMax(), targets[id]) << "TaskID " << id;
        EXPECT_EQ(profile()->TaskIDMaxNumber, targets[id]);
    }
    // An id past the last weekday matches no rule, so the 12 computed for id 6 stays in
    // TaskIDMaxNumber and is returned again.
    profile()->TaskID = 7;
    EXPECT_EQ(profile()->getTaskIDMax(), 12);  // unchanged
    // The stored text keeps its %d placeholder even after targets have been computed.
    EXPECT_EQ(profile()->taskTexts[1], "今日累积获得%d分");
}

TEST_F(Profile, StoresMirrorIntoTheSnapshotUnderTheServerNames) {
    freshInstall();
    const std::pair<const char*, const char*> mirrored[] = {{"Diamond", "GemNumber"},
                                                            {"GameGold", "GamecurrencyNumber"},
                                                            {"LV", "userLv"},
                                                            {"EXP", "userExp"},
                                                            {"round", "GameRoundNumber"},
                                                            {"Props3", "Props3"},
                                                            {"Teaching", "Teaching"},
                                                            {"Prt2ID", "Prt2ID"}};
    // Each column gets its own number, 101 to 108, so a value left over from an earlier round
    // cannot pass for the one just stored.
    int v = 100;
    for (auto [column, key] : mirrored) {
        EXPECT_TRUE(profile()->setMyDate(column, ++v));
        EXPECT_EQ(ProfileSnapshot::json_userInfo[key].asInt(), v) << column;
        EXPECT_EQ(saved1(std::string("select ") + column + " from MyDate"), std::to_string(v));
    }
    // Json::Value copies deeply, so later stores cannot alter this reference copy. The stamina
    // countdown, the sign-in days and the time stamp are saved without touching the snapshot,
    // which keeps them from triggering an upload.
    const Json::Value before = ProfileSnapshot::json_userInfo;
    EXPECT_TRUE(profile()->setMyDate("tiliTime", 5));
    EXPECT_TRUE(profile()->setMyQDDate("day4", 1));
    EXPECT_TRUE(profile()->setMyDateL("Time", 123));
    EXPECT_EQ(ProfileSnapshot::json_userInfo, before);
}

TEST_F(Profile, UploadGoesOutOnlyWhenTheSnapshotChanged) {
    freshInstall();
    goOnline();
    EXPECT_FALSE(profile()->updateJson());  // just rebuilt: nothing new

    profile()->Diamond = 40;
    profile()->setMyDate("Diamond", 40);
    EXPECT_TRUE(profile()->updateJson());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["GemNumber"], 40);

    // The callback marked the 40 gems as sent, so the snapshot equals its reference again and
    // nothing goes out.
    EXPECT_FALSE(profile()->updateJson());
    EXPECT_EQ(uploads.size(), 1u);

    // Rolling back withdraws the sent mark, so the same content counts as new and is sent a second
    // time without another store.
    ProfileSnapshot::rollBack();  // the upload failed
    EXPECT_TRUE(profile()->updateJson());
    EXPECT_EQ(uploads.size(), 2u);

    // This column is saved but not mirrored, so there is no difference to upload.
    profile()->setMyDate("tiliTime", 300);
    EXPECT_FALSE(profile()->updateJson());
}

TEST_F(Profile, UploadWaitsForTheHubTheServerAndAProfile) {
    freshInstall();
    goOnline();
    profile()->setMyDate("Diamond", 41);

    UserContent::isStart = false;
    EXPECT_FALSE(profile()->updateJson());
    UserContent::isStart = true;
    UserContent::jsonType = 0;  // a received profile is being restored
    EXPECT_FALSE(profile()->updateJson());
    UserContent::jsonType = 1;
    settings->setString(settingkeys::serverHost, "");
    EXPECT_FALSE(profile()->updateJson());
    EXPECT_TRUE(uploads.empty());
    settings->setString(settingkeys::serverHost, "game.test");
    // The refusals above did not mark the change as sent. The 41 gems are still pending and go out
    // as soon as all conditions hold.
    EXPECT_TRUE(profile()->updateJson());

    ProfileSnapshot::json_userInfo.removeMember("userLv");
    // A fresh change makes sure the refusal comes from the missing level and not from an unchanged
    // snapshot.
    profile()->setMyDate("Diamond", 42);
    EXPECT_FALSE(profile()->updateJson());
    EXPECT_EQ(uploads.size(), 1u);
}

// Builds a complete profile under the server's member names, which the tests then alter or trim.
// Life 12 and Teaching 3 lie below the values adoption is expected to set, so the corrections show
// up.
Json::Value serverProfile() {
    Json::Value p(Json::objectValue);
    p["GemNumber"] = 50;
    p["GamecurrencyNumber"] = 7000;
    p["GameRoundNumber"] = 9;
    p["GameBigNumber"] = 123456;
    p["userLv"] = 6;
    p["userExp"] = 77;
    for (int i = 0; i < 8; ++i) p["Props" + std::to_string(i)] = i;
    p["Life"] = 12;
    p["tujian"] = 4;
    p["Bullet"] = 5;
    p["Prt0ID"] = 0;
    p["Prt1ID"] = 3;
    p["Prt2ID"] = -1;
    p["TaskID"] = 2;
    p["TaskIDMaxNumber"] = 7;
    p["TaskNumber"] = 1;
    p["TaskIDEnemy"] = 0;
    p["Teaching"] = 3;
    return p;
}

TEST_F(Profile, AServerProfileIsAdoptedAndStored) {
    freshInstall();
    int redrawn = 0;
    ProfileSnapshot::onProfileAdopted = [&] { ++redrawn; };
    profile()->hubShown = true;
    ProfileSnapshot::json_userInfo2 = serverProfile();
    ASSERT_TRUE(ProfileSnapshot::getUserJson());

    UserContent* u = profile();
    EXPECT_EQ(u->Diamond, 50);
    EXPECT_EQ(u->GameGold, 7000);
    EXPECT_EQ(u->round, 9);
    EXPECT_EQ(u->LV, 6);
    EXPECT_EQ(u->Props5, 5);
    EXPECT_EQ(u->Life, 30);     // raised from 12
    EXPECT_EQ(u->Teaching, 7);  // a team on the server: tutorial done
    // The save must hold the corrected 30 and 7, not the received 12 and 3; otherwise the next
    // launch would bring the uncorrected values back.
    EXPECT_EQ(
        saved1("select Diamond||'/'||GameGold||'/'||Life||'/'||Teaching||'/'||Prt1ID||'/'||Props7 "
               "from MyDate"),
        "50/7000/30/7/3/7");
    // The upload snapshot follows the adopted values too, so it does not keep describing the
    // profile from before the adoption.
    EXPECT_EQ(ProfileSnapshot::json_userInfo["GemNumber"].asInt(), 50);
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(u->enemyList.size(), 29u);
    EXPECT_EQ(u->enemyList[4]->isShow, true);  // id 15 <= tujian 4 + 11
}

TEST_F(Profile, ServerProfileRulesForTutorialSizeAndBadMembers) {
    freshInstall();
    Json::Value p = serverProfile();
    // With -1 in the first slot the received Teaching 3 stands, although Prt1ID still holds 3. The
    // full profile with Prt0ID 0 ends at 7 instead.
    p["Prt0ID"] = -1;
    // The 30 is a lower bound only: 45 is taken over uncut.
    p["Life"] = 45;
    p["userLv"] = "abc";  // not a number: the local level stays
    p["Bullet"] = "8";    // decimal text is a number
    ProfileSnapshot::json_userInfo2 = p;
    ASSERT_TRUE(ProfileSnapshot::getUserJson());
    EXPECT_EQ(profile()->Teaching, 3);
    EXPECT_EQ(profile()->Life, 45);
    EXPECT_EQ(profile()->LV, 1);
    EXPECT_EQ(profile()->Bullet, 8);

    // Has its gem count but only four members, so the refusal cannot be blamed on a missing
    // GemNumber.
    Json::Value small(Json::objectValue);
    small["GemNumber"] = 999;
    small["Life"] = 1;
    small["LV"] = 1;
    small["EXP"] = 1;
    ProfileSnapshot::json_userInfo2 = small;
    EXPECT_FALSE(ProfileSnapshot::getUserJson());
    // The opposite case: everything is there except the gem count, and that alone is enough for a
    // refusal.
    Json::Value noGems = serverProfile();
    noGems.removeMember("GemNumber");
    ProfileSnapshot::json_userInfo2 = noGems;
    EXPECT_FALSE(ProfileSnapshot::getUserJson());
    ProfileSnapshot::json_userInfo2 = Json::Value("not an object");
    EXPECT_FALSE(ProfileSnapshot::getUserJson());
    // Still the 50 from the first adoption: none of the three refused profiles left a trace, not
    // even the 999.
    EXPECT_EQ(profile()->Diamond, 50);
}

TEST_F(Profile, SoundTablesPlayThroughTheEngine) {
    UserContent* u = profile();
    u->effectsOn = true;
    u->ShowKaVideo(14);
    u->ShowKaVideo(-3);
    u->ShowKaVideo(36);
    u->ShowKaVideo(37);  // no such effect
    // Comparing the whole map also shows that 37 played nothing, since an extra entry would break
    // the equality.
    EXPECT_EQ(audio->playedEffects(), (std::map<std::string, int>{{"sound_effect_Bomb.mp3", 1},
                                                                  {"sound_effect_Time2.mp3", 1},
                                                                  {"sound_effect_petsj.mp3", 1}}));
    u->effectsOn = false;
    u->ShowKaVideo(14);
    EXPECT_EQ(audio->playedEffects().at("sound_effect_Bomb.mp3"), 1);

    u->musicOn = true;
    u->initBackVideo(2);
    EXPECT_EQ(audio->currentMusic(), "sound_effect_gameSupPlay.mp3");
    EXPECT_TRUE(audio->musicLoops());
    u->initBackVideo(4);
    EXPECT_EQ(audio->currentMusic(), "sound_effect_gameSupPlay.mp3");
    // Stopping first clears the track name, so the empty name at the end proves that initBackVideo
    // started nothing with music switched off.
    u->stopBackVideo();
    u->musicOn = false;
    u->initBackVideo(1);
    EXPECT_EQ(audio->currentMusic(), "");

    u->setVideoEffect(0);
    EXPECT_TRUE(audio->effectsPaused());
    u->setVideoEffect(1);
    EXPECT_FALSE(audio->effectsPaused());
}

TEST_F(Profile, StoredSoundSwitchesFirstRunAndLater) {
    UserContent* u = profile();
    // With no stored marker this call takes the first-run path: it switches music and effects on,
    // saves both and starts the background track.
    u->applyStoredSoundSwitches();
    EXPECT_TRUE(settings->getBool(settingkeys::isFirstUseXml));
    EXPECT_TRUE(settings->getBool(settingkeys::isOpenBackgroundMusic));
    EXPECT_TRUE(settings->getBool(settingkeys::isOpenEffectMusic));
    EXPECT_EQ(settings->getInt(settingkeys::userInfo), 1);
    EXPECT_TRUE(settings->has(settingkeys::isFans));
    EXPECT_EQ(audio->currentMusic(), "sound_effect_playBack.mp3");
    // A second Settings object on the same path sees only what has reached the file, not what the
    // first one holds in memory.
    engine::Settings reread(settings->path());
    EXPECT_TRUE(reread.getBool(settingkeys::isFirstUseXml));  // flushed

    audio->stopMusic();
    // The first-run marker is now set, so the stored switches must be obeyed. Taking the first-run
    // path again would turn both back on.
    settings->setBool(settingkeys::isOpenBackgroundMusic, false);
    settings->setBool(settingkeys::isOpenEffectMusic, false);
    u->applyStoredSoundSwitches();
    EXPECT_FALSE(u->musicOn);
    EXPECT_FALSE(u->effectsOn);
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(audio->effectsPaused());
}

TEST_F(Profile, ReportCarriesEveryColumnAndTheClockState) {
    freshInstall();
    // Too large for 32 bits, so a report that narrowed the stamp would fail the comparison below.
    profile()->Time = 4102444800999;
    profile()->day[20] = true;
    profile()->serverTimeValid = true;
    profile()->serverTime = 1614600000;
    Json::Value report;
    profile()->writeProfileReport(report);
    // Through a const reference jsoncpp's operator[] only reads and adds no members, so the
    // isMember checks cannot be satisfied by an earlier lookup.
    const Json::Value& p = report["profile"];
    // Walks the profile's own column list, so a column added there is demanded from the report
    // without a change here.
    for (const auto& c : UserContent::myDateColumnNames()) EXPECT_TRUE(p.isMember(c)) << c;
    EXPECT_EQ(p["Time"].asInt64(), 4102444800999);
    EXPECT_EQ(p["Prt1ID"].asInt(), -1);
    EXPECT_EQ(p["Teaching"].asInt(), 1);
    EXPECT_TRUE(p["day20"].asBool());
    EXPECT_FALSE(p["day0"].asBool());
    EXPECT_TRUE(p.isMember("TimeDate"));
    EXPECT_TRUE(p.isMember("isQD"));
    EXPECT_EQ(p["teachMode"].asInt(), 1);
    EXPECT_TRUE(p["serverTimeValid"].asBool());
    EXPECT_EQ(p["serverTime"].asInt(), 1614600000);
    EXPECT_TRUE(p["musicOn"].isBool());
    EXPECT_TRUE(p["effectsOn"].isBool());
}

TEST(ProfileText, IntToStr) {
    EXPECT_EQ(UserContent::intToStr(-12), "-12");
    EXPECT_EQ(UserContent::intToStr(0), "0");
}

}  // namespace
