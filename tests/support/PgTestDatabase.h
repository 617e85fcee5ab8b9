// A fresh PostgreSQL database per test, in the throwaway cluster that CTest starts with
// scripts/pg-cluster.sh (ZORB_TEST_PGDIR names it); dropped again at scope end.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class PgTestDatabase {
  public:
    PgTestDatabase() {
        const char* dir = std::getenv("ZORB_TEST_PGDIR");
        if (!dir || !*dir) {
            why_ =
                "ZORB_TEST_PGDIR is not set: run through ctest, or start a cluster with "
                "scripts/pg-cluster.sh start DIR and set it to DIR";
            return;
        }
        dir_ = dir;
        if (std::filesystem::exists(dir_ + "/missing")) {
            std::ifstream in(dir_ + "/missing");
            std::getline(in, why_);
            return;
        }
        static std::atomic<int> counter{0};
        name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        if (!command("DROP DATABASE IF EXISTS " + name_) || !command("CREATE DATABASE " + name_)) {
            name_.clear();
            return;
        }
        uri_ = uriOf(name_);
    }
    ~PgTestDatabase() {
        if (!name_.empty()) command("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    /// The --db value; empty when there is no database, and then why() says why.
    const std::string& uri() const { return uri_; }
    const std::string& why() const { return why_; }

  private:
    std::string uriOf(const std::string& db) const {
        return "postgresql:///" + db + "?host=" + dir_ + "/run&user=zorb";
    }
    bool command(const std::string& sql) {
        PGconn* c = PQconnectdb(uriOf("postgres").c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(c, sql.c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!ok) why_ = PQresultErrorMessage(r);
            PQclear(r);
        } else {
            why_ = "no PostgreSQL test cluster in " + dir_ + ": " + PQerrorMessage(c);
        }
        PQfinish(c);
        return ok;
    }

    std::string dir_, name_, uri_, why_;
};
