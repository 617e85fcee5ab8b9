// The one wrapper over SQLite: the save "MyZorb.db" and the creature table "Zorb.db", both in
// the writable directory. Callers open a file around each use and close it afterwards; opens
// nest, so a store made while a loader still reads shares the loader's connection instead of
// closing it under its feet.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

/// A whole-table query: the column names first, then the rows, every cell as text
/// (a NULL cell reads as empty text).
struct TableResult {
    int rows = 0;
    int columns = 0;
    std::vector<std::string> cells;

    /// Name of column `col`.
    const std::string& name(int col) const;
    /// Text of data row `row` (0 = first data row), column `col`; empty outside the table.
    const std::string& cell(int row, int col) const;
    /// Position of the column called `name`, -1 when absent.
    int columnIndex(const std::string& name) const;
    /// Decimal value of a cell (text that is not a number reads as 0; clamped to int).
    int intAt(int row, int col) const;
    /// 64-bit decimal value of a cell.
    int64_t int64At(int row, int col) const;
};

/// Decimal text to integer: leading blanks, an optional sign, digits; anything else ends the
/// number, no digits read as 0. Out-of-range values clamp.
int64_t parseDecimal64(const std::string& text);
int parseDecimal(const std::string& text);

class SQLEngine {
  public:
    using Value = std::variant<int64_t, std::string>;

    /// The process-wide wrapper (created on first use).
    static SQLEngine* sharedSQL();

    /// Current connection (null while nothing is open).
    sqlite3* db = nullptr;
    /// Error text of the last failing call.
    std::string errorText;

    /// Opens (creating when absent) writable-directory + name. A file that is not a database
    /// is moved aside as name.corrupt-<n> and a fresh one is created in its place.
    bool OpenSQLWithFileName(const std::string& name);
    /// Opens the read-only game data `name`, first copying it from the packaged resources
    /// into the writable directory when the copy is missing or differs from the package.
    bool OpenSQLINLocal(const std::string& name);
    /// Ends one open; the connection closes when its last user closes it.
    bool CloseSQL();
    /// True when the open database has a table of that name.
    bool IsTableExistedWithTableName(const std::string& table);
    /// Runs one statement of our own text (no outside values).
    bool CreateTableWithContent(const std::string& sql);
    /// Runs one insert; outside values go in `binds` (one per '?').
    bool InsertTableDataWithContent(const std::string& sql, const std::vector<Value>& binds = {});
    /// Runs one update; outside values go in `binds` (one per '?').
    bool UpdateTableDataWithContent(const std::string& sql, const std::vector<Value>& binds = {});
    /// "select * from <table>" (with "where ID=<id>" when `byId`); nullopt on failure or an
    /// unknown table name.
    std::optional<TableResult> GetPlayerTableInfoNumber(const std::string& table, int id,
                                                        bool byId);
    /// Any select of our own text with bound values; nullopt on failure.
    std::optional<TableResult> query(const std::string& sql, const std::vector<Value>& binds = {});

    /// Rows the last insert or update changed (0 after a failing one).
    int lastChanges() const { return lastChanges_; }
    /// Runs SQLite's quick check of the open file; empty when it passes, else what it found.
    std::string quickCheck();
    /// Closes the open connection to `name` (every use of it), moves the file and its side files
    /// aside as name.corrupt-<n> untouched, and logs `reason`. False when it could not be moved.
    bool moveAside(const std::string& name, const std::string& reason);
    /// Writes the packaged copy of the game data `name` over the writable one (not open).
    bool restoreLocalCopy(const std::string& name);

    /// Starts a transaction on the open connection, so a set-up either lands whole or not at all.
    bool beginTransaction();
    /// Commits the running transaction (rolled back when the commit fails).
    bool commitTransaction();
    /// Drops the running transaction.
    void rollbackTransaction();

    /// Whether a connection is open.
    bool isOpen() const { return !stack_.empty(); }
    /// Full path of the file behind `db`, empty when closed.
    std::string openPath() const;
    /// Number of opens not yet closed, over every connection.
    int openCount() const;
    /// Closes every connection (end of a run, or a test starting afresh); a save is left as
    /// one file, its write-ahead log folded back.
    void closeAll();

    ~SQLEngine();

    /// Writable-directory path of a database file.
    static std::string pathFor(const std::string& name);
    /// Tables the game knows.
    static bool isKnownTable(const std::string& table);
    /// Columns the game may name in a statement of `table`.
    static bool isKnownColumn(const std::string& table, const std::string& column);

  private:
    struct Connection {
        std::string path;
        sqlite3* handle = nullptr;
        int uses = 0;
    };

    bool openFile(const std::string& path, bool readOnly, bool moveAsideJunk);
    static bool useWriteAheadLog(sqlite3* handle, const std::string& path);
    void keepOpen(const std::string& path);
    void dropKeeperIfReplaced(const std::string& path);
    void closeKeepers(bool foldLog);
    bool runStatement(const std::string& sql, const std::vector<Value>& binds, const char* okLine,
                      const char* failFormat);
    bool refreshLocalCopy(const std::string& name, const std::string& path);
    void noteError(int code);
    bool moveAsidePath(const std::string& path, const std::string& reason);
    void dropKeeperUnfolded(const std::string& path);

    // One extra connection per save, held from its first open to the end of the run, so that
    // closing the last user does not fold the write-ahead log back (two syncs) every time.
    struct Keeper {
        std::string path;
        sqlite3* handle = nullptr;
        bool watched = false;  // `seen` was taken when the last user closed
        struct stat seen {};
    };

    std::vector<Connection> stack_;
    std::vector<Keeper> keepers_;
    std::set<std::string> checkedCopies_;
    int lastChanges_ = 0;
};
