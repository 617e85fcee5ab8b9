// The save file: first-run tables, the start-up load, the version upgrade, nested opens and
// damaged files.
#include <filesystem>

#include "DataFixture.h"
#include "data/SaveLoader.h"
#include "data/SettingKeys.h"

namespace {

using datatest::DataTest;

using Result = SaveLoader::LoadResult;

// Runs the save file through first launch, later launches, upgrades and damage, and checks the
// outcome in the file as well as in memory. loadProfile opens the save and reports FirstRun,
// Loaded or CannotOpen; after FirstRun the caller must run firstRunSetup, which creates the first
// rows and closes the connection left open. Later launches are imitated by resetProfile followed
// by loadProfile, so that values can only come from the file. Opens through the shared SQLEngine
// nest and are counted, and tests check for a count of 0 to catch a forgotten close.
class SaveDatabase : public DataTest {};

TEST_F(SaveDatabase, FreshInstallCreatesTheFourTablesWithTheirFirstRows) {
    ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
    // The start button's connection stays open for the one-shot set-up.
    EXPECT_TRUE(SQLEngine::sharedSQL()->isOpen());
    std::vector<std::string> shown;
    ASSERT_TRUE(SaveLoader::firstRunSetup([&](const std::string& t) { shown.push_back(t); }));
    EXPECT_EQ(shown, (std::vector<std::string>{"初始化道具资源", "初始化游戏"}));
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);

    // SQL's || joins the columns into one string, so a single comparison covers the row. A null in
    // any column would turn the whole result null and fail it too.
    const std::string row =
        "select "
        "GameGold||','||Diamond||','||GameBigNumber||','||Props0||','||Props1||','||Props2||','||"
        "Props3||','||"
        "Props4||','||Props5||','||Props6||','||Props7||','||Life||','||LV||','||EXP||','||tujian||"
        "','||round||','||"
        "Bullet||','||Prt0ID||','||Prt1ID||','||Prt2ID||','||TaskIDEnemy||','||Time||','||tiliTime|"
        "|','||"
        "Teaching from MyDate";
    // In column order: gold, gems and the next seven are 0, Props6 and Props7 are 1, Life is 30
    // and LV is 1. Bullet starts at 1, the three team slots at 0, -1, -1, and Teaching at 1.
    EXPECT_EQ(saved1(row), "0,0,0,0,0,0,0,0,0,1,1,30,1,0,0,0,1,0,-1,-1,0,0,0,1");
    // PrtID is not the row number: rows 11 to 16 hold 31 to 35 and 39. Code that looks up a row by
    // ID must not pass a PrtID.
    EXPECT_EQ(column(savePath(), "select PrtID||'/'||lv||'/'||isShow from MyPrtDate order by ID"),
              (std::vector<std::string>{"1/1/0", "2/1/0", "3/1/0", "4/1/0", "5/1/0", "6/1/0",
                                        "7/1/0", "8/1/0", "9/1/0", "10/1/0", "31/1/0", "32/1/0",
                                        "33/1/0", "34/1/0", "35/1/0", "39/1/0"}));
    EXPECT_EQ(saved1("select group_concat(ID) from MyPrtDate"),
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_EQ(saved1("select Gamevision from MyVision where ID=1"), "1.0.5");
    EXPECT_EQ(saved1("select count(*) from MyQDDate"), "1");
    // Adding the columns gives 0 for a row of zeros, while a null in any of them would make the
    // sum null.
    EXPECT_EQ(saved1("select TimeDate+day0+day7+day20+isQD from MyQDDate"), "0");

    UserContent* u = profile();
    EXPECT_EQ(u->Life, 30);
    EXPECT_EQ(u->Prt0ID, 0);
    EXPECT_EQ(u->Prt1ID, -1);
    EXPECT_EQ(u->Props6, 1);
    EXPECT_EQ(u->Props7, 1);
    EXPECT_EQ(u->Teaching, 1);
    EXPECT_EQ(u->teachMode, 1);
    EXPECT_EQ(u->petList.size(), 16u);
    EXPECT_EQ(u->enemyList.size(), 29u);
    EXPECT_EQ(ProfileSnapshot::json_userInfo["Props6"].asInt(), 1);
    // The set-up also makes the new snapshot the reference for uploads, so a fresh profile does
    // not count as a change.
    EXPECT_FALSE(ProfileSnapshot::changedSinceUpload());
}

TEST_F(SaveDatabase, APressAgainBeforeTheSetUpLeavesNoConnectionBehind) {
    ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
    ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
    // The second press must reuse or replace the waiting connection. Stacking another would give
    // 2, and the one close of the set-up would then leave the file open.
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 1);
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
    EXPECT_EQ(saved1("select Life from MyDate"), "30");
}

TEST_F(SaveDatabase, FirstRunKeepsATutorialStageFromTheServer) {
    ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
    // Stage 7 arrives between the load and the set-up, which therefore may not overwrite it with
    // the usual starting value 1.
    profile()->Teaching = 7;
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    EXPECT_EQ(profile()->Teaching, 7);
    EXPECT_EQ(profile()->teachMode, 0);
}

TEST_F(SaveDatabase, ASecondLaunchNeverRecreatesAnExistingTable) {
    freshInstall();
    // Empties the table but keeps it, so the load has to tell a missing table from one without
    // rows and may not insert a new row.
    execOn(savePath(), "delete from MyQDDate");
    profile()->resetProfile();
    EXPECT_EQ(SaveLoader::loadProfile(), Result::Loaded);
    EXPECT_EQ(saved1("select count(*) from MyQDDate"), "0");
    EXPECT_EQ(profile()->TimeDate, 0);  // missing row: defaults stay
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
}

TEST_F(SaveDatabase, VersionUpgradeMultipliesStaminaOnlyFrom101) {
    // Only version 1.0.1 with Life below 30 is multiplied, by six: 4 becomes 24, and 29 becomes
    // 174 without a cap at 30. At 30 the value stays but the version still moves on. A 1.0.0 save
    // keeps both its version and its stamina.
    struct Case {
        const char* stored;
        int life;
        const char* versionAfter;
        int lifeAfter;
    } cases[] = {{"1.0.1", 4, "1.0.5", 24},
                 {"1.0.1", 29, "1.0.5", 174},
                 {"1.0.1", 30, "1.0.5", 30},
                 {"1.0.0", 4, "1.0.0", 4},
                 {"1.0.5", 4, "1.0.5", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + std::string(" life ") + std::to_string(c.life));
        std::filesystem::remove(savePath());
        profile()->resetProfile();
        freshInstall();
        // Stamping the save with the current time makes the time away zero. With 300 seconds left
        // on the countdown no point is credited, so a changed Life can only come from the upgrade.
        const int64_t nowMs = kStart * 1000;
        execOn(savePath(), "update MyVision set Gamevision='" + std::string(c.stored) + "'");
        execOn(savePath(), "update MyDate set Life=" + std::to_string(c.life) +
                               ", tiliTime=300, Time=" + std::to_string(nowMs));
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), Result::Loaded);
        EXPECT_EQ(saved1("select Gamevision from MyVision"), c.versionAfter);
        EXPECT_EQ(saved1("select Life from MyDate"), std::to_string(c.lifeAfter));
        EXPECT_EQ(profile()->Life, c.lifeAfter);
        EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
    }
}

TEST_F(SaveDatabase, TimeRoundTripsAs64Bits) {
    freshInstall();
    // All three exceed 32 bits. The last is also too large for a double to hold exactly, so a
    // detour through floating point would show.
    for (int64_t t : {int64_t{1614600000123}, int64_t{4102444800999}, int64_t{INT64_MAX - 7}}) {
        EXPECT_TRUE(profile()->setMyDateL("Time", t));
        // Cleared so that the final comparison depends on the value read back from the row.
        profile()->Time = 0;
        auto* sql = SQLEngine::sharedSQL();
        ASSERT_TRUE(sql->OpenSQLWithFileName("MyZorb.db"));
        auto row = sql->GetPlayerTableInfoNumber("MyDate", 1, true);
        ASSERT_TRUE(row);
        profile()->readMyDateRow(*row, true);
        sql->CloseSQL();
        EXPECT_EQ(profile()->Time, t);
    }
}

TEST_F(SaveDatabase, NestedOpensShareTheOuterConnectionAndCloseOnce) {
    freshInstall();
    SQLEngine* sql = SQLEngine::sharedSQL();
    ASSERT_TRUE(sql->OpenSQLWithFileName("MyZorb.db"));
    // Kept to compare connections by identity: a nested open of the same file must hand back this
    // very handle, one of another file must not.
    sqlite3* outer = sql->db;

    // A store while the loader reads: same file, same connection, still open afterwards.
    EXPECT_TRUE(profile()->setMyQDDate("TimeDate", 77));
    EXPECT_EQ(sql->db, outer);
    ASSERT_TRUE(sql->GetPlayerTableInfoNumber("MyQDDate", 0, false));

    // Another file in between: the outer connection comes back when it closes.
    ASSERT_TRUE(sql->OpenSQLINLocal("Zorb.db"));
    EXPECT_NE(sql->db, outer);
    EXPECT_TRUE(sql->GetPlayerTableInfoNumber("PrtTable", 11, true));
    // Closes undo opens in reverse order, so this one ends only the Zorb.db connection and puts
    // the save's back in place.
    sql->CloseSQL();
    EXPECT_EQ(sql->db, outer);
    // The 77 written by the nested store is visible through the outer connection, which still
    // works after the switch.
    auto row = sql->GetPlayerTableInfoNumber("MyQDDate", 0, false);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->intAt(0, row->columnIndex("TimeDate")), 77);

    EXPECT_TRUE(sql->CloseSQL());
    EXPECT_FALSE(sql->isOpen());
    EXPECT_EQ(sql->db, nullptr);
    EXPECT_FALSE(sql->CloseSQL());  // a stray close is refused, not a crash
}

TEST_F(SaveDatabase, LoadStoresTheSignInStartDayThroughANestedOpen) {
    freshInstall();
    profile()->resetProfile();
    // Must be in place before loadProfile, which copies the server time into an unset TimeDate and
    // stores it while its own connection is open.
    profile()->serverTimeValid = true;
    profile()->serverTime = 1614000000;
    ASSERT_EQ(SaveLoader::loadProfile(), Result::Loaded);
    EXPECT_EQ(profile()->TimeDate, 1614000000);
    EXPECT_EQ(saved1("select TimeDate from MyQDDate"), "1614000000");
    // The reader's connection survived the store: the rest of the load still landed.
    EXPECT_EQ(saved1("select Time from MyDate"), std::to_string(kStart * 1000));
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);

    // A start day already set is kept.
    profile()->resetProfile();
    profile()->serverTimeValid = true;
    // A later server time on purpose: only a TimeDate of 0 may be filled, so 1614000000 has to
    // survive.
    profile()->serverTime = 1700000000;
    ASSERT_EQ(SaveLoader::loadProfile(), Result::Loaded);
    EXPECT_EQ(profile()->TimeDate, 1614000000);
}

TEST_F(SaveDatabase, OnlyKnownColumnsAndTablesReachAStatement) {
    freshInstall();
    // SQLite cannot bind column or table names as parameters, so they become part of the statement
    // text. Names are therefore checked against the known ones first.
    EXPECT_FALSE(profile()->setMyDate("Life='1'; drop table MyDate; --", 5));
    // The days run from day0 to day20, so this is the first name past the end.
    EXPECT_FALSE(profile()->setMyQDDate("day21", 1));
    // PrtID is a real column of MyPrtDate, but the pet store does not accept it. It returns 0 and
    // row 1 keeps its 1.
    EXPECT_EQ(profile()->setMyPetDate("PrtID", 3, 1, 0), 0);
    EXPECT_EQ(saved1("select count(*) from MyDate"), "1");
    EXPECT_EQ(saved1("select PrtID from MyPrtDate where ID=1"), "1");
    SQLEngine* sql = SQLEngine::sharedSQL();
    ASSERT_TRUE(sql->OpenSQLWithFileName("MyZorb.db"));
    EXPECT_FALSE(sql->GetPlayerTableInfoNumber("MyDate; delete from MyDate", 1, true));
    EXPECT_FALSE(sql->IsTableExistedWithTableName("x' or '1'='1"));
    sql->CloseSQL();
}

TEST_F(SaveDatabase, AFileThatIsNoDatabaseIsMovedAsideAndANewSaveStarts) {
    const std::string junk = "these bytes are not a database, but they are the player's";
    std::filesystem::create_directories(writable);
    for (int n = 1; n <= 2; ++n) {
        // The inner block closes the stream, so the bytes are on disk before the load looks at
        // them.
        SCOPED_TRACE(n);
        { std::ofstream(savePath(), std::ios::binary) << junk << n; }
        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        // The suffix counts up, so the second damaged file goes to .corrupt-2 and the first one is
        // kept beside it.
        std::ifstream aside(savePath() + ".corrupt-" + std::to_string(n), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, junk + std::to_string(n));
        EXPECT_EQ(saved1("select Life from MyDate"), "30");
        EXPECT_EQ(profile()->Teaching, 1);
    }
}

TEST_F(SaveDatabase, ASaveThatCannotBeOpenedLeavesTheStartSceneAndRefreshesCounters) {
    std::filesystem::create_directories(savePath());  // a folder where the file should be
    EXPECT_EQ(SaveLoader::loadProfile(), Result::CannotOpen);
    EXPECT_FALSE(SQLEngine::sharedSQL()->isOpen());
    // The day counters are refreshed even though the load failed, so they do not depend on a
    // readable save.
    EXPECT_EQ(settings->getInt(settingkeys::local_day, -1), engine::localTimeOf(kStart).yearDay);
    // Stores fail quietly: memory changes, nothing is mirrored.
    profile()->Diamond = 9;
    EXPECT_FALSE(profile()->setMyDate("Diamond", 9));
    EXPECT_TRUE(ProfileSnapshot::json_userInfo["GemNumber"].isNull());
}

TEST_F(SaveDatabase, ASaveLackingOnlyTheSignInTableLoadsAsItIs) {
    freshInstall();
    // The values differ from those of a new save, so falling back to a first run or resetting the
    // day's task would be noticed.
    execOn(savePath(), "update MyDate set GameGold=500, TaskNumber=2, Teaching=7");
    execOn(savePath(), "drop table MyQDDate");
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), Result::Loaded) << "not a first run";
    EXPECT_EQ(profile()->GameGold, 500);
    EXPECT_EQ(profile()->TaskNumber, 2) << "the day's task progress stays";
    EXPECT_EQ(saved1("select TaskNumber from MyDate"), "2");
    // The load recreated the missing table with its single row. Without that row the store below
    // would have nothing to update.
    EXPECT_EQ(saved1("select count(*) from MyQDDate"), "1");
    EXPECT_TRUE(profile()->setMyQDDate("day0", 1));
    EXPECT_EQ(saved1("select day0 from MyQDDate"), "1");
}

// Saves that open and read but cannot record the game: each is put aside whole and the player
// starts on a new save that records.
TEST_F(SaveDatabase, ASaveThatCannotRecordIsMovedAsideAndANewOneStarts) {
    const struct {
        const char* what;
        const char* damage;  // null: damaged pages behind an intact first page
    } cases[] = {
        {"no profile row", "delete from MyDate"},
        {"wrong columns",
         "drop table MyDate; create table MyDate(ID integer primary key autoincrement, Gold int);"
         "insert into MyDate(Gold) values (5)"},
        {"a sign-in table without its days",
         "drop table MyQDDate; create table MyQDDate(ID integer primary key, TimeDate int);"
         "insert into MyQDDate(TimeDate) values (0)"},
        {"damaged pages", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shared engine may still hold the previous round's file, so its connections are
        // closed before the folder is deleted.
        SQLEngine::sharedSQL()->closeAll();
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        profile()->resetProfile();
        freshInstall();
        execOn(savePath(), "update MyDate set Diamond=40, Teaching=7");
        SQLEngine::sharedSQL()->closeAll();  // one plain file, its log folded back
        if (c.damage) {
            execOn(savePath(), c.damage);
        } else {
            const auto size = std::filesystem::file_size(savePath());
            ASSERT_GT(size, 4096u * 3);
            // Opening for both reading and writing keeps the existing content; output mode alone
            // would truncate the file.
            std::fstream f(savePath(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(4096);
            // Overwrites everything after the first 4096 bytes without changing the file's length,
            // so the file still begins like a database and the damage shows only when its tables
            // are read.
            f << std::string(size - 4096, '\xa5');
        }

        profile()->resetProfile();
        ASSERT_EQ(SaveLoader::loadProfile(), Result::FirstRun);
        // Each round starts with an emptied folder, so the number is 1 again.
        EXPECT_TRUE(std::filesystem::exists(savePath() + ".corrupt-1"));
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        EXPECT_EQ(profile()->Teaching, 1) << "a new save";
        EXPECT_TRUE(profile()->setMyDate("Diamond", 5));
        EXPECT_EQ(saved1("select Diamond from MyDate"), "5");
        EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
    }
}

TEST_F(SaveDatabase, AStoreThatChangesNoRowFails) {
    freshInstall();
    execOn(savePath(), "delete from MyDate; delete from MyQDDate");
    // An update that matches no row is no error for SQLite. The stores must look at the number of
    // changed rows, or the loss would go unnoticed.
    EXPECT_FALSE(profile()->setMyDate("Diamond", 3));
    EXPECT_FALSE(profile()->setMyDateL("Time", 3));
    EXPECT_FALSE(profile()->setMyQDDate("day1", 1));
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
}

TEST_F(SaveDatabase, AStoreIntoAMissingTableSkipsTheStatementButMirrors) {
    freshInstall();
    execOn(savePath(), "drop table MyDate");
    EXPECT_FALSE(profile()->setMyDate("Diamond", 12));
    // Here the file opened and only the table was absent, so the snapshot takes the 12. When the
    // save cannot be opened at all, nothing is mirrored.
    EXPECT_EQ(ProfileSnapshot::json_userInfo["GemNumber"].asInt(), 12);
    EXPECT_EQ(SQLEngine::sharedSQL()->openCount(), 0);
}

TEST_F(SaveDatabase, LoadReadsTheSavedRowAndCreditsNoTimeAtFullStamina) {
    freshInstall();
    // Time=5 is a stamp in the distant past, but Life is already 30 from the new save. The load
    // therefore credits nothing and only moves the stamp to the present.
    execOn(savePath(),
           "update MyDate set GameGold=1234, Diamond=56, LV=7, tujian=5, Bullet=3, Teaching=7, "
           "Time=5");
    execOn(savePath(), "update MyQDDate set day3=1, isQD=1, TimeDate=99");
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), Result::Loaded);
    UserContent* u = profile();
    EXPECT_EQ(u->GameGold, 1234);
    EXPECT_EQ(u->Diamond, 56);
    EXPECT_EQ(u->LV, 7);
    EXPECT_EQ(u->Teaching, 7);
    EXPECT_EQ(u->teachMode, 0);
    EXPECT_TRUE(u->day[3]);
    EXPECT_FALSE(u->day[4]);
    EXPECT_EQ(u->isQD, 1);
    EXPECT_EQ(u->TimeDate, 99);
    EXPECT_EQ(u->Life, 30);
    EXPECT_EQ(u->Time, kStart * 1000);
    EXPECT_EQ(saved1("select Time from MyDate"), std::to_string(kStart * 1000));
    EXPECT_EQ(ProfileSnapshot::json_userInfo["GamecurrencyNumber"].asInt(), 1234);
    EXPECT_EQ(ProfileSnapshot::json_userInfo["userLv"].asInt(), 7);
    EXPECT_EQ(u->enemyList.size(), 29u);
    // tujian 5 reveals the monsters up to id 16.
    EXPECT_EQ(u->enemyList[5]->id, 16);
    // The handbook rule is id <= tujian + 11: with 5 the limit is 16, so index 5 is the last one
    // shown and index 6 stays hidden.
    EXPECT_TRUE(u->enemyList[5]->isShow);
    EXPECT_FALSE(u->enemyList[6]->isShow);
}

}  // namespace
