// zorbdb: writes the creature table (PrtTable of Zorb.db) from its readable JSON source.
// Usage: zorbdb <creatures.json> <Zorb.db>
// The file is built beside the target and renamed into place, so a failed build never
// leaves half a database for the game to copy.
#include <json/json.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/JsonText.h"

namespace {

// Serves as both the row count and the highest ID. The error texts spell out 39 themselves, so
// they need changing along with it.
constexpr int kCreatures = 39;

// Integer members in the order of PrtTable's columns (the game reads them by position).
struct Column {
    // Pasted unquoted into the create statement, so it must be a plain SQL identifier.
    const char* sqlName;
    const char* jsonKey;  // null: a spare column, always 0
    // Chooses string or integer in three places that must agree: the JSON type check, the declared
    // column type and the bind call.
    bool text;
};
// Drives validation, table creation and binding alike. The insert names no columns, so an entry's
// position here decides which column its value lands in.
constexpr Column kColumns[] = {
    {"Skip", "skip", false},
    {"ID", "id", false},
    {"Name", "name", true},
    {"BaseHP", "baseHP", false},
    {"BaseAttack", "baseAttack", false},
    {"Interval", "interval", false},
    {"MonsterInfo", "monsterInfo", true},
    {"Skill", "skill", false},
    {"PetInfo", "petInfo", true},
    {"Talent", "talent", false},
    {"Rarity", "rarity", false},
    {"Spare11", nullptr, false},
    {"HPUp", "hpUp", false},
    {"AttackUp", "attackUp", false},
    {"Spare14", nullptr, false},
    {"KillScore", "killScore", false},
    {"ClearBonus", "clearBonus", false},
};

// Returns false in every case, so a caller can report and leave with a single return statement.
bool fail(const std::string& why) {
    std::fprintf(stderr, "zorbdb: %s\n", why.c_str());
    return false;
}

// Checks types for the whole row first, so the asInt calls further down work on members known to
// be integers. `ids` carries the IDs accepted so far from one call to the next, and `index` counts
// from 0 but is reported from 1.
bool checkCreature(const Json::Value& c, int index, std::set<int>& ids) {
    const std::string where = "creature #" + std::to_string(index + 1);
    if (!c.isObject()) return fail(where + " is not an object");
    for (const auto& col : kColumns) {
        if (!col.jsonKey) continue;
        // Reading an absent key from a const value gives a null value, which is neither string nor
        // integer, so missing members fail the same test as mistyped ones.
        const Json::Value& v = c[col.jsonKey];
        if (col.text ? !v.isString() : !v.isInt())
            return fail(where + ": '" + col.jsonKey + "' missing or of the wrong type");
    }
    int id = c["id"].asInt();
    // The range test runs first, so only valid IDs enter the set; insert reports false in `second`
    // when the ID is already there.
    if (id < 1 || id > kCreatures || !ids.insert(id).second)
        return fail(where + ": id " + std::to_string(id) + " out of 1..39 or repeated");
    if (c["rarity"].asInt() < 1 || c["rarity"].asInt() > 3)
        return fail(where + ": rarity must be 1..3");
    if (c["interval"].asInt() < 1) return fail(where + ": interval must be at least 1 s");
    // Base hit points must be at least 1, while either growth value may be 0.
    if (c["baseHP"].asInt() < 1 || c["hpUp"].asInt() < 0 || c["attackUp"].asInt() < 0)
        return fail(where + ": hit points and growth must be positive");
    // Starter pets (1..10) never enter the monster line; every other row does.
    if ((id <= 10) != (c["skip"].asInt() != 0)) return fail(where + ": only ids 1..10 are skipped");
    return true;
}

// Parses and validates the whole source before creating a database, so a bad row ends the build
// with the target untouched. After that `ok` carries the first failure past the remaining steps to
// one shared clean-up.
bool build(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return fail("cannot read " + source);
    std::stringstream text;
    text << in.rdbuf();
    Json::CharReaderBuilder rb;
    // Makes text after the end of the JSON document an error instead of ignoring it.
    rb["failIfExtra"] = true;
    Json::Value root;
    std::string errors;
    if (!engine::parseJson(text.str(), root, &errors, rb)) return fail(source + ": " + errors);
    const Json::Value& list = root["creatures"];
    if (!list.isArray() || list.size() != kCreatures) return fail("expected 39 creatures");
    std::set<int> ids;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
        if (!checkCreature(list[i], static_cast<int>(i), ids)) return false;

    const std::string temp = target + ".part";
    // SQLite opens an existing file rather than emptying it, so a leftover from an interrupted run
    // would already hold PrtTable and make the create statement fail.
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return fail("cannot create " + temp);
    }
    std::string create = "create table PrtTable(";
    std::string insert = "insert into PrtTable values (";
    // Builds both statements in step, giving "Skip int, ID int, Name text" and so on beside one
    // placeholder per column, 17 in all.
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        create += std::string(i ? ", " : "") + kColumns[i].sqlName +
                  (kColumns[i].text ? " text" : " int");
        insert += i ? ",?" : "?";
    }
    create += ")";
    insert += ")";
    // One transaction spans the table and its rows. The table must exist before the insert is
    // prepared, since preparing looks it up.
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    // Rows in ID order, whatever order the source lists them in.
    for (int id = 1; ok && id <= kCreatures; ++id) {
        // The pointer is always set by the scan: 39 entries with distinct IDs within 1..39 must
        // include each ID. Loosening checkCreature or the size test would break this.
        const Json::Value* c = nullptr;
        for (const auto& x : list)
            if (x["id"].asInt() == id) c = &x;
        // A statement that has been stepped must be reset before it takes new values. Every column
        // is bound again below, so nothing carries over from the previous row.
        sqlite3_reset(stmt);
        for (size_t i = 0; i < std::size(kColumns); ++i) {
            // SQLite numbers its parameters from 1, the array from 0.
            int at = static_cast<int>(i) + 1;
            if (!kColumns[i].jsonKey)
                sqlite3_bind_int(stmt, at, 0);
            else if (kColumns[i].text)
                sqlite3_bind_text(stmt, at, (*c)[kColumns[i].jsonKey].asCString(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(stmt, at, (*c)[kColumns[i].jsonKey].asInt());
        }
        // An insert returns no rows, so success is SQLITE_DONE and not SQLITE_ROW; other results
        // end the loop through `ok`.
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Comes before the close, because sqlite3_close refuses a connection with live statements. A
    // null statement, left by an earlier failure, is accepted.
    sqlite3_finalize(stmt);
    ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it has to be read before the close. Without a
    // commit, closing rolls the open transaction back.
    if (!ok) fail(std::string("writing failed: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // Reached only after a successful commit and close, so the file that takes the target's name
    // is complete.
    if (std::rename(temp.c_str(), target.c_str()) != 0)
        return fail("cannot move " + temp + " into place");
    return true;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for a failed build and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorbdb <creatures.json> <Zorb.db>\n");
        return 2;
    }
    return build(argv[1], argv[2]) ? 0 : 1;
}
