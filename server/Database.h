// The one small interface the store talks to a database through, with SQLite and PostgreSQL
// behind it: prepared statements cached per connection, every value bound, never spliced into
// the text of a statement. Statements are written once, with SQLite's numbered parameters
// (?1, ?2...); the PostgreSQL connection renumbers them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zs {

class Connection;

/// How a unit of work stands beside the units of every other server process.
enum class Unit {
    Snapshot,      // reads only, all as of one moment
    Serializable,  // writes as if the units ran one after the other; a loser is run again
    // Writes with every statement reading the latest committed rows: the unit locks the row or
    // writes conditionally wherever a rule depends on what it read. Nothing it merely reads
    // makes it lose a race.
    Locking,
};

/// What a connection does to run one statement; Statement is its handle.
class StatementImpl {
  public:
    virtual ~StatementImpl() = default;
    virtual void bind(int index, int64_t value) = 0;
    virtual void bind(int index, const std::string& value) = 0;
    virtual void bindNull(int index) = 0;
    virtual bool step() = 0;
    virtual int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    /// Forgets the rows and the bound values, ready for the next use.
    virtual void reset() = 0;
};

/// One use of a cached prepared statement; resets it when it goes out of scope.
class Statement {
  public:
    Statement(StatementImpl* impl, Connection& owner) : impl_(impl), owner_(owner) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        if (impl_) impl_->reset();
    }

    Statement& bind(int index, int64_t value) {
        if (impl_) impl_->bind(index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& value) {
        if (impl_) impl_->bind(index, value);
        return *this;
    }
    Statement& bindNull(int index) {
        if (impl_) impl_->bindNull(index);
        return *this;
    }
    /// Steps once: true while a row is there. A failure is recorded on the connection.
    bool step() { return impl_ && impl_->step(); }
    /// Steps to the end (statements without rows).
    bool run();

    int64_t integer(int column) const { return impl_->integer(column); }
    std::string text(int column) const { return impl_->text(column); }
    bool isNull(int column) const { return impl_->isNull(column); }

  private:
    StatementImpl* impl_;
    Connection& owner_;
};

class Connection {
  public:
    virtual ~Connection() = default;

    /// The cached statement for `sql`.
    virtual Statement prepare(const char* sql) = 0;
    /// Runs statements with no values (schema, transaction control).
    virtual bool exec(const char* sql) = 0;
    /// Opens a unit of work.
    virtual bool begin(Unit unit) = 0;
    /// False once the link to the database is gone: the pool drops the connection.
    virtual bool usable() const { return true; }
    virtual bool postgres() const = 0;

    /// True once any statement of the current unit of work has failed.
    bool failed() const { return failed_; }
    /// The failure came of another writer at the same time: the unit may simply run again.
    bool retryable() const { return retryable_; }
    void clearFailure() {
        failed_ = false;
        retryable_ = false;
    }
    void noteFailure(std::string what, bool retryable) {
        // The first failure is the cause; PostgreSQL refuses every later statement of the unit.
        if (!failed_) lastError_ = std::move(what);
        failed_ = true;
        retryable_ = retryable_ || retryable;
    }
    /// What the first failure of the unit said.
    const std::string& lastError() const { return lastError_; }

  private:
    bool failed_ = false;
    bool retryable_ = false;
    std::string lastError_;
};

inline bool Statement::run() {
    while (step()) {
    }
    return !owner_.failed();
}

/// Where the store lives, from --db: "FILE" or "sqlite:FILE", or a PostgreSQL URI.
struct StoreLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string target;  // the file, or the whole URI as libpq takes it
};

/// Nothing when `location` is no usable store (empty file name, unknown scheme).
std::optional<StoreLocation> parseStoreLocation(const std::string& location);
/// The location for messages and logs: a PostgreSQL password is never shown.
std::string describeStoreLocation(const std::string& location);

}  // namespace zs
