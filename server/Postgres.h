// The store's database on a PostgreSQL server (libpq), for several server processes over one
// database.
#pragma once

#include <libpq-fe.h>

#include <map>
#include <memory>
#include <string>

#include "Database.h"

namespace zs {

class PgStatement;

class PgConnection final : public Connection {
  public:
    /// Connects with a libpq URI or key=value string; nullptr with `error` set when it cannot.
    static std::unique_ptr<PgConnection> open(const std::string& conninfo, std::string* error);
    ~PgConnection() override;

    Statement prepare(const char* sql) override;
    bool exec(const char* sql) override;
    bool begin(Unit unit) override;
    bool usable() const override;
    bool postgres() const override { return true; }

    /// Records a failed result (or a lost link when `result` is null).
    void noteResultFailure(const PGresult* result, const char* what);
    PGconn* raw() { return conn_; }

  private:
    explicit PgConnection(PGconn* conn);
    PGconn* conn_;
    int named_ = 0;
    std::map<const char*, std::unique_ptr<PgStatement>> cache_;
};

/// `sql` with SQLite's ?N parameters as $N and the few functions PostgreSQL names otherwise.
std::string postgresDialect(const char* sql, int* parameters);

}  // namespace zs
