// A thin layer over one SQLite connection: prepared statements cached per connection, every
// value bound, never spliced into the text of a statement.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zs {

class SqliteConnection;

/// One use of a cached prepared statement; resets it when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3_stmt* stmt, SqliteConnection& owner);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, const std::string& value);
    Statement& bindNull(int index);
    /// Steps once: true while a row is there. A failure is recorded on the connection.
    bool step();
    /// Steps to the end (statements without rows).
    bool run();

    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

  private:
    sqlite3_stmt* stmt_;
    SqliteConnection& owner_;
};

class SqliteConnection {
  public:
    /// Opens (and creates) `path`; nullptr with `error` set when it cannot.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, std::string* error);
    ~SqliteConnection();

    /// The cached statement for `sql`.
    Statement prepare(const char* sql);
    /// Runs statements with no values (schema, pragmas, transaction control).
    bool exec(const char* sql);

    /// True once any statement of the current unit of work has failed.
    bool failed() const { return failed_; }
    void clearFailure() { failed_ = false; }
    void noteFailure(const char* what);
    const std::string& lastError() const { return lastError_; }
    int64_t lastInsertId() const;
    int changes() const;

  private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::map<const char*, sqlite3_stmt*> cache_;
    bool failed_ = false;
    std::string lastError_;
};

}  // namespace zs
