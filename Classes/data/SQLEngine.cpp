#include "data/SQLEngine.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

const std::string kEmpty;

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Columns a statement may name. Anything else (a typo, a value that came from outside) is
// refused before it reaches SQLite, so no caller can turn a column slot into SQL.
const std::vector<std::string>& myDateColumns() {
    static const std::vector<std::string> c = {
        "GameGold", "Diamond",  "GameBigNumber", "Props0",          "Props1",     "Props2",
        "Props3",   "Props4",   "Props5",        "Props6",          "Props7",     "Life",
        "LV",       "EXP",      "tujian",        "round",           "Bullet",     "Prt0ID",
        "Prt1ID",   "Prt2ID",   "TaskID",        "TaskIDMaxNumber", "TaskNumber", "TaskIDEnemy",
        "Time",     "tiliTime", "Day",           "Teaching"};
    return c;
}

const std::vector<std::string>& myQDDateColumns() {
    static const std::vector<std::string> c = [] {
        std::vector<std::string> v = {"TimeDate"};
        for (int i = 0; i <= 20; ++i) v.push_back("day" + std::to_string(i));
        v.push_back("isQD");
        return v;
    }();
    return c;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    for (const auto& x : list)
        if (x == s) return true;
    return false;
}

bool bindAll(sqlite3_stmt* stmt, const std::vector<SQLEngine::Value>& binds) {
    int index = 1;
    for (const auto& v : binds) {
        int rc;
        if (const auto* i = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, index, *i);
        else {
            const auto& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(stmt, index, s.c_str(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return false;
        ++index;
    }
    return true;
}

}  // namespace

int64_t parseDecimal64(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Accumulated as a negative number so INT64_MIN itself is reachable without overflow.
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        if (value < (INT64_MIN + digit) / 10) return negative ? INT64_MIN : INT64_MAX;
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == INT64_MIN ? INT64_MAX : -value;
}

int parseDecimal(const std::string& text) {
    int64_t v = parseDecimal64(text);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

const std::string& TableResult::name(int col) const {
    if (col < 0 || col >= columns || static_cast<size_t>(col) >= cells.size()) return kEmpty;
    return cells[static_cast<size_t>(col)];
}

const std::string& TableResult::cell(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= columns) return kEmpty;
    size_t at =
        static_cast<size_t>(columns) * static_cast<size_t>(row + 1) + static_cast<size_t>(col);
    return at < cells.size() ? cells[at] : kEmpty;
}

int TableResult::columnIndex(const std::string& n) const {
    for (int c = 0; c < columns; ++c)
        if (name(c) == n) return c;
    return -1;
}

int TableResult::intAt(int row, int col) const { return parseDecimal(cell(row, col)); }

int64_t TableResult::int64At(int row, int col) const { return parseDecimal64(cell(row, col)); }

SQLEngine* SQLEngine::sharedSQL() {
    static SQLEngine engine;
    return &engine;
}

std::string SQLEngine::pathFor(const std::string& name) {
    engine::Files* files = engine::services().files;
    std::string dir = files ? files->writableDir() : std::string(".");
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + name;
}

bool SQLEngine::isKnownTable(const std::string& table) {
    return table == "MyDate" || table == "MyQDDate" || table == "MyPrtDate" ||
           table == "MyVision" || table == "PrtTable";
}

bool SQLEngine::isKnownColumn(const std::string& table, const std::string& column) {
    if (table == "MyDate") return contains(myDateColumns(), column);
    if (table == "MyQDDate") return contains(myQDDateColumns(), column);
    if (table == "MyPrtDate") return column == "PrtID" || column == "lv" || column == "isShow";
    if (table == "MyVision") return column == "Gamevision";
    return false;
}

std::string SQLEngine::openPath() const {
    return stack_.empty() ? std::string() : stack_.back().path;
}

int SQLEngine::openCount() const {
    int n = 0;
    for (const auto& c : stack_) n += c.uses;
    return n;
}

void SQLEngine::noteError(int code) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    errorText = msg ? msg : "";
}

bool SQLEngine::useWriteAheadLog(sqlite3* handle, const std::string& path) {
    // Every profile change is its own small commit. With the rollback journal and full syncs
    // each one waited for the disk several times; appended to a write-ahead log with
    // synchronous=NORMAL a commit writes without syncing and survives the game being killed,
    // and a power cut can only lose the last commits, never corrupt the file. The log is synced
    // and folded back into the file when the last connection closes (see keepOpen), so a closed
    // save is one plain database again.
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(handle, "pragma journal_mode=wal", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        mode = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(stmt);
    if (mode != "wal") {
        // Still a working save, only a slower one (a file system without shared memory, say).
        engine::log("open sql: %s keeps journal mode '%s' (%s)", path.c_str(), mode.c_str(),
                    sqlite3_errmsg(handle));
        return false;
    }
    if (sqlite3_exec(handle, "pragma synchronous=normal", nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::log("open sql: %s keeps full syncs (%s)", path.c_str(), sqlite3_errmsg(handle));
    return true;
}

void SQLEngine::keepOpen(const std::string& path) {
    for (const auto& k : keepers_)
        if (k.path == path) return;
    // The log is folded back when the last connection to the file closes; every store opens
    // and closes its own, so without a connection that outlives them each store would pay
    // that checkpoint. A reader that has read once holds the file's shared lock until it closes.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        engine::log("open sql: no keeper for %s (%s); each close folds the log back", path.c_str(),
                    handle ? sqlite3_errmsg(handle) : "out of memory");
        sqlite3_close(handle);
        return;
    }
    keepers_.push_back({path, handle});
}

void SQLEngine::dropKeeperIfReplaced(const std::string& path) {
    for (const auto& c : stack_)
        if (c.path == path) return;  // still in use: nobody else writes the save meanwhile
    for (auto it = keepers_.begin(); it != keepers_.end(); ++it) {
        if (it->path != path) continue;
        struct stat now;
        const struct stat& seen = it->seen;
        if (!it->watched || (::stat(path.c_str(), &now) == 0 && now.st_dev == seen.st_dev &&
                             now.st_ino == seen.st_ino && now.st_size == seen.st_size &&
                             now.st_mtim.tv_sec == seen.st_mtim.tv_sec &&
                             now.st_mtim.tv_nsec == seen.st_mtim.tv_nsec))
            return;
        // Removed, replaced or rewritten since our last close: the log beside it belongs to
        // content that is gone and must not be played into whatever is there now.
        engine::log("open sql: %s changed while the game held it; its write-ahead log is dropped",
                    path.c_str());
        sqlite3_db_config(it->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(it->handle);
        keepers_.erase(it);
        for (const char* suffix : {"-wal", "-shm"}) std::remove((path + suffix).c_str());
        return;
    }
}

void SQLEngine::closeKeepers(bool foldLog) {
    for (auto& k : keepers_) {
        if (!foldLog) sqlite3_db_config(k.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(k.handle);
    }
    keepers_.clear();
}

bool SQLEngine::openFile(const std::string& path, bool readOnly, bool moveAsideJunk) {
    engine::log("Path:%s", path.c_str());
    // The same file asked for again while it is the current one: share the connection. The
    // one who opened it first still holds it when this use closes.
    if (!stack_.empty() && stack_.back().path == path) {
        ++stack_.back().uses;
        db = stack_.back().handle;
        engine::log("open sql success");
        return true;
    }

    if (!readOnly) dropKeeperIfReplaced(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* handle = nullptr;
        int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            errorText = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
            engine::log("open sql failed,error:%d,cause:%s", rc, errorText.c_str());
            sqlite3_close(handle);
            return false;
        }
        // SQLite opens any file lazily; only a first read tells whether it is a database. Until
        // it has, closing must not fold a log beside it into the file (or delete it as empty):
        // a broken save is moved aside with its side files as they are.
        if (moveAsideJunk) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        const bool junk =
            (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) && moveAsideJunk && attempt == 0;
        if (moveAsideJunk && !junk)
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (junk) {
            sqlite3_close(handle);
            if (!moveAsidePath(path, "not a database (" + std::to_string(rc) + ")")) {
                engine::log("open sql failed,error:%d,cause:%s", rc, errorText.c_str());
                return false;
            }
            continue;
        }
        if (rc != SQLITE_OK) {
            // Kept open: the caller's own statements fail and are logged as usual.
            engine::log("open sql: %s reads badly (%d: %s)", path.c_str(), rc,
                        sqlite3_errmsg(handle));
        } else if (!readOnly && useWriteAheadLog(handle, path)) {
            keepOpen(path);
        }
        stack_.push_back({path, handle, 1});
        db = handle;
        engine::log("open sql success");
        return true;
    }
    return false;
}

void SQLEngine::dropKeeperUnfolded(const std::string& path) {
    // Its log goes along with the file, untouched, rather than being folded into a broken one.
    for (auto it = keepers_.begin(); it != keepers_.end(); ++it) {
        if (it->path != path) continue;
        sqlite3_db_config(it->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(it->handle);
        keepers_.erase(it);
        return;
    }
}

bool SQLEngine::moveAsidePath(const std::string& path, const std::string& reason) {
    dropKeeperUnfolded(path);
    int n = 1;
    while (fileExists(path + ".corrupt-" + std::to_string(n))) ++n;
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        errorText = std::strerror(errno);
        engine::log("存档损坏 (%s): %s cannot be moved aside (%s)", reason.c_str(), path.c_str(),
                    errorText.c_str());
        return false;
    }
    engine::log("存档损坏 (%s): %s moved aside to %s; starting a new save", reason.c_str(),
                path.c_str(), aside.c_str());
    // A journal left beside the broken file must not be played back into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fileExists(path + suffix))
            std::rename((path + suffix).c_str(), (aside + suffix).c_str());
    return true;
}

bool SQLEngine::moveAside(const std::string& name, const std::string& reason) {
    const std::string path = pathFor(name);
    for (auto it = stack_.begin(); it != stack_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        sqlite3_db_config(it->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(it->handle);
        it = stack_.erase(it);
    }
    db = stack_.empty() ? nullptr : stack_.back().handle;
    return moveAsidePath(path, reason);
}

std::string SQLEngine::quickCheck() {
    auto r = query("pragma quick_check");
    if (!r) return "quick check failed: " + errorText;
    if (r->rows == 1 && r->cell(0, 0) == "ok") return {};
    std::string found;
    for (int i = 0; i < r->rows && i < 3; ++i) found += (i ? "; " : "") + r->cell(i, 0);
    return found.empty() ? std::string("quick check found nothing to read") : found;
}

bool SQLEngine::restoreLocalCopy(const std::string& name) {
    const std::string path = pathFor(name);
    checkedCopies_.erase(path);
    // A copy that reads as the package does is not rewritten by the refresh; this one is known
    // to be bad, so it goes first.
    engine::Files* files = engine::services().files;
    if (!files || !files->readResource(name)) {
        engine::log("packaged %s not found; nothing to restore from", name.c_str());
        return false;
    }
    std::remove(path.c_str());
    return refreshLocalCopy(name, path);
}

bool SQLEngine::OpenSQLWithFileName(const std::string& name) {
    return openFile(pathFor(name), false, true);
}

bool SQLEngine::refreshLocalCopy(const std::string& name, const std::string& path) {
    bool present = fileExists(path);
    engine::log(present ? "已经存在--%s" : "不存在--%s", path.c_str());
    // Checked once per run: the packaged file only changes with a new build of the game.
    if (checkedCopies_.count(path)) return present;

    engine::Files* files = engine::services().files;
    auto packaged = files ? files->readResource(name) : std::nullopt;
    if (!packaged) {
        engine::log("packaged %s not found%s", name.c_str(),
                    present ? "; using the existing copy" : "");
        return present;
    }
    const std::string bytes(packaged->begin(), packaged->end());
    // Game data, never the player's: a copy that differs from the package (an older game
    // version, a copy cut short) is simply replaced. Being checked against the package on every
    // launch, it need not wait for the disk (two syncs off a fresh launch).
    if (!present || engine::Files::readFile(path) != bytes) {
        if (!engine::Files::writeFileAtomic(path, bytes, engine::Files::Durability::Replaceable)) {
            engine::log("copy of %s to %s failed", name.c_str(), path.c_str());
            return fileExists(path);
        }
    }
    checkedCopies_.insert(path);
    return true;
}

bool SQLEngine::OpenSQLINLocal(const std::string& name) {
    const std::string path = pathFor(name);
    if (!(!stack_.empty() && stack_.back().path == path) && !refreshLocalCopy(name, path)) {
        errorText = "missing " + name;
        engine::log("open sql failed,error:%d,cause:%s", SQLITE_CANTOPEN, errorText.c_str());
        return false;
    }
    return openFile(path, true, false);
}

bool SQLEngine::CloseSQL() {
    if (stack_.empty()) {
        engine::log("CloseSQL: nothing open");
        return false;
    }
    Connection& top = stack_.back();
    if (--top.uses == 0) {
        const std::string path = top.path;
        sqlite3_close(top.handle);
        stack_.pop_back();
        engine::log("删除");
        bool stillUsed = false;
        for (const auto& c : stack_) stillUsed = stillUsed || c.path == path;
        // What the file looks like as we leave it; any other change before our next open was
        // not ours.
        for (auto& k : keepers_)
            if (k.path == path && !stillUsed) k.watched = ::stat(path.c_str(), &k.seen) == 0;
    }
    db = stack_.empty() ? nullptr : stack_.back().handle;
    return true;
}

void SQLEngine::closeAll() {
    while (!stack_.empty()) {
        sqlite3_close(stack_.back().handle);
        stack_.pop_back();
    }
    db = nullptr;
    closeKeepers(true);
}

SQLEngine::~SQLEngine() { closeAll(); }

bool SQLEngine::beginTransaction() {
    return runStatement("begin", {}, "begin", "begin failed,error:%d,cause:%s");
}

bool SQLEngine::commitTransaction() {
    if (runStatement("commit", {}, "commit", "commit failed,error:%d,cause:%s")) return true;
    rollbackTransaction();
    return false;
}

void SQLEngine::rollbackTransaction() {
    runStatement("rollback", {}, "rollback", "rollback failed,error:%d,cause:%s");
}

bool SQLEngine::IsTableExistedWithTableName(const std::string& table) {
    auto r = query("select count(*) from sqlite_master where type='table' and name=?", {table});
    bool exists = r && r->intAt(0, 0) > 0;
    engine::log(exists ? "table is existed" : "table not exist");
    return exists;
}

bool SQLEngine::runStatement(const std::string& sql, const std::vector<Value>& binds,
                             const char* okLine, const char* failFormat) {
    if (!db) {
        errorText = "no database open";
        engine::log(failFormat, SQLITE_MISUSE, errorText.c_str());
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc == SQLITE_OK && !bindAll(stmt, binds)) rc = SQLITE_RANGE;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) noteError(rc);
    lastChanges_ = rc == SQLITE_OK ? sqlite3_changes(db) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        engine::log(failFormat, rc, errorText.c_str());
        return false;
    }
    engine::log("%s", okLine);
    return true;
}

bool SQLEngine::CreateTableWithContent(const std::string& sql) {
    return runStatement(sql, {}, "create table success", "create table failed,error:%d,cause:%s");
}

bool SQLEngine::InsertTableDataWithContent(const std::string& sql,
                                           const std::vector<Value>& binds) {
    return runStatement(sql, binds, "insert success  ", "insert failed，error :%d ，cause:%s ");
}

bool SQLEngine::UpdateTableDataWithContent(const std::string& sql,
                                           const std::vector<Value>& binds) {
    return runStatement(sql, binds, "update success", "update failed,error :%d,cause:%s");
}

std::optional<TableResult> SQLEngine::query(const std::string& sql,
                                            const std::vector<Value>& binds) {
    if (!db) {
        errorText = "no database open";
        return std::nullopt;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc == SQLITE_OK && !bindAll(stmt, binds)) rc = SQLITE_RANGE;
    TableResult out;
    if (rc == SQLITE_OK) {
        out.columns = sqlite3_column_count(stmt);
        for (int c = 0; c < out.columns; ++c) {
            const char* n = sqlite3_column_name(stmt, c);
            out.cells.emplace_back(n ? n : "");
        }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < out.columns; ++c) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                out.cells.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            ++out.rows;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) noteError(rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return std::nullopt;
    return out;
}

std::optional<TableResult> SQLEngine::GetPlayerTableInfoNumber(const std::string& table, int id,
                                                               bool byId) {
    if (!isKnownTable(table)) {
        engine::log("查表失败, error :%d,cause:%s", SQLITE_MISUSE,
                    ("unknown table " + table).c_str());
        return std::nullopt;
    }
    auto r = byId ? query("select * from " + table + " where ID=?", {static_cast<int64_t>(id)})
                  : query("select * from " + table);
    if (!r) {
        engine::log("查表失败, error :%d,cause:%s", SQLITE_ERROR, errorText.c_str());
        return std::nullopt;
    }
    engine::log("查表成功！ ");
    return r;
}
