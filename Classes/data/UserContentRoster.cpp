// Stores of the pet roster that must land together: a summon's price with its pet, a slot's
// opening with its price, two team slots that swap.
#include <cstdlib>
#include <utility>

#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/Log.h"

// Checks the names, writes everything in one transaction, and changes the fields in memory after
// the commit has succeeded. A false return therefore leaves memory as it was. pet may be null when
// no pet row is part of the store.
bool UserContent::storeTogether(const std::vector<std::pair<std::string, int>>& columns,
                                const PetRowStore* pet,
                                const std::vector<std::pair<std::string, int>>& signIn) {
    // Column names are pasted into the SQL below, so unknown ones stop here before anything is
    // opened. The check on myDateField also guarantees that the pointer written through after the
    // commit is not null.
    for (const auto& c : columns)
        if (!SQLEngine::isKnownColumn("MyDate", c.first) || !myDateField(c.first)) {
            engine::log("store refused: MyDate has no column '%s'", c.first.c_str());
            return false;
        }
    for (const auto& c : signIn)
        if (!SQLEngine::isKnownColumn("MyQDDate", c.first)) {
            engine::log("store refused: MyQDDate has no column '%s'", c.first.c_str());
            return false;
        }
    if (!storesAllowed("MyDate")) return false;
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName("MyZorb.db")) return false;
    if (!sql->beginTransaction()) {
        sql->CloseSQL();
        return false;
    }
    bool done = true;
    for (const auto& [column, value] : columns) {
        // An update that matches no row is still a successful statement, so the change count must
        // be 1 as well. Otherwise a missing row would pass as saved.
        done = sql->UpdateTableDataWithContent("update MyDate set " + column + "=? where ID = 1",
                                               {int64_t{value}}) &&
               sql->lastChanges() == 1;
        if (!done) break;
    }
    for (const auto& [column, value] : signIn) {
        if (!done) break;
        done = sql->UpdateTableDataWithContent("update MyQDDate set " + column + "=? where ID = 1",
                                               {int64_t{value}}) &&
               sql->lastChanges() == 1;
    }
    // The index counts from 0: index 2 skips two rows and updates the third in ID order.
    if (done && pet) {
        // Rows are never deleted, so the list's position is the row's position in ID order.
        done = pet->index >= 0 &&
               sql->UpdateTableDataWithContent(
                   "update MyPrtDate set lv=?, isShow=? where ID = (select ID from MyPrtDate "
                   "order by ID limit 1 offset ?)",
                   {int64_t{pet->lv}, int64_t{pet->owned ? 1 : 0}, int64_t{pet->index}}) &&
               sql->lastChanges() == 1;
    }
    if (done)
        done = sql->commitTransaction();
    else
        sql->rollbackTransaction();
    std::string petText;
    // Read after the commit but before CloseSQL, while the new values can still be fetched from
    // the open save.
    if (done && pet) petText = buildPetStringFromTable();
    sql->CloseSQL();
    if (!done) {
        engine::log("store failed: %zu column(s)%s not saved, none of them", columns.size(),
                    pet ? " and a pet" : "");
        return false;
    }
    for (const auto& [column, value] : columns) {
        *myDateField(column) = value;
        const std::string key = ProfileSnapshot::keyForColumn(column);
        // An empty key means the column has no counterpart in the profile JSON, so just the field
        // is updated.
        if (!key.empty()) ProfileSnapshot::json_userInfo[key] = value;
    }
    if (pet) ProfileSnapshot::json_userInfo["enemy"] = petText;
    for (const auto& [column, value] : signIn) {
        if (column == "TimeDate") TimeDate = value;
        if (column == "isQD") isQD = value;
        // True when the name starts with "day"; the number after it is the index, so "day3" sets
        // day[3]. The range check keeps a larger number from writing outside the vector.
        if (column.rfind("day", 0) == 0) {
            const int i = std::atoi(column.c_str() + 3);
            if (i >= 0 && i < static_cast<int>(day.size()))
                day[static_cast<size_t>(i)] = value != 0;
        }
    }
    return true;
}

void UserContent::writePetsReport(Json::Value& report) const {
    Json::Value pets(Json::arrayValue);
    for (size_t i = 0; i < petList.size(); ++i) {
        const Enemy* p = petList[i].get();
        if (!p || !p->isShow) continue;
        Json::Value e(Json::objectValue);
        e["PrtID"] = p->id;
        // The position counts unowned pets too: if the first and third pets are owned, they are
        // reported as 1 and 3.
        e["ID"] = static_cast<int>(i + 1);
        e["lv"] = p->lv;
        e["attack"] = p->attack;
        e["hp"] = p->hp;
        pets.append(e);
    }
    // Set even when no pet is owned, so the report then carries an empty array.
    report["pets"] = pets;
}
