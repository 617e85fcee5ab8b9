// The store's database on one SQLite file: the embedded default, for a single machine.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Database.h"

namespace zs {

class SqliteStatement;

class SqliteConnection final : public Connection {
  public:
    /// Opens (and creates) `path`; nullptr with `error` set when it cannot. The connections
    /// sharing `writers` take it for their writing units.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, std::string* error,
                                                  std::shared_ptr<std::mutex> writers = nullptr);
    ~SqliteConnection() override;

    Statement prepare(const char* sql) override;
    bool exec(const char* sql) override;
    bool begin(Unit unit) override;
    bool postgres() const override { return false; }

    /// Records the failure of the last call on this connection.
    void noteSqliteFailure(int rc, const char* what);

  private:
    explicit SqliteConnection(sqlite3* db);
    void releaseWriters();
    sqlite3* db_;
    // Writers of one process queue on this mutex in order; left to SQLite's busy handler,
    // which sleeps and polls, a writer waited up to a second under load.
    std::shared_ptr<std::mutex> writers_;
    std::unique_lock<std::mutex> writing_;
    std::map<const char*, std::unique_ptr<SqliteStatement>> cache_;
};

}  // namespace zs
