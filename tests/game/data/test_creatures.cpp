// The creature table, the monster line and the pet list built from it, and capture.
#include <set>

#include "DataFixture.h"
#include "data/Enemy.h"
#include "data/SaveLoader.h"

namespace {

using datatest::DataTest;

// Adds to DataTest a creature table whose numbers follow from the row number, so a test can work
// out a monster's hp and attack by hand, and a lookup by id in the line built from it. Tests that
// never call writeTable read the table the build made, as DataTest::SetUp points the resources
// there.
class Creatures : public DataTest {
  protected:
    // A creature table of this test: row i has BaseHP 1000 + i, BaseAttack 10 + i, HPUp i,
    // AttackUp 2, the given rows skipped.
    void writeTable(const std::set<int>& skipped, int rows = 39) {
        // The resources must point at this test's folder, or the game would go on reading the
        // built table.
        useOwnResources();
        const std::string path = resources + "/Zorb.db";
        // A file left by an earlier call already holds PrtTable, and the create statement below
        // would fail on it.
        std::filesystem::remove(path);
        execOn(path,
               "create table PrtTable(Skip int, ID int, Name text, BaseHP int, BaseAttack int, "
               "Interval int, "
               "MonsterInfo text, Skill int, PetInfo text, Talent int, Rarity int, Spare11 int, "
               "HPUp int, "
               "AttackUp int, Spare14 int, KillScore int, ClearBonus int)");
        // One transaction around the inserts gives one commit for the whole table instead of one
        // per row. A skipped row is still written, with Skip set to 1. The quoted numbers land in
        // int columns, where SQLite's column affinity turns them into integers.
        std::string inserts = "begin;";
        for (int i = 1; i <= rows; ++i)
            inserts += "insert into PrtTable values (" + std::to_string(skipped.count(i) ? 1 : 0) +
                       "," + std::to_string(i) + ",'n" + std::to_string(i) + "'," +
                       std::to_string(1000 + i) + "," + std::to_string(10 + i) +
                       ",5,'m','16','p',3,2,0," + std::to_string(i) + ",'2',0,'" +
                       std::to_string(100 * i) + "',7);";
        execOn(path, inserts + "commit;");
    }
    // Searches by id, since an id and its place in the line differ once a row is skipped. Gives
    // nullptr when no monster has the id; the pointer is borrowed from enemyList, which keeps the
    // object.
    Enemy* monster(int id) {
        for (auto& e : profile()->enemyList)
            if (e->id == id) return e.get();
        return nullptr;
    }
};

// Level counts the rows that made it into the line, not the ids. With row 3 skipped, id 4 becomes
// level 3 and id 5 level 4, and both hp and attack must follow that level.
TEST_F(Creatures, SkippedRowsLeaveTheLineAndTheNextRowTakesTheirLevel) {
    writeTable({3});
    profile()->tujian = 0;
    profile()->getEnemyContent();
    auto& list = profile()->enemyList;
    ASSERT_EQ(list.size(), 38u);
    EXPECT_EQ(monster(3), nullptr);
    Enemy* m4 = monster(4);
    ASSERT_NE(m4, nullptr);
    EXPECT_EQ(m4->lv, 3);
    // Id 4 has BaseHP 1004 and HPUp 4, so level 3 gives 1004 + 4 * (-2) = 996. Were its id taken
    // as its level, the level 4 rule below would give 1004 + 4 * 3 = 1016.
    EXPECT_EQ(m4->hp, 1004 + 4 * (2 * 2 - 6));
    // BaseAttack is 14 and AttackUp 2, so the expected attack is 2 * (14 + 6) = 40.
    EXPECT_EQ(m4->attack, 2 * (14 + 2 * 3));
    EXPECT_EQ(monster(1)->hp, 1001 - 6);  // level 1: 6 x HPUp below BaseHP
    EXPECT_EQ(monster(5)->lv, 4);
    EXPECT_EQ(monster(5)->hp, 1005 + 5 * 3);  // level 4: 3 x HPUp above
    EXPECT_EQ(m4->killScore, 400);
    EXPECT_EQ(m4->clearBonus, 7);
    EXPECT_EQ(m4->talent, 3);
    EXPECT_EQ(m4->skillKind, 16);
    EXPECT_EQ(m4->name, "n4");
    // tujian 0 reveals the monsters up to id 11.
    EXPECT_TRUE(monster(11)->isShow);
    EXPECT_FALSE(monster(12)->isShow);
    // Reading the table must leave no database open behind it.
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
}

// Ids 21 to 39 have no row at all, and the line simply ends at 20. Reading the line accepts such a
// short table; loadProfile does not, as the start test further down shows.
TEST_F(Creatures, AMissingRowCountsAsSkipped) {
    writeTable({}, 20);
    profile()->getEnemyContent();
    EXPECT_EQ(profile()->enemyList.size(), 20u);
    EXPECT_EQ(profile()->enemyList.back()->id, 20);
}

// Pets come from two places: the save holds which pets there are and their level, the creature
// table their numbers. Without the table the 16 saved pets are still listed, with hp 0, while the
// monster line has no other source and stays empty.
TEST_F(Creatures, NoCreatureTableMeansAnEmptyLineAndBarePets) {
    freshInstall();
    useOwnResources();  // nothing packaged
    // The install above put a working copy here, which would otherwise still serve the reads.
    std::filesystem::remove(writable + "/Zorb.db");
    UserContent* u = profile();
    u->getMyEnemyContent(0);
    u->getEnemyContent();
    EXPECT_TRUE(u->enemyList.empty());
    ASSERT_EQ(u->petList.size(), 16u);
    EXPECT_EQ(u->petList[0]->id, 1);
    EXPECT_EQ(u->petList[0]->hp, 0);
    EXPECT_FALSE(std::filesystem::exists(writable + "/Zorb.db"));  // no empty copy left behind
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);

    // A junk file where the package should be: still no crash, still no monsters.
    std::ofstream(resources + "/Zorb.db") << "junk";
    u->getEnemyContent();
    EXPECT_TRUE(u->enemyList.empty());
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
}

// Without a line of monsters that reads, a battle never ends: the start refuses to go on and
// leaves the save alone.
TEST_F(Creatures, StartStopsOnACreatureTableThatDoesNotReadAlsoAsPackaged) {
    const struct {
        const char* what;
        int rows;  // -1: random bytes, 0: nothing packaged
    } cases[] = {{"nothing packaged", 0}, {"random bytes", -1}, {"twenty rows", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the local copy or the package of the case before, so nothing
        // readable is left to fall back on.
        std::filesystem::remove_all(writable);
        std::filesystem::remove(resources + "/Zorb.db");
        useOwnResources();
        if (c.rows > 0) writeTable({}, c.rows);
        if (c.rows < 0) {
            std::string bytes;
            // The bytes come from a formula, so each run sees the same file. The first is 13, not
            // the 'S' that opens an SQLite file, so the header cannot match.
            for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
            std::ofstream(resources + "/Zorb.db", std::ios::binary) << bytes;
        }
        // Drops the profile in memory, so that profileLoaded below speaks of this load alone.
        profile()->resetProfile();
        EXPECT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::GameDataBroken);
        EXPECT_FALSE(profile()->profileLoaded());
        EXPECT_FALSE(std::filesystem::exists(savePath())) << "the save is not touched";
        EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
    }
}

// The damage comes after the copy has already been accepted in this run, so that earlier check
// must not vouch for it at the next start. Whole files are compared at the end, because a right
// monster count alone would not prove a full restore.
TEST_F(Creatures, ACopyDamagedDuringTheRunIsRestoredFromThePackageAtStart) {
    profile()->getEnemyContent();  // the copy is made and checked once
    ASSERT_EQ(profile()->enemyList.size(), 29u);
    std::ofstream(writable + "/Zorb.db", std::ios::binary | std::ios::trunc) << "scribbled over";
    profile()->resetProfile();
    freshInstall();
    EXPECT_EQ(profile()->enemyList.size(), 29u);
    EXPECT_EQ(engine::Files::readFile(writable + "/Zorb.db"),
              engine::Files::readFile(ZORB_RESOURCE_DIR "/Zorb.db"));
}

// Missing starter pets are added behind the rows that are left, at level 1 and not shown. With 2,
// 3 and 39 deleted, the list runs from 1 and 4 up to 35 and then ends in 2, 3, 39. Pet 6 keeps its
// level 4 only where its row survived; in the emptied case it returns as 6^1^0.
TEST_F(Creatures, ASaveWithoutItsStarterPetsGetsThemBack) {
    const struct {
        const char* what;
        const char* damage;
        const char* listAfter;
    } cases[] = {
        {"emptied", "delete from MyPrtDate",
         "1^1^0|2^1^0|3^1^0|4^1^0|5^1^0|6^1^0|7^1^0|8^1^0|9^1^0|10^1^0|31^1^0|32^1^0|33^1^0|"
         "34^1^0|35^1^0|39^1^0|"},
        {"three gone, the owned ones kept", "delete from MyPrtDate where PrtID in (2, 3, 39)",
         "1^1^0|4^1^0|5^1^0|6^4^1|7^1^0|8^1^0|9^1^0|10^1^0|31^1^0|32^1^0|33^1^0|34^1^0|35^1^0|"
         "2^1^0|3^1^0|39^1^0|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The wrapper must let go of its files before the folder under them is deleted.
        SQLEngine::sharedSQL()->closeAll();
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        profile()->resetProfile();
        freshInstall();
        execOn(savePath(), "update MyPrtDate set lv=4, isShow=1 where PrtID=6");
        execOn(savePath(), c.damage);
        // The rows were changed behind the game's back, so the profile is emptied to make the load
        // read them from the file.
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
        EXPECT_EQ(profile()->petListString(), c.listAfter);
        EXPECT_EQ(saved1("select count(*) from MyPrtDate"), "16");
        // Positive hp shows that the restored pets were also filled from their definitions, unlike
        // the bare pets of a missing table.
        for (const auto& pet : profile()->petList) EXPECT_GT(pet->hp, 0) << pet->id;
    }
}

TEST_F(Creatures, ALocalCopyThatDiffersFromThePackageIsReplaced) {
    std::filesystem::create_directories(writable);
    std::ofstream(writable + "/Zorb.db") << "half a file";
    profile()->getEnemyContent();
    EXPECT_EQ(profile()->enemyList.size(), 29u);
}

// Each piece of the list reads id^lv^isShow. The 16 starter pets are ids 1 to 10, 31 to 35 and 39,
// so place 10 holds 31 and place 15 holds 39; the slot after the last pet is 0.
TEST_F(Creatures, PetListModeZeroFillsPetsFromTheirDefinitions) {
    freshInstall();
    UserContent* u = profile();
    EXPECT_EQ(u->petListString(),
              "1^1^0|2^1^0|3^1^0|4^1^0|5^1^0|6^1^0|7^1^0|8^1^0|9^1^0|10^1^0|31^1^0|"
              "32^1^0|33^1^0|34^1^0|35^1^0|39^1^0|");
    EXPECT_EQ(ProfileSnapshot::json_userInfo["enemy"].asString(), u->petListString());
    EXPECT_EQ(u->petIdSlots[10], 31);
    EXPECT_EQ(u->petIdSlots[15], 39);
    EXPECT_EQ(u->petIdSlots[16], 0);

    // The expected numbers are read straight from the packaged table, not through the game. They
    // are joined into one text because column() returns the first column alone.
    auto def =
        column(ZORB_RESOURCE_DIR "/Zorb.db",
               "select BaseHP||','||BaseAttack||','||HPUp||','||AttackUp from PrtTable where ID=6");
    ASSERT_EQ(def.size(), 1u);
    int baseHP = 0, baseAttack = 0, hpUp = 0, attackUp = 0;
    ASSERT_EQ(std::sscanf(def[0].c_str(), "%d,%d,%d,%d", &baseHP, &baseAttack, &hpUp, &attackUp),
              4);
    Enemy* pet = u->petList[5].get();
    EXPECT_EQ(pet->hp, baseHP);  // level 1: exactly the base values
    EXPECT_EQ(pet->attack, baseAttack);

    EXPECT_EQ(u->setMyPetDate("lv", 4, 6, 0), 1);
    EXPECT_EQ(u->setMyPetDate("isShow", 1, 6, 1), 1);
    // Both changes must show here: the level from the first call, whose last argument is 0, and
    // the flag from the second, whose last argument is 1.
    EXPECT_NE(ProfileSnapshot::json_userInfo["enemy"].asString().find("|6^4^1|"),
              std::string::npos);
    u->getMyEnemyContent(0);
    ASSERT_EQ(u->petList.size(), 16u);  // rebuilt, not appended
    // The list was rebuilt, so the earlier pointer may no longer name a live pet and is fetched
    // again.
    pet = u->petList[5].get();
    EXPECT_EQ(pet->lv, 4);
    EXPECT_TRUE(pet->isShow);
    // A pet gains one HPUp for each level above the first, so level 4 adds three.
    EXPECT_EQ(pet->hp, baseHP + 3 * hpUp);
    EXPECT_EQ(pet->attack, baseAttack + 3 * attackUp);
    // Levelling in memory gives the same numbers as loading at that level.
    pet->lv += 1;
    // hp and attack are stored numbers, so both are worked out again after the level changes.
    pet->setHPNumber();
    pet->setAttackNumber();
    EXPECT_EQ(pet->hp, Enemy::petHP(baseHP, hpUp, 5));
    EXPECT_EQ(pet->attack, Enemy::petAttack(baseAttack, attackUp, 5));
}

// In mode 1 the server's list decides the pets, and the piece at place n belongs to the save row
// with ID n. The third piece changes row 3 to level 5, and the two extra pets become rows 17 and
// 18.
TEST_F(Creatures, PetListModeOneTakesTheServersListAndAddsItsExtraPets) {
    freshInstall();
    UserContent* u = profile();
    std::string server;
    // Builds the 16 starter pets in save order: i 0 to 9 gives ids 1 to 10, i 10 to 14 gives 31 to
    // 35, and i 15 gives 39. Only i 2, pet 3, differs from a fresh install.
    for (int i = 0; i < 16; ++i)
        server += std::to_string(i < 10 ? i + 1 : (i < 15 ? i + 21 : 39)) + "^" +
                  std::to_string(i == 2 ? 5 : 1) + "^" + (i == 2 ? "1" : "0") + "|";
    server += "12^2^1|20^1^1|";
    ProfileSnapshot::json_userInfo2["enemy"] = server;
    u->getMyEnemyContent(1);

    ASSERT_EQ(u->petList.size(), 18u);
    EXPECT_EQ(u->petListString(), server);
    EXPECT_EQ(ProfileSnapshot::json_userInfo["enemy"].asString(), server);
    EXPECT_EQ(saved1("select count(*) from MyPrtDate"), "18");
    EXPECT_EQ(saved1("select lv||'/'||isShow from MyPrtDate where ID=3"), "5/1");
    EXPECT_EQ(saved1("select PrtID||'/'||lv||'/'||isShow from MyPrtDate where ID=17"), "12/2/1");
    EXPECT_EQ(u->petIdSlots[17], 20);
    EXPECT_GT(u->petList[16]->hp, 0);  // filled from the creature table like any pet

    // A shorter list: only its pets are listed; the local rows stay in the file.
    ProfileSnapshot::json_userInfo2["enemy"] = "1^1^0|";
    u->getMyEnemyContent(1);
    ASSERT_EQ(u->petList.size(), 1u);  // the empty piece after the last '|' is no pet
    EXPECT_EQ(saved1("select count(*) from MyPrtDate"), "18");
    EXPECT_EQ(saved1("select lv from MyPrtDate where ID=3"), "5");

    // A list that names no creature is refused piece by piece, never written.
    ProfileSnapshot::json_userInfo2["enemy"] = "1^1^0|99^1^1|x^y|";
    u->getMyEnemyContent(1);
    // One good piece and two refused ones make three pets: 99 is no creature and x^y holds no
    // numbers, so places 2 and 3 fall back to their local rows. The empty last piece adds none.
    EXPECT_EQ(u->petList.size(), 3u);
    EXPECT_EQ(u->petList[1]->id, 2);  // local row kept for the bad piece
    EXPECT_EQ(saved1("select PrtID from MyPrtDate where ID=2"), "2");
}

TEST_F(Creatures, ServerProfileWithoutAPetListKeepsTheLocalPets) {
    freshInstall();
    ProfileSnapshot::json_userInfo2 = Json::Value(Json::objectValue);
    profile()->getMyEnemyContent(1);
    EXPECT_EQ(profile()->petList.size(), 16u);
}

// An id can have several rows after a capture, and an update changes the one with the lowest ID
// only. An id without a row changes nothing, yet the call still returns 1 and still refreshes the
// snapshot's list.
TEST_F(Creatures, PetRowUpdatesFindTheFirstRowOfAnId) {
    freshInstall();
    UserContent* u = profile();
    ASSERT_TRUE(u->saveMyPetDate(31, 1, 1));  // a capture: a second row of id 31
    EXPECT_EQ(u->setMyPetDate("lv", 9, 31, 0), 1);
    EXPECT_EQ(column(savePath(), "select lv from MyPrtDate where PrtID=31 order by ID"),
              (std::vector<std::string>{"9", "1"}));

    const std::string before = saved1("select group_concat(PrtID||lv||isShow) from MyPrtDate");
    // A marker that must be gone afterwards, which proves the list was written anew although no
    // row matched.
    ProfileSnapshot::json_userInfo["enemy"] = "stale";
    EXPECT_EQ(u->setMyPetDate("isShow", 1, 25, 1), 1);  // no row of id 25
    EXPECT_EQ(saved1("select group_concat(PrtID||lv||isShow) from MyPrtDate"), before);
    EXPECT_EQ(ProfileSnapshot::json_userInfo["enemy"].asString().substr(0, 12), "1^1^0|2^1^0|");
    EXPECT_NE(ProfileSnapshot::json_userInfo["enemy"].asString().find("31^9^0|"),
              std::string::npos);

    // SQLite cannot open a directory as a database, so putting one in the save's place makes the
    // update fail whatever rights the test runs with.
    std::filesystem::remove(savePath());
    std::filesystem::create_directories(savePath());
    EXPECT_EQ(u->setMyPetDate("lv", 2, 1, 1), 0);  // save unreadable
}

// A monster's hp and attack are scaled for its level, so capture has to undo that scaling to give
// a level 1 pet. The first monster, for example, stands 6 x HPUp below its BaseHP, and the pet
// must get that back. Both lists run by id without the skipped rows, so equal places mean the same
// creature.
TEST_F(Creatures, CaptureWorksBackToTheDefinitionsBaseValues) {
    freshInstall();
    auto defs =
        column(ZORB_RESOURCE_DIR "/Zorb.db",
               "select ID||','||BaseHP||','||BaseAttack from PrtTable where Skip=0 order by ID");
    ASSERT_EQ(defs.size(), profile()->enemyList.size());
    for (size_t i = 0; i < defs.size(); ++i) {
        int id = 0, baseHP = 0, baseAttack = 0;
        ASSERT_EQ(std::sscanf(defs[i].c_str(), "%d,%d,%d", &id, &baseHP, &baseAttack), 3);
        const Enemy& m = *profile()->enemyList[i];
        auto pet = Enemy::capturedFrom(m);
        EXPECT_EQ(pet->id, id);
        EXPECT_EQ(pet->lv, 1);
        EXPECT_EQ(pet->hp, baseHP) << "id " << id;
        EXPECT_EQ(pet->attack, baseAttack) << "id " << id;
        EXPECT_TRUE(pet->isShow);
        EXPECT_EQ(pet->name, m.name);
        // The returned handle must hold the one reference; an extra count would keep the pet alive
        // after its last owner lets go.
        EXPECT_EQ(pet->getReferenceCount(), 1);
    }
}

TEST_F(Creatures, TheBuiltTableMakesAMonsterLineThatGrowsHarder) {
    freshInstall();
    const auto& line = profile()->enemyList;
    ASSERT_EQ(line.size(), 29u);
    std::set<int> skills, rarities, petTalents;
    for (size_t k = 0; k < line.size(); ++k) {
        const Enemy& m = *line[k];
        // The line starts at id 11 and has no gaps, so place 0 is id 11 at level 1 and place 28 is
        // id 39 at level 29.
        EXPECT_EQ(m.id, static_cast<int>(k) + 11);
        EXPECT_EQ(m.lv, static_cast<int>(k) + 1);
        EXPECT_FALSE(m.name.empty());
        EXPECT_FALSE(m.monsterInfo.empty());
        EXPECT_FALSE(m.petInfo.empty());
        EXPECT_GT(m.killScore, 0);
        EXPECT_GT(m.clearBonus, 0);
        EXPECT_GE(m.attackInterval, 1);
        if (k > 0) {
            // Strictly greater, so two neighbours of equal strength fail as well.
            EXPECT_GT(m.hp, line[k - 1]->hp) << "id " << m.id;
            EXPECT_GT(m.attack, line[k - 1]->attack) << "id " << m.id;
        }
        // Id 39 is left out, so a skill that it alone has does not count as covered.
        if (m.id <= 38) skills.insert(m.skillKind);
        rarities.insert(m.rarity);
    }
    for (int s = 16; s <= 26; ++s) EXPECT_TRUE(skills.count(s)) << "skill " << s;
    EXPECT_TRUE(std::any_of(skills.begin(), skills.end(), [](int s) { return s < 16; }));
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3}));
    for (const auto& p : profile()->petList) {
        petTalents.insert(p->talent);
        EXPECT_GT(p->hpPerLevel, 0);
        EXPECT_GT(p->attackPerLevel, 0);
    }
    // Some pet must have a talent in each of the two ranges, 1 to 5 here and 12 to 15 below; other
    // talents are allowed.
    EXPECT_TRUE(
        std::any_of(petTalents.begin(), petTalents.end(), [](int t) { return t >= 1 && t <= 5; }));
    EXPECT_TRUE(std::any_of(petTalents.begin(), petTalents.end(),
                            [](int t) { return t >= 12 && t <= 15; }));
}

// The pairs sit on the edges where the chance changes: 13 gives 10, 14 alone gives 20, and 15
// drops back to 15. Ids outside the bands, such as 10, 31, 39 and -1, give 0.
TEST(CreatureRules, SkillChanceByMonster) {
    const std::pair<int, int> cases[] = {{10, 0},  {11, 10}, {13, 10}, {14, 20}, {15, 15},
                                         {17, 15}, {18, 20}, {21, 20}, {22, 25}, {24, 25},
                                         {25, 30}, {27, 30}, {28, 35}, {30, 35}, {31, 0},
                                         {35, 0},  {36, 40}, {38, 40}, {39, 0},  {-1, 0}};
    for (auto [id, chance] : cases) EXPECT_EQ(Enemy::getEPetS(id), chance) << "id " << id;
}

// There is one piece more than there are separators, so a pet list, which ends in '|', yields an
// empty last piece that its reader must pass over. Even an empty text gives one empty piece, and a
// longer separator is matched as a whole.
TEST(CreatureRules, Split2KeepsTheTrailingEmptyPiece) {
    using V = std::vector<std::string>;
    EXPECT_EQ(UserContent::split2("a|b|", "|"), (V{"a", "b", ""}));
    EXPECT_EQ(UserContent::split2("1^1^0|", "|"), (V{"1^1^0", ""}));
    EXPECT_EQ(UserContent::split2("", "|"), (V{""}));
    EXPECT_EQ(UserContent::split2("a||b", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(UserContent::split2("x::y", "::"), (V{"x", "y"}));
}

}  // namespace
