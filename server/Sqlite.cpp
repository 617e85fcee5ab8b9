/*
 * Runs the store's SQL on one SQLite handle, with prepared statements cached per connection. A
 * writing unit first takes the mutex shared between connections, if there is one, and then
 * SQLite's own write lock. The mutex stays held until exec finds that no transaction is open any
 * more, so units have to be ended through exec.
 */
#include "Sqlite.h"

namespace zs {

class SqliteStatement final : public StatementImpl {
  public:
    SqliteStatement(sqlite3_stmt* stmt, SqliteConnection& owner) : stmt_(stmt), owner_(owner) {}
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    void bind(int index, int64_t value) override { sqlite3_bind_int64(stmt_, index, value); }
    void bind(int index, const std::string& value) override {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` may go away before step().
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    void bindNull(int index) override { sqlite3_bind_null(stmt_, index); }
    bool step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // An error returns false just as the end of the rows does; the difference is only in the
        // failure noted on the owner.
        if (rc != SQLITE_DONE) owner_.noteSqliteFailure(rc, sqlite3_sql(stmt_));
        return false;
    }
    int64_t integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const override {
        // The text is fetched before its length, because sqlite3_column_text may convert the value
        // and the length must be that of the converted form. NULL gives an empty string.
        const auto* p = sqlite3_column_text(stmt_, column);
        if (!p) return {};
        return std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    bool isNull(int column) const override {
        return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
    }
    void reset() override {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps the bound values, so they are cleared separately and a parameter not
        // bound again is NULL.
        sqlite3_clear_bindings(stmt_);
    }

  private:
    sqlite3_stmt* stmt_;
    SqliteConnection& owner_;
};

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path,
                                                         std::string* error,
                                                         std::shared_ptr<std::mutex> writers) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the handle and is copied before the close, which a failed open
        // still needs.
        if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Writers queue behind each other instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    auto c = std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
    c->writers_ = std::move(writers);
    return c;
}

SqliteConnection::SqliteConnection(sqlite3* db) : db_(db) {}

SqliteConnection::~SqliteConnection() {
    releaseWriters();
    // Statements must be finalized before the handle closes; sqlite3_close refuses while one is
    // left.
    cache_.clear();
    sqlite3_close(db_);
}

// The cache is keyed by the pointer, not the text, so the SQL must stay unchanged at its address
// while the connection lives.
Statement SqliteConnection::prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            noteSqliteFailure(rc, sql);
            return Statement(nullptr, *this);
        }
        it = cache_.emplace(sql, std::make_unique<SqliteStatement>(stmt, *this)).first;
    }
    return Statement(it->second.get(), *this);
}

bool SqliteConnection::exec(const char* sql) {
    char* msg = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok) {
        // Never worth running again: the busy timeout has already waited for other writers.
        noteFailure(msg ? msg : sqlite3_errmsg(db_), false);
        sqlite3_free(msg);
    }
    // The unit is over (committed, rolled back, or never begun).
    if (sqlite3_get_autocommit(db_)) releaseWriters();
    return ok;
}

bool SqliteConnection::begin(Unit unit) {
    const bool write = unit != Unit::Snapshot;
    // The mutex is taken before BEGIN. If BEGIN fails, exec still finds autocommit on and releases
    // it. A writing unit must not start while this connection holds the mutex, since std::mutex
    // cannot be locked twice by one thread.
    if (write && writers_) writing_ = std::unique_lock<std::mutex>(*writers_);
    // IMMEDIATE takes the write lock up front, so two writers never both read a value and
    // then fight over who may write it: every writing unit is serializable here.
    return exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

void SqliteConnection::releaseWriters() {
    if (writing_.owns_lock()) writing_.unlock();
}

// sqlite3_errmsg describes the latest call on the handle, so this must run before another one is
// made.
void SqliteConnection::noteSqliteFailure(int, const char* what) {
    noteFailure(std::string(sqlite3_errmsg(db_)) + " in: " + (what ? what : "?"), false);
}

}  // namespace zs
