// The store's database on one SQLite file: the embedded default, for a single machine.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "Database.h"

namespace zs {

class SqliteStatement;

class SqliteConnection final : public Connection {
  public:
    /// Opens (and creates) `path`; nullptr with `error` set when it cannot.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, std::string* error);
    ~SqliteConnection() override;

    Statement prepare(const char* sql) override;
    bool exec(const char* sql) override;
    bool begin(bool write) override;
    bool postgres() const override { return false; }

    /// Records the failure of the last call on this connection.
    void noteSqliteFailure(int rc, const char* what);

  private:
    explicit SqliteConnection(sqlite3* db);
    sqlite3* db_;
    std::map<const char*, std::unique_ptr<SqliteStatement>> cache_;
};

}  // namespace zs
