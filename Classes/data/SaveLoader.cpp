/*
 * Checks the two databases, replaces what cannot be used, and fills the UserContent singleton from
 * the save. loadProfile either runs through to a loaded profile or stops at missing tables,
 * leaving the save open with heldOpen_ set so that firstRunSetup can carry on with the same
 * connection. Both routes then read MyDate before touching the daily task, close the save, build
 * the lists and snapshot, and mark the profile loaded last. The helpers that store values work on
 * whichever connection is current, so the save must be open around them.
 */
#include "data/SaveLoader.h"

#include <cstdint>
#include <set>

#include "app/GameState.h"
#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/SettingKeys.h"
#include "data/StaminaClock.h"
#include "data/UserContent.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "tasks/DailyTasks.h"

// A reference: the flag itself lives in GameState::current, and writing heldOpen_ here changes
// that field.
bool& SaveLoader::heldOpen_ = GameState::current.saveHeldOpen;

namespace {

constexpr const char* kSave = "MyZorb.db";
constexpr const char* kCreatures = "Zorb.db";
constexpr int kCreatureCount = 39;
// A minimum, unlike kCreatureCount, which must match exactly: a table with extra columns still
// passes.
constexpr int kCreatureColumns = 17;
// The pets every save starts with, in their row order.
constexpr int kSeededPets[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 39};

// TimeDate, day0 to day20 and isQD, 23 names in all. They must agree with the table made by
// createMyQDDate, because saveProblem demands each of them and a save lacking one is put aside.
const std::vector<std::string>& myQDDateColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v = {"TimeDate"};
        for (int i = 0; i <= 20; ++i) v.push_back("day" + std::to_string(i));
        v.push_back("isQD");
        return v;
    }();
    return names;
}

// Empty when the creature table reads as 39 rows of ids 1..39 with every column.
std::string creatureTableProblem() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    // A failed open leaves nothing to close, so this return skips the CloseSQL below.
    if (!sql->OpenSQLINLocal(kCreatures)) return "cannot be opened (" + sql->errorText + ")";
    std::string problem;
    auto t = sql->query("select * from PrtTable order by ID");
    if (!t) {
        problem = "cannot be read (" + sql->errorText + ")";
    } else if (t->columns < kCreatureColumns) {
        problem = "has " + std::to_string(t->columns) + " columns, " +
                  std::to_string(kCreatureColumns) + " expected";
    } else if (t->rows != kCreatureCount) {
        problem = "holds " + std::to_string(t->rows) + " creatures, " +
                  std::to_string(kCreatureCount) + " expected";
    } else {
        // Reads the second column by position and expects row r to hold r + 1, from 1 in row 0 to
        // 39 in row 38. With the row count already right, a duplicate reveals the gap: if row 4
        // holds 4 again, the text is "lacks creature 5".
        for (int r = 0; r < t->rows && problem.empty(); ++r)
            if (t->intAt(r, 1) != r + 1) problem = "lacks creature " + std::to_string(r + 1);
    }
    sql->CloseSQL();
    return problem;
}

// Runs `body` (statements on the open save) as one transaction.
bool inTransaction(const std::function<bool()>& body) {
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->beginTransaction()) return false;
    // A table must not stay behind without its first rows: later runs only ask whether the table
    // exists, so they would not fill it, and a MyDate without its row makes saveProblem reject the
    // whole save.
    if (!body()) {
        sql->rollbackTransaction();
        return false;
    }
    return sql->commitTransaction();
}

}  // namespace

int SaveLoader::todayWeekday() {
    return engine::localTimeOf(UserContent::currentTimeNow2()).weekday;
}

// Needs the save open. The column name is pasted into the statement, so it has to be a literal
// from the code; only the value is bound.
bool SaveLoader::storeDirect(const char* column, int64_t value) {
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->UpdateTableDataWithContent(
            std::string("update MyDate set ") + column + "=? where ID = 1", {value}))
        return false;
    // An update that matches no row still succeeds in SQLite, so the change count is what shows
    // whether the value was really kept.
    if (sql->lastChanges() > 0) return true;
    engine::log("store failed: MyDate has no row 1; %s not saved", column);
    return false;
}

bool SaveLoader::createMyPrtDate() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    return inTransaction([sql] {
        if (!sql->CreateTableWithContent(" create table MyPrtDate( ID integer primary key "
                                         "autoincrement, PrtID int,lv int,isShow int ) "))
            return false;
        // Row IDs follow the array order in the new table: pets 1 to 10 get IDs 1 to 10, pet 31
        // gets 11 and pet 39 gets 16. Each starts at lv 1 with isShow 0.
        for (int id : kSeededPets)
            if (!sql->InsertTableDataWithContent(
                    " insert into MyPrtDate( PrtID,lv,isShow  ) values ( ?,1,0 ) ", {int64_t{id}}))
                return false;
        return true;
    });
}

// The single row gets ID 1, the row storeDirect updates and saveProblem looks for. The 28 values
// pair with the 28 names by position, so a new column needs both. The values that are not 0 are
// Props6, Props7, LV, Bullet and Teaching at 1, Life at 30, and Prt1ID and Prt2ID at -1.
bool SaveLoader::createMyDate() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    return inTransaction([sql] {
        return sql->CreateTableWithContent(
                   "create table MyDate( ID integer primary key autoincrement, GameGold "
                   "int,Diamond int,"
                   "GameBigNumber int,Props0 int,Props1 int,Props2 int,Props3 int,Props4 "
                   "int,Props5 int,Props6 int,"
                   "Props7 int,Life int,LV int,EXP int,tujian int,round int,Bullet int,Prt0ID "
                   "int,Prt1ID int,"
                   "Prt2ID int,TaskID int,TaskIDMaxNumber int,TaskNumber int,TaskIDEnemy int,Time "
                   "int,tiliTime int,"
                   "Day int, Teaching int)") &&
               sql->InsertTableDataWithContent(
                   " insert into MyDate( "
                   "GameGold,Diamond,GameBigNumber,Props0,Props1,Props2,Props3,Props4,Props5,"
                   "Props6,Props7,Life,LV,EXP,tujian,round,Bullet,Prt0ID,Prt1ID,Prt2ID,TaskID,"
                   "TaskIDMaxNumber,"
                   "TaskNumber,TaskIDEnemy,Time,tiliTime,Day,Teaching  ) values ( "
                   "0,0,0,0,0,0,0,0,0,1,1,30,1,0,0,0,"
                   "1,0,-1,-1,0,0,0,0,0,0,0,1) ");
    });
}

// Stamps the current gameVersion, so the next load under that version finds them equal and does
// not call UpUserDate on a fresh save.
bool SaveLoader::createMyVision() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    return inTransaction([sql] {
        return sql->CreateTableWithContent(
                   "create table MyVision( ID integer primary key autoincrement, Gamevision  "
                   "nvarchar(32))") &&
               sql->InsertTableDataWithContent(" insert into MyVision(Gamevision) values (?) ",
                                               {UserContent::usercontent()->gameVersion});
    });
}

// Every column starts at 0; a TimeDate of 0 is what readSignIn takes as a start day not yet set.
bool SaveLoader::createMyQDDate() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    return inTransaction([sql] {
        return sql->CreateTableWithContent(
                   "create table MyQDDate( ID integer primary key autoincrement, TimeDate int,day0 "
                   "int,day1 int,"
                   "day2 int,day3 int,day4 int,day5 int,day6 int,day7 int,day8 int,day9 int,day10 "
                   "int,day11 int,"
                   "day12 int,day13 int,day14 int,day15 int,day16 int,day17 int,day18 int,day19 "
                   "int,day20 int,"
                   "isQD int)") &&
               sql->InsertTableDataWithContent(
                   " insert into MyQDDate( "
                   "TimeDate,day0,day1,day2,day3,day4,day5,day6,day7,day8,day9,day10,day11,"
                   "day12,day13,day14,day15,day16,day17,day18,day19,day20,isQD) values ( "
                   "0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,0,0,0,0,0) ");
    });
}

void SaveLoader::resetDailyTask(int weekday) {
    UserContent* u = UserContent::usercontent();
    if (engine::Settings* s = engine::services().settings) {
        // The weekday is kept in the settings, not in the save; loadProfile compares against it to
        // decide whether a reset is due.
        s->setInt(settingkeys::xingqi, weekday);
        s->flush();
    }
    u->Day = 0;
    u->TaskID = weekday;
    // Only weekday 0 picks a monster, from the profile's tujian, so MyDate has to be read before
    // this runs. On other days TaskIDEnemy keeps its old value in memory and in the save.
    if (weekday == 0) {
        u->TaskIDEnemy = DailyTasks::namedMonsterIndex(u->tujian);
        storeDirect("TaskIDEnemy", u->TaskIDEnemy);
    }
    // getTaskIDMax takes no argument, so the new TaskID and TaskIDEnemy must already be in the
    // profile when it is called.
    u->TaskIDMaxNumber = u->getTaskIDMax();
    u->TaskNumber = 0;
    storeDirect("TaskID", u->TaskID);
    storeDirect("TaskIDMaxNumber", u->TaskIDMaxNumber);
    storeDirect("TaskNumber", u->TaskNumber);
    storeDirect("Day", u->Day);
}

void SaveLoader::readSignIn() {
    UserContent* u = UserContent::usercontent();
    if (auto t = SQLEngine::sharedSQL()->GetPlayerTableInfoNumber("MyQDDate", 0, false)) {
        u->tableRows = t->rows;
        u->tableColumns = t->columns;
        u->readMyQDDateRow(*t);
    }
    // The start day comes from the server's time, not the device clock. Without a valid server
    // time it stays 0, and a later load tries again.
    if (u->TimeDate == 0 && u->serverTimeValid) {
        u->TimeDate = u->serverTime;
        u->setMyQDDate("TimeDate", u->TimeDate);  // nests inside the loader's open save
    }
}

std::string SaveLoader::saveProblem() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    std::string problem = sql->quickCheck();
    if (!problem.empty()) return problem;
    static const std::pair<std::string, std::vector<std::string>> tables[] = {
        {"MyDate", UserContent::myDateColumnNames()},
        {"MyQDDate", myQDDateColumnNames()},
        {"MyPrtDate", {"PrtID", "lv", "isShow"}},
        {"MyVision", {"Gamevision"}}};
    for (const auto& [table, columns] : tables) {
        // A missing table is no problem here; loadProfile handles it as a first run or, for
        // MyQDDate alone, by creating it.
        if (!sql->IsTableExistedWithTableName(table)) continue;  // a first run creates it
        // With "limit 0" no rows are fetched, yet the result still carries the column names, which
        // is all the check needs.
        auto t = sql->query("select * from " + table + " limit 0");
        if (!t) return table + " cannot be read (" + sql->errorText + ")";
        // ID is checked apart from the lists because the stores address their row with "where ID =
        // 1".
        if (t->columnIndex("ID") < 0) return table + " has no column ID";
        for (const auto& column : columns)
            if (t->columnIndex(column) < 0) return table + " has no column " + column;
    }
    if (sql->IsTableExistedWithTableName("MyDate")) {
        // Counts row 1 itself rather than any row: a MyDate whose only row has ID 2 is rejected
        // too, since storeDirect would change nothing in it.
        auto row = sql->query("select count(*) from MyDate where ID = 1");
        if (!row || row->intAt(0, 0) == 0) return "MyDate has no profile row";
    }
    return {};
}

bool SaveLoader::openUsableSave() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName(kSave)) return false;
    const std::string problem = saveProblem();
    // On success the save is left open, and the caller has to close it.
    if (problem.empty()) return true;
    // Kept, it would load as a profile of zeros whose every store goes nowhere.
    if (!sql->moveAside(kSave, problem)) return false;
    // moveAside has already closed every use of the old connection, so no CloseSQL comes before
    // this open. The new file has no tables, which loadProfile then reports as a first run.
    if (!sql->OpenSQLWithFileName(kSave)) return false;
    engine::log("存档已重置: the broken save was put aside; the player starts a new one");
    return true;
}

void SaveLoader::restoreSeededPets() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    auto rows = sql->query("select distinct PrtID from MyPrtDate");
    // Going on with an empty set after a failed read would insert all 16 pets a second time.
    if (!rows) return;
    std::set<int> held;
    for (int r = 0; r < rows->rows; ++r) held.insert(rows->intAt(r, 0));
    for (int id : kSeededPets) {
        if (held.count(id)) continue;
        // Without its starter rows the roster, the summoning pool and the team have nothing.
        engine::log("MyPrtDate lacks pet %d; its first row is put back", id);
        // Only absent pets are added, at lv 1 and at the end of the table; rows the player already
        // has, with their levels, are not touched.
        sql->InsertTableDataWithContent(
            " insert into MyPrtDate( PrtID,lv,isShow  ) values ( ?,1,0 ) ", {int64_t{id}});
    }
}

bool SaveLoader::checkCreatureTable() {
    std::string problem = creatureTableProblem();
    if (problem.empty()) return true;
    engine::log("游戏数据损坏: %s %s; restoring the packaged copy", kCreatures, problem.c_str());
    // The restore needs the file closed, which creatureTableProblem sees to before it returns.
    // There is one restore and one recheck, with no further retry.
    if (SQLEngine::sharedSQL()->restoreLocalCopy(kCreatures)) {
        problem = creatureTableProblem();
        if (problem.empty()) return true;
    }
    engine::log("游戏数据损坏: %s %s, and the packaged copy is no better; the game cannot start",
                kCreatures, problem.c_str());
    return false;
}

// Both callers give up their open of the save before this runs, so nothing called here may count
// on that connection.
void SaveLoader::buildListsAndSnapshot() {
    UserContent* u = UserContent::usercontent();
    u->getMyEnemyContent(0);
    u->getEnemyContent();
    ProfileSnapshot::setUserJson();
    if (u->Teaching == 1) u->setTeachingMap();  // the tutorial battle comes next
}

SaveLoader::LoadResult SaveLoader::loadProfile() {
    UserContent* u = UserContent::usercontent();
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (heldOpen_) {
        // A first run interrupted before its set-up: give that connection back first.
        heldOpen_ = false;
        // CloseSQL ends an open of whatever is current, so the path is compared first; otherwise
        // another user's connection could lose a use.
        if (sql->isOpen() && sql->openPath() == SQLEngine::pathFor(kSave)) sql->CloseSQL();
    }
    // Battles against a line of monsters that cannot be read never end: no start without it.
    if (!checkCreatureTable()) return LoadResult::GameDataBroken;
    if (!openUsableSave()) {
        u->updateLocalCount();
        return LoadResult::CannotOpen;
    }
    u->profileState = UserContent::ProfileState::Loading;
    if (!sql->IsTableExistedWithTableName("MyPrtDate") ||
        !sql->IsTableExistedWithTableName("MyDate") ||
        !sql->IsTableExistedWithTableName("MyVision")) {
        // The save deliberately stays open on this return, and the flag is the only record that
        // one CloseSQL is still owed.
        heldOpen_ = true;  // firstRunSetup works on this connection and closes it
        u->profileState = UserContent::ProfileState::NotLoaded;
        u->updateJson();
        u->updateLocalCount();
        return LoadResult::FirstRun;
    }

    // Only the sign-in table gone: the rest of the save is the player's and stays as it is.
    if (!sql->IsTableExistedWithTableName("MyQDDate")) {
        engine::log("save lacks MyQDDate; a new sign-in calendar is started");
        createMyQDDate();
    }
    restoreSeededPets();
    readSignIn();

    if (auto t = sql->GetPlayerTableInfoNumber("MyDate", 0, false)) {
        u->tableRows = t->rows;
        u->tableColumns = t->columns;
        u->readMyDateRow(*t, true);
    }

    const int weekday = todayWeekday();
    engine::Settings* settings = engine::services().settings;
    // Has to follow the MyDate read: resetDailyTask uses the loaded tujian, and reading the row
    // first keeps yesterday's task values from replacing the new ones in memory.
    if (weekday != (settings ? settings->getInt(settingkeys::xingqi, 0) : 0))
        resetDailyTask(weekday);

    const int64_t now = UserContent::currentTimeNow();
    // The time away is measured from the old stamp, so this must come before Time is overwritten.
    if (u->Life < StaminaClock::kRefillCap) {
        auto s = StaminaClock::catchUpAtLoad({u->Life, u->tiliTime},
                                             StaminaClock::elapsedSeconds(u->Time, now));
        u->Life = s.life;
        u->tiliTime = s.tiliTime;
        storeDirect("tiliTime", u->tiliTime);
        storeDirect("Life", u->Life);
    }
    // Stamped even when no refill was due, so time spent at or above the cap is not credited
    // later. Using the same `now` as the catch-up means no seconds are lost or counted twice.
    u->Time = now;
    storeDirect("Time", now);

    if (auto v = sql->GetPlayerTableInfoNumber("MyVision", 0, false)) {
        const int c = v->columnIndex("Gamevision");
        const std::string stored = v->rows > 0 && c >= 0 ? v->cell(0, c) : std::string();
        if (stored != u->gameVersion) UpUserDate(stored);
    }

    // Ends the open made by openUsableSave; the nested ones in readSignIn and UpUserDate have
    // ended by themselves.
    sql->CloseSQL();
    buildListsAndSnapshot();
    u->markLoaded();
    return LoadResult::Loaded;
}

bool SaveLoader::firstRunSetup(const std::function<void(const std::string&)>& showMessage) {
    UserContent* u = UserContent::usercontent();
    SQLEngine* sql = SQLEngine::sharedSQL();
    // Takes over the connection loadProfile left open if it is still the current one, otherwise
    // opens its own. Either way exactly one open is owed, and the single CloseSQL below settles
    // it.
    const bool held = heldOpen_ && sql->isOpen() && sql->openPath() == SQLEngine::pathFor(kSave);
    if (!held && !sql->OpenSQLWithFileName(kSave)) {
        engine::log("first-run set-up: the save cannot be opened");
        return false;
    }
    heldOpen_ = false;
    u->profileState = UserContent::ProfileState::Loading;
    auto say = [&](const char* text) {
        if (showMessage) showMessage(text);
    };

    if (!sql->IsTableExistedWithTableName("MyPrtDate")) {
        say("初始化道具资源");
        createMyPrtDate();
    }
    say("初始化游戏");
    // Each table is tested on its own, so a save that lacks only one keeps the rows of the others.
    if (!sql->IsTableExistedWithTableName("MyDate")) createMyDate();
    if (!sql->IsTableExistedWithTableName("MyVision")) createMyVision();
    if (!sql->IsTableExistedWithTableName("MyQDDate")) createMyQDDate();

    if (auto t = sql->GetPlayerTableInfoNumber("MyDate", 0, false)) {
        u->tableRows = t->rows;
        u->tableColumns = t->columns;
        // A tutorial stage already received from the game server stays.
        u->readMyDateRow(*t, u->Teaching == 0);
        if (u->Teaching == 1) u->teachMode = 1;
    }
    // Runs whatever weekday is stored, since a new MyDate row holds zeros for the task. It needs
    // row 1 to exist, hence its place after the creators and the read.
    resetDailyTask(todayWeekday());
    readSignIn();

    sql->CloseSQL();
    buildListsAndSnapshot();
    u->markLoaded();
    return true;
}

void SaveLoader::finishStart() {
    UserContent* u = UserContent::usercontent();
    u->updateJson();
    u->updateLocalCount();
}

bool SaveLoader::UpUserDate(const std::string& stored) {
    // Only this one data version has an upgrade; any other is logged and the save left as it is.
    if (stored != "1.0.1") {
        engine::log("data version '%s' has no upgrade", stored.c_str());
        return false;
    }
    UserContent* u = UserContent::usercontent();
    SQLEngine* sql = SQLEngine::sharedSQL();
    // Within loadProfile this nests in the open save, so the CloseSQL below ends only this use and
    // the loader's connection survives.
    if (!sql->OpenSQLWithFileName(kSave)) return false;
    sql->UpdateTableDataWithContent("update MyVision set Gamevision=? where ID = 1",
                                    {u->gameVersion});
    // Life of 29 or less is scaled by six, so 5 becomes 30 and 29 becomes 174, while 30 and above
    // stays. The version written just before makes the next load skip this, so the scaling is not
    // repeated.
    if (u->Life <= 29) {
        u->Life *= 6;
        u->store(&UserContent::Life);
    }
    sql->CloseSQL();
    return true;
}
