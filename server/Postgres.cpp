/*
 * Runs SQL written with SQLite's ?N parameters over one libpq connection. A prepare call
 * translates the text, has the server prepare it under a generated name and caches the statement
 * object, so later calls with the same pointer skip both steps. Bound values wait in the statement
 * as text until the first step sends them and fetches the whole result; further steps only move a
 * row index through it. Failures go to noteFailure together with a flag that tells whether the
 * unit may run again.
 */
#include "Postgres.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace zs {

namespace {

// Serialization failures, deadlocks, and a unique key another transaction inserted since
// this one looked: each means the unit ran beside another writer and may run again.
bool retryableState(const char* state) {
    // A lost link leaves no SQLSTATE, so it does not count as retryable.
    if (!state) return false;
    return std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 ||
           std::strcmp(state, "23505") == 0;
}

void replaceAll(std::string& s, const char* from, const char* to) {
    const std::size_t n = std::strlen(from), m = std::strlen(to);
    // The search resumes m characters after the match, behind the inserted text, so a replacement
    // is not scanned again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + m))
        s.replace(at, n, to);
}

}  // namespace

// Only the question mark is swapped; the digits behind it are copied by the next rounds of the
// loop. "a = ?1 OR b = ?1 OR c = ?3" becomes "a = $1 OR b = $1 OR c = $3" and sets `parameters` to
// 3: the highest number, not the count of marks, since PgStatement needs a slot for each number up
// to it.
std::string postgresDialect(const char* sql, int* parameters) {
    std::string out;
    int highest = 0;
    for (const char* p = sql; *p; ++p) {
        if (*p == '?' && std::isdigit(static_cast<unsigned char>(p[1]))) {
            out += '$';
            const int n = std::atoi(p + 1);
            if (n > highest) highest = n;
            continue;
        }
        out += *p;
    }
    replaceAll(out, "group_concat(", "string_agg(");
    replaceAll(out, "instr(", "strpos(");
    if (parameters) *parameters = highest;
    return out;
}

class PgStatement final : public StatementImpl {
  public:
    PgStatement(std::string name, int parameters, const char* sql, PgConnection& owner)
        : name_(std::move(name)),
          sql_(sql),
          values_(static_cast<std::size_t>(parameters)),
          owner_(owner) {}
    ~PgStatement() override { PQclear(result_); }

    void bind(int index, int64_t value) override { set(index, std::to_string(value)); }
    void bind(int index, const std::string& value) override { set(index, value); }
    void bindNull(int index) override {
        if (index >= 1 && index <= static_cast<int>(values_.size())) values_[index - 1].reset();
    }
    bool step() override {
        // A held result marks the query as already run, so values bound after the first step do
        // not reach the server. A new run needs reset() first.
        if (!result_) {
            std::vector<const char*> params;
            // An empty slot becomes a null pointer, which libpq sends as SQL NULL. The other
            // pointers borrow from values_, which must stay unchanged until the call returns.
            for (const std::optional<std::string>& v : values_)
                params.push_back(v ? v->c_str() : nullptr);
            result_ = PQexecPrepared(owner_.raw(), name_.c_str(), static_cast<int>(params.size()),
                                     params.data(), nullptr, nullptr, 0);
            const ExecStatusType st = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
            if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
                // A failed query looks like one without rows: step() returns false either way, and
                // only the failure noted on the connection tells them apart.
                owner_.noteResultFailure(result_, sql_);
                rows_ = 0;
            } else {
                rows_ = PQntuples(result_);
            }
            row_ = -1;
        }
        // With two rows row_ goes -1, 0, 1 and then parks at 2, where inRow() is false and further
        // calls keep returning false.
        if (row_ + 1 >= rows_) {
            row_ = rows_;
            return false;
        }
        ++row_;
        return true;
    }
    int64_t integer(int column) const override {
        if (!inRow()) return 0;
        const char* v = PQgetvalue(result_, row_, column);
        // Comparisons come back as booleans where SQLite gives 0 or 1.
        if (v[0] == 't' && v[1] == 0) return 1;
        if (v[0] == 'f' && v[1] == 0) return 0;
        // SQL NULL arrives as an empty string and so reads as 0; isNull() tells the two apart.
        return std::strtoll(v, nullptr, 10);
    }
    std::string text(int column) const override {
        if (!inRow()) return {};
        return std::string(PQgetvalue(result_, row_, column),
                           static_cast<std::size_t>(PQgetlength(result_, row_, column)));
    }
    bool isNull(int column) const override {
        return !inRow() || PQgetisnull(result_, row_, column) != 0;
    }
    // Drops the bound values too, so a parameter not bound again is sent as NULL.
    void reset() override {
        PQclear(result_);
        result_ = nullptr;
        rows_ = row_ = 0;
        for (std::optional<std::string>& v : values_) v.reset();
    }

  private:
    // Parameter numbers start at 1, slots at 0; a number outside the slots is ignored.
    void set(int index, std::string value) {
        if (index >= 1 && index <= static_cast<int>(values_.size()))
            values_[index - 1] = std::move(value);
    }
    bool inRow() const { return result_ && row_ >= 0 && row_ < rows_; }

    std::string name_;
    const char* sql_;
    std::vector<std::optional<std::string>> values_;
    PgConnection& owner_;
    PGresult* result_ = nullptr;
    int rows_ = 0, row_ = 0;
};

std::unique_ptr<PgConnection> PgConnection::open(const std::string& conninfo, std::string* error) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error) *error = conn ? PQerrorMessage(conn) : "out of memory";
        // libpq ends its messages with a newline; the caller adds its own.
        while (error && !error->empty() && error->back() == '\n') error->pop_back();
        // A failed connection object must still be finished. Its message was copied first because
        // the text belongs to it.
        PQfinish(conn);
        return nullptr;
    }
    PQsetClientEncoding(conn, "UTF8");
    // A ROLLBACK after a failed COMMIT warns that nothing is open; that is no news either.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    auto c = std::unique_ptr<PgConnection>(new PgConnection(conn));
    // The notices of CREATE ... IF NOT EXISTS are no news to anybody.
    if (!c->exec("SET client_min_messages = warning")) {
        // The message is copied out before `c` goes out of scope and closes the link.
        if (error) *error = c->lastError();
        return nullptr;
    }
    return c;
}

PgConnection::PgConnection(PGconn* conn) : conn_(conn) {}

PgConnection::~PgConnection() {
    cache_.clear();
    PQfinish(conn_);
}

// The cache compares addresses, not text, and the statement keeps the pointer for its error
// messages. The SQL must therefore be a literal or something else that stays in place, unchanged,
// as long as the connection.
Statement PgConnection::prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        int parameters = 0;
        const std::string text = postgresDialect(sql, &parameters);
        // The counter also moves on when preparing fails, so a name is not used twice on this
        // connection. A failed statement is not cached, and the next call tries again.
        std::string name = "s" + std::to_string(++named_);
        PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
        const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        // Must come before PQclear, since the SQLSTATE and message are read from the result.
        if (!ok) noteResultFailure(r, sql);
        PQclear(r);
        if (!ok) return Statement(nullptr, *this);
        it = cache_
                 .emplace(sql,
                          std::make_unique<PgStatement>(std::move(name), parameters, sql, *this))
                 .first;
    }
    return Statement(it->second.get(), *this);
}

bool PgConnection::exec(const char* sql) {
    PGresult* r = PQexec(conn_, sql);
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok) noteResultFailure(r, sql);
    PQclear(r);
    return ok;
}

bool PgConnection::begin(Unit unit) {
    switch (unit) {
        case Unit::Snapshot:
            // All reads of the unit see the same state of the database, and PostgreSQL refuses
            // writes to its tables.
            return exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        case Unit::Serializable:
            // PostgreSQL aborts one of two units that would otherwise both act on what the
            // other changed (two gifts both seeing nine of ten sent); that one runs again.
            return exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
        case Unit::Locking:
            // Each statement sees what was committed before it began, so a value read earlier in
            // the unit may have changed unless its row was locked.
            return exec("BEGIN ISOLATION LEVEL READ COMMITTED");
    }
    return false;
}

// Reports the state libpq last noticed and sends nothing, so a dropped link shows only after a
// call has failed on it.
bool PgConnection::usable() const { return PQstatus(conn_) == CONNECTION_OK; }

void PgConnection::noteResultFailure(const PGresult* result, const char* what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    noteFailure(message + " in: " + (what ? what : "?"), retryableState(state));
}

}  // namespace zs
