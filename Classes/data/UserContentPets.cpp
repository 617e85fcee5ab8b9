// The profile's two creature lists: the monster line from the creature table, the pets from
// the save's MyPrtDate rows filled with their definitions.
#include <algorithm>
#include <cstddef>

#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/Log.h"

namespace {

// PrtTable is read by position; the column order is the file format.
enum PrtColumn {
    // A nonzero value keeps the creature out of the monster line. The pet list does not look at
    // this column, so a pet of that kind still gets its definition.
    kSkip = 0,
    kId = 1,
    kName = 2,
    kBaseHP = 3,
    kBaseAttack = 4,
    kInterval = 5,
    kMonsterInfo = 6,
    kSkill = 7,
    kPetInfo = 8,
    kTalent = 9,
    kRarity = 10,
    // Positions 11 and 14 have no name here, so the explicit numbers are what keeps the columns
    // after each gap in place.
    kHPUp = 12,
    kAttackUp = 13,
    kKillScore = 15,
    kClearBonus = 16,
    // One past the last position read, 16, which makes it the smallest width a row may have.
    kPrtColumns = 17,
};

// Creature ids run from 1 to this number. It bounds the monster loop, the ids accepted from the
// server and the starting size of petIdSlots.
constexpr int kCreatureCount = 39;

// Reads through whichever database the caller has opened, so Zorb.db must be open first; both list
// builders open it before calling and close it after. An empty result means the creature is to be
// passed over.
std::optional<TableResult> definitionRow(SQLEngine* sql, int id) {
    auto r = sql->GetPlayerTableInfoNumber("PrtTable", id, true);
    if (!r || r->rows < 1) {
        engine::log("PrtTable has no row %d", id);
        return std::nullopt;
    }
    // The cells are read by position, so a row that is too narrow is refused here instead of being
    // read past its end. Extra columns do no harm.
    if (r->columns < kPrtColumns) {
        engine::log("PrtTable row %d has %d columns, %d expected", id, r->columns, kPrtColumns);
        return std::nullopt;
    }
    return r;
}

struct PetPiece {
    int prtId = 0;
    int lv = 0;
    int isShow = 0;
};

bool allDigits(const std::string& s) {
    // Nine digits at most keeps the value at or below 999999999, which fits a 32-bit int. Signs,
    // blanks and empty text fail as well.
    if (s.empty() || s.size() > 9) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One "id^lv^owned" piece of the server's pet list; a piece that names no creature or no
// level is refused rather than written into the save.
std::optional<PetPiece> parsePiece(const std::string& piece) {
    auto parts = UserContent::split2(piece, "^");
    if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
        return std::nullopt;
    // The third field is reduced to 0 or 1: "3^12^7" becomes creature 3, level 12, isShow 1.
    PetPiece p{parseDecimal(parts[0]), parseDecimal(parts[1]), parseDecimal(parts[2]) != 0 ? 1 : 0};
    if (p.prtId < 1 || p.prtId > kCreatureCount || p.lv < 1) return std::nullopt;
    return p;
}

// Writes the form parsePiece reads, plus a closing '|'. Joined pieces therefore end in '|', and
// splitting them gives one empty piece at the end.
std::string pieceText(int prtId, int lv, bool isShow) {
    return std::to_string(prtId) + "^" + std::to_string(lv) + "^" + (isShow ? "1" : "0") + "|";
}

}  // namespace

std::vector<std::string> UserContent::split2(const std::string& text,
                                             const std::string& delimiter) {
    std::vector<std::string> out;
    // An empty delimiter is found at once and never moves start forward, so without this exit the
    // loop below would not end.
    if (delimiter.empty()) {
        out.push_back(text);
        return out;
    }
    // Empty pieces are kept: "3^5^1|7^2^0|" split at "|" gives "3^5^1", "7^2^0" and "". Empty text
    // gives one empty piece, so the result has at least one element.
    size_t start = 0;
    for (;;) {
        size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
}

// Built from the pets in memory, whereas buildPetStringFromTable reads the saved rows.
std::string UserContent::petListString() const {
    std::string s;
    for (const auto& p : petList) s += pieceText(p->id, p->lv, p->isShow);
    return s;
}

// Neither opens nor closes the save: the caller must have MyZorb.db open, or there are no rows to
// read. It also leaves the table's size in tableRows and tableColumns.
std::string UserContent::buildPetStringFromTable() {
    SQLEngine* sql = SQLEngine::sharedSQL();
    std::string s;
    auto rows = sql->GetPlayerTableInfoNumber("MyPrtDate", 0, false);
    if (!rows) return s;
    tableRows = rows->rows;
    tableColumns = rows->columns;
    int cId = rows->columnIndex("PrtID"), cLv = rows->columnIndex("lv"),
        cShow = rows->columnIndex("isShow");
    for (int r = 0; r < rows->rows; ++r)
        s += pieceText(rows->intAt(r, cId), rows->intAt(r, cLv), rows->intAt(r, cShow) != 0);
    return s;
}

int UserContent::setMyPetDate(const std::string& column, int value, int prtId, int mode) {
    // The column name is pasted into the SQL text, since a name cannot be bound like a value.
    // Limiting it to these two words keeps other text out of the statement.
    if (column != "lv" && column != "isShow") {
        engine::log("setMyPetDate refused: no pet column '%s'", column.c_str());
        return 0;
    }
    if (!storesAllowed("MyPrtDate")) return 0;
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName("MyZorb.db")) return 0;
    if (sql->IsTableExistedWithTableName("MyPrtDate")) {
        // A player can hold several rows of one kind, so the lowest ID is looked up first and the
        // update then touches that single row.
        auto first = sql->query("select ID from MyPrtDate where PrtID=? order by ID limit 1",
                                {int64_t{prtId}});
        if (first && first->rows > 0) {
            if (!sql->UpdateTableDataWithContent(
                    "update MyPrtDate set " + column + "=? where ID = ?",
                    {int64_t{value}, first->int64At(0, 0)}) ||
                sql->lastChanges() == 0)
                engine::log("setMyPetDate: %s of pet %d not saved", column.c_str(), prtId);
        } else {
            engine::log("setMyPetDate: no pet row of id %d", prtId);
        }
    }
    // Has to come before CloseSQL, because the text is read back from the table that is still
    // open. It then carries the value just stored.
    if (mode == 1) ProfileSnapshot::json_userInfo["enemy"] = buildPetStringFromTable();
    sql->CloseSQL();
    return 1;
}

// Inserts a new row even when the creature is already held, so duplicates get rows of their own.
// petList and the profile's "enemy" text are not touched here.
bool UserContent::saveMyPetDate(int prtId, int lv, int isShow) {
    if (!storesAllowed("MyPrtDate")) return false;
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName("MyZorb.db")) return false;
    bool done = sql->IsTableExistedWithTableName("MyPrtDate") &&
                sql->InsertTableDataWithContent(
                    "  insert into MyPrtDate( PrtID,lv,isShow  ) values (?,?,?)",
                    {int64_t{prtId}, int64_t{lv}, int64_t{isShow}});
    sql->CloseSQL();
    return done;
}

void UserContent::getEnemyContent() {
    enemyList.clear();
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLINLocal("Zorb.db")) {
        engine::log("getEnemyContent: no creature table, the monster line stays empty");
        return;
    }
    // Counts the monsters kept, not the ids tried, so a skipped creature leaves no gap in the
    // levels. If creature 2 is skipped, creature 3 is built with k = 1 and level 2.
    int k = 0;
    for (int i = 1; i <= kCreatureCount; ++i) {
        auto row = definitionRow(sql, i);
        if (!row || row->intAt(0, kSkip) != 0) continue;
        const TableResult& t = *row;
        // The last argument depends on the id, not on k: with tujian at 0 it is true for creatures
        // 1 to 11 and false from 12 on.
        enemyList.push_back(Enemy::make(
            i, k + 1, Enemy::monsterHP(t.intAt(0, kBaseHP), t.intAt(0, kHPUp), k),
            t.intAt(0, kHPUp),
            Enemy::monsterAttack(t.intAt(0, kBaseAttack), t.intAt(0, kAttackUp), k),
            t.intAt(0, kAttackUp), t.intAt(0, kInterval), t.intAt(0, kSkill), t.intAt(0, kTalent),
            t.intAt(0, kRarity), t.cell(0, kMonsterInfo), t.cell(0, kPetInfo), t.cell(0, kName),
            t.intAt(0, kKillScore), t.intAt(0, kClearBonus), i <= tujian + 11));
        ++k;
    }
    sql->CloseSQL();
}

// Works in two passes. The first reads the save, lets the server's list override it when mode is
// 1, and builds petList with ids, levels and owned flags. The second opens the creature table and
// fills in the rest, so the save is closed before that starts.
void UserContent::getMyEnemyContent(int mode) {
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (sql->OpenSQLWithFileName("MyZorb.db")) {
        auto rows = sql->GetPlayerTableInfoNumber("MyPrtDate", 0, false);
        const int n = rows ? rows->rows : 0;
        if (rows) {
            tableRows = rows->rows;
            tableColumns = rows->columns;
        }
        // The -1 values are never used to read a cell, because n is 0 without rows and the row
        // loop does not run.
        const int cRowId = rows ? rows->columnIndex("ID") : -1;
        const int cId = rows ? rows->columnIndex("PrtID") : -1;
        const int cLv = rows ? rows->columnIndex("lv") : -1;
        const int cShow = rows ? rows->columnIndex("isShow") : -1;

        // The server's list rules only when it has one; a profile without a list must not
        // wipe the pets the player holds here.
        std::vector<std::string> pieces;
        bool fromServer = false;
        if (mode == 1) {
            const Json::Value& e = ProfileSnapshot::json_userInfo2["enemy"];
            if (e.isString() && !e.asString().empty()) {
                pieces = split2(e.asString(), "|");
                fromServer = true;
            }
        }

        petList.clear();
        // Slot i holds the creature id of petList[i], and 0 marks a free slot. append grows the
        // vector once there are more pets than creature kinds.
        petIdSlots.assign(kCreatureCount, 0);
        std::string text;
        auto append = [&](int prtId, int lv, bool owned) {
            text += pieceText(prtId, lv, owned);
            if (petIdSlots.size() <= petList.size()) petIdSlots.resize(petList.size() + 1, 0);
            petIdSlots[petList.size()] = prtId;
            petList.push_back(
                Enemy::make(prtId, lv, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", 0, 0, owned));
        };

        // r counts from 1 and is shared with the loop after this one: row r pairs with pieces[r -
        // 1], and where r stops is where the leftover pieces begin.
        int r = 1;
        for (; r <= n; ++r) {
            // The last piece after the trailing '|' is empty and never a pet.
            if (fromServer && static_cast<size_t>(r) >= pieces.size()) break;
            int prtId = rows->intAt(r - 1, cId);
            int lv = rows->intAt(r - 1, cLv);
            int owned = rows->intAt(r - 1, cShow) != 0 ? 1 : 0;
            if (fromServer) {
                // A bad piece still uses up its row, which keeps its local values, so the pieces
                // after it stay paired with the same rows.
                if (auto p = parsePiece(pieces[static_cast<size_t>(r - 1)])) {
                    prtId = p->prtId;
                    lv = p->lv;
                    owned = p->isShow;
                    // Row by row, so two rows of one kind each get their own values.
                    sql->UpdateTableDataWithContent(
                        "update MyPrtDate set PrtID=?, lv=?, isShow=? where ID = ?",
                        {int64_t{prtId}, int64_t{lv}, int64_t{owned},
                         rows->int64At(r - 1, cRowId)});
                } else {
                    engine::log("getMyEnemyContent: bad server pet '%s'; local row %d kept",
                                pieces[static_cast<size_t>(r - 1)].c_str(), r);
                }
            }
            append(prtId, lv, owned != 0);
        }
        if (fromServer) {
            // Pieces beyond the local rows become new rows. With one row and "3^5^1|7^2^0|", r
            // ends at 2, so p starts at 1: "7^2^0" is inserted and the empty last piece is passed
            // over.
            for (size_t p = static_cast<size_t>(r - 1); p < pieces.size(); ++p) {
                if (pieces[p].empty()) continue;
                auto piece = parsePiece(pieces[p]);
                if (!piece) {
                    engine::log("getMyEnemyContent: bad server pet '%s' skipped",
                                pieces[p].c_str());
                    continue;
                }
                sql->InsertTableDataWithContent(
                    "  insert into MyPrtDate( PrtID,lv,isShow  ) values (?,?,?)",
                    {int64_t{piece->prtId}, int64_t{piece->lv}, int64_t{piece->isShow}});
                append(piece->prtId, piece->lv, piece->isShow != 0);
            }
        }
        // The text grew in append together with petList, so both hold the same pets in the same
        // order.
        ProfileSnapshot::json_userInfo["enemy"] = text;
        sql->CloseSQL();
    }

    if (!sql->OpenSQLINLocal("Zorb.db")) {
        engine::log("getMyEnemyContent: no creature table, pets keep zero values");
        return;
    }
    for (auto& pet : petList) {
        auto row = definitionRow(sql, pet->id);
        // A pet without a usable definition stays in the list with the zeros and empty texts
        // append gave it, so positions do not shift.
        if (!row) continue;
        const TableResult& t = *row;
        pet->hpPerLevel = t.intAt(0, kHPUp);
        pet->attackPerLevel = t.intAt(0, kAttackUp);
        // The two per-level values are set first because the totals are worked out from them and
        // the pet's level.
        pet->hp = Enemy::petHP(t.intAt(0, kBaseHP), pet->hpPerLevel, pet->lv);
        pet->attack = Enemy::petAttack(t.intAt(0, kBaseAttack), pet->attackPerLevel, pet->lv);
        pet->attackInterval = t.intAt(0, kInterval);
        pet->skillKind = t.intAt(0, kSkill);
        pet->talent = t.intAt(0, kTalent);
        pet->rarity = t.intAt(0, kRarity);
        pet->monsterInfo = t.cell(0, kMonsterInfo);
        pet->petInfo = t.cell(0, kPetInfo);
        pet->name = t.cell(0, kName);
        pet->killScore = t.intAt(0, kKillScore);
        pet->clearBonus = t.intAt(0, kClearBonus);
    }
    sql->CloseSQL();
}
