/*
 * Keeps accounts, game records, friendships, gifts, messages, posts and codes in one SQLite
 * database and applies the game's rules to them. An operation borrows a pooled connection through
 * a Lease, wraps its writes in a Transaction and leaves the SQL shared between operations to the
 * helpers above. Power, gold and exp earned between sessions pile up in the games table until init
 * hands them to the player and zeroes them. An early return needs no cleanup: the Transaction
 * rolls back first, then the Lease returns the connection. The pool is the state that threads
 * share, guarded by its mutex; SQLite's write lock orders the writers.
 */
#include "GameStore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "Sqlite.h"

namespace zs {

namespace {

// The script runs at each open, so its statements must leave an existing database as it is: tables
// are created only if absent, and settings that already have a value keep it. A column added here
// therefore does not reach a table that already exists. A friendship takes two rows, one per
// direction, while a gifts row belongs to one direction only. gift_days holds one row per game and
// giver, overwritten when a new day starts.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY,
  username TEXT UNIQUE,
  headimg INTEGER NOT NULL DEFAULT 4,
  sex TEXT NOT NULL DEFAULT 'f',
  passwd_hash TEXT,
  invite TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS devices (
  device TEXT PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES accounts(uid)
);
CREATE TABLE IF NOT EXISTS games (
  id INTEGER PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  game TEXT NOT NULL,
  best INTEGER NOT NULL DEFAULT 0,
  power INTEGER NOT NULL DEFAULT 0,
  gold INTEGER NOT NULL DEFAULT 0,
  exp INTEGER NOT NULL DEFAULT 0,
  newbag INTEGER NOT NULL DEFAULT 1,
  pinglun INTEGER NOT NULL DEFAULT 0,
  user_level INTEGER NOT NULL DEFAULT 0,
  game_level INTEGER NOT NULL DEFAULT 0,
  json TEXT NOT NULL DEFAULT '',
  UNIQUE (uid, game)
);
CREATE INDEX IF NOT EXISTS games_by_best ON games (game, best DESC);
CREATE TABLE IF NOT EXISTS friends (
  uid INTEGER NOT NULL,
  fuid INTEGER NOT NULL,
  since INTEGER NOT NULL,
  seen INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (uid, fuid)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS gifts (
  game TEXT NOT NULL,
  giver INTEGER NOT NULL,
  receiver INTEGER NOT NULL,
  state INTEGER NOT NULL DEFAULT 1,
  ask_time INTEGER NOT NULL DEFAULT 0,
  fused_time INTEGER NOT NULL DEFAULT -1,
  PRIMARY KEY (game, giver, receiver)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS gift_days (
  game TEXT NOT NULL,
  giver INTEGER NOT NULL,
  day INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (game, giver)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY,
  uid INTEGER NOT NULL,
  kind TEXT NOT NULL,
  from_uid INTEGER NOT NULL,
  time INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS messages_by_uid ON messages (uid, read);
CREATE TABLE IF NOT EXISTS posts (
  id INTEGER PRIMARY KEY,
  uid INTEGER NOT NULL,
  text TEXT NOT NULL,
  time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS redeem_codes (
  code TEXT PRIMARY KEY,
  diamonds INTEGER NOT NULL,
  uses_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS redeemed (
  code TEXT NOT NULL,
  uid INTEGER NOT NULL,
  PRIMARY KEY (code, uid)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS notices (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  body TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
INSERT OR IGNORE INTO settings (key, value) VALUES
  ('switch', '1'), ('gsw.pinglun', '0'), ('gsw.limei', '0'), ('gsw.addfriend', '1'),
  ('games', 'g01');
)SQL";

/// A unit of work on one connection: BEGIN on entry, ROLLBACK unless committed.
class Transaction {
  public:
    // BEGIN IMMEDIATE takes the write lock before the first read, so what a writer checks (a free
    // name, a daily count, the uses left) still holds when it writes. Plain BEGIN gives readers
    // one consistent snapshot across several queries. Old failures are cleared first, so that
    // commit judges this unit of work alone.
    Transaction(SqliteConnection& c, bool write) : c_(c) {
        c_.clearFailure();
        open_ = c_.exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    // Ends a unit that returned early. Read transactions end here too, where a rollback has
    // nothing to undo.
    ~Transaction() {
        if (open_) c_.exec("ROLLBACK");
    }
    // Callers ignore the result of each run() and rely on this check of the connection's failure
    // mark instead. On refusal open_ stays true, so the destructor still rolls back.
    bool commit() {
        if (!open_ || c_.failed()) return false;
        open_ = false;
        // A COMMIT that fails, for instance on a busy database, can leave the transaction open.
        // open_ is already false and the destructor will do nothing, so the rollback has to happen
        // here, or the connection would go back to the pool in mid-transaction.
        if (!c_.exec("COMMIT")) {
            c_.exec("ROLLBACK");
            return false;
        }
        return true;
    }

  private:
    SqliteConnection& c_;
    // True from a successful BEGIN until COMMIT is attempted; it tells the destructor whether
    // there is anything to roll back.
    bool open_ = false;
};

// The padding matters: a draw of 42 must become "0042", because addFriend takes exactly the last
// four characters of a number as the code. Codes may repeat between accounts, since the uid in
// front of them tells the accounts apart.
std::string newInviteCode() {
    char code[8];
    std::snprintf(code, sizeof code, "%04u", static_cast<unsigned>(randombytes_uniform(10000)));
    return code;
}

// Reads six columns in a row from `first`: uid, username, headimg, sex, whether a password is set,
// invite. A SELECT that feeds it must keep this order and turn a missing username into an empty
// string. takeMessages passes 3 because its own three columns come first.
Account readAccount(const Statement& s, int first) {
    Account a;
    a.uid = s.integer(first);
    a.username = s.text(first + 1);
    a.headimg = static_cast<int>(s.integer(first + 2));
    a.sex = s.text(first + 3);
    a.hasPassword = s.integer(first + 4) != 0;
    a.invite = s.text(first + 5);
    return a;
}

// The password hash itself stays in the database; the account carries only whether there is one.
std::optional<Account> loadAccount(SqliteConnection& c, int64_t uid) {
    Statement s = c.prepare(
        "SELECT uid, COALESCE(username, ''), headimg, sex, passwd_hash IS NOT NULL, invite "
        "FROM accounts WHERE uid = ?1");
    s.bind(1, uid);
    if (!s.step()) return std::nullopt;
    return readAccount(s, 0);
}

// A device belongs to one account at a time, but several devices may point to the same account
// after moveDevice.
std::optional<int64_t> deviceUid(SqliteConnection& c, const std::string& device) {
    Statement s = c.prepare("SELECT uid FROM devices WHERE device = ?1");
    s.bind(1, device);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

// UNIQUE (uid, game) allows at most one match. The two level columns are stored by syncScore but
// not loaded here.
std::optional<GameRecord> loadRecord(SqliteConnection& c, int64_t uid, const std::string& game) {
    Statement s = c.prepare(
        "SELECT id, uid, game, best, power, gold, exp, newbag, pinglun, json FROM games "
        "WHERE uid = ?1 AND game = ?2");
    s.bind(1, uid).bind(2, game);
    if (!s.step()) return std::nullopt;
    GameRecord r;
    r.id = s.integer(0);
    r.uid = s.integer(1);
    r.game = s.text(2);
    r.best = s.integer(3);
    r.power = s.integer(4);
    r.gold = s.integer(5);
    r.exp = s.integer(6);
    r.newbag = static_cast<int>(s.integer(7));
    r.pinglun = static_cast<int>(s.integer(8));
    r.json = s.text(9);
    return r;
}

// Resolves the id to its player and game and then goes through loadRecord, so the column list and
// its order live in one place. Both callers hold a write transaction, so the row cannot change
// between the two queries.
std::optional<GameRecord> loadRecordById(SqliteConnection& c, int64_t id) {
    Statement s = c.prepare("SELECT uid, game FROM games WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    const int64_t uid = s.integer(0);
    const std::string game = s.text(1);
    return loadRecord(c, uid, game);
}

// Name and password stay NULL until saveProfile; the UNIQUE username column accepts many NULLs, so
// unnamed accounts do not collide.
int64_t createAccount(SqliteConnection& c, int64_t nowMs) {
    c.prepare("INSERT INTO accounts (invite, created) VALUES (?1, ?2)")
        .bind(1, newInviteCode())
        .bind(2, nowMs)
        .run();
    // The new uid must be read on this same connection before another insert replaces it.
    return c.lastInsertId();
}

// Relies on UNIQUE (uid, game): for a player who already has the game the insert is ignored, and
// the best score and pending grants survive.
void ensureRecord(SqliteConnection& c, int64_t uid, const std::string& game) {
    c.prepare("INSERT OR IGNORE INTO games (uid, game) VALUES (?1, ?2)")
        .bind(1, uid)
        .bind(2, game)
        .run();
}

// Looks at one direction only, which is enough because addFriend writes both rows in one
// transaction.
bool areFriends(SqliteConnection& c, int64_t uid, int64_t fuid) {
    Statement s = c.prepare("SELECT 1 FROM friends WHERE uid = ?1 AND fuid = ?2");
    s.bind(1, uid).bind(2, fuid);
    return s.step();
}

// Must run inside the caller's transaction, so the message appears only together with the change
// it reports. The trim finds the newest id that is one too many: with a cap of 3 and ids 1 to 5
// for this player, OFFSET 3 lands on id 2, and 1 and 2 are deleted. At or below the cap the
// subquery yields NULL, the comparison is never true and nothing is deleted.
void addMessage(SqliteConnection& c, int64_t to, const char* kind, int64_t from, int64_t nowMs) {
    c.prepare("INSERT INTO messages (uid, kind, from_uid, time) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, to)
        .bind(2, std::string(kind))
        .bind(3, from)
        .bind(4, nowMs)
        .run();
    // A player keeps the newest messages only, however many friends keep inviting.
    c.prepare(
         "DELETE FROM messages WHERE uid = ?1 AND id <= (SELECT id FROM messages WHERE uid = ?1 "
         "ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .bind(1, to)
        .bind(2, static_cast<int64_t>(kMaxMessages))
        .run();
}

// Whole days by integer division: 86399999 gives day 0 and 86400000 gives day 1. The gift limit
// thus resets at a day boundary, not 24 hours after the first gift.
int64_t dayOf(int64_t ms) { return ms / 86400000; }

/// The gift state of the pair as the giver sees it now.
struct PairState {
    // 1: the giver may give. 2: given, and the giver may now ask. 0: asked, and the wait is
    // running. A pair without a row starts at 1, as does the table's default.
    int status = 1;
    // Milliseconds already waited since the ask, not those remaining; it stays 0 unless status is
    // 0.
    int64_t tlTime = 0;
    // Time of the last fusion with this friend, or -1 if there was none.
    int64_t fusedTime = -1;
};

// The end of the wait is worked out on reading and never written back: a stored 0 simply reads as
// 1 once kAskWaitMs has passed. Code that needs the current state must therefore come through here
// and not use the raw column.
PairState pairState(int state, int64_t askTime, int64_t fusedTime, int64_t nowMs) {
    PairState p;
    p.status = state;
    p.fusedTime = fusedTime;
    if (state == 0) {
        // A clock that stepped back would give a negative wait, so it counts as 0. An ask at 1000
        // read at 4000 has waited 3000.
        const int64_t waited = std::max<int64_t>(0, nowMs - askTime);
        if (waited >= kAskWaitMs)
            p.status = 1;
        else
            p.tlTime = waited;
    }
    return p;
}

// The pair has a direction: what A may give B is a different row from what B may give A.
PairState loadPair(SqliteConnection& c, const std::string& game, int64_t giver, int64_t receiver,
                   int64_t nowMs) {
    Statement s = c.prepare(
        "SELECT state, ask_time, fused_time FROM gifts WHERE game = ?1 AND giver = ?2 AND "
        "receiver = ?3");
    s.bind(1, game).bind(2, giver).bind(3, receiver);
    if (!s.step()) return {};
    return pairState(static_cast<int>(s.integer(0)), s.integer(1), s.integer(2), nowMs);
}

// The update names only state and ask_time, so a fused_time recorded by syncScore for the same
// pair survives. On a first insert fused_time takes its default of -1.
void storePairState(SqliteConnection& c, const std::string& game, int64_t giver, int64_t receiver,
                    int state, int64_t askTime) {
    c.prepare(
         "INSERT INTO gifts (game, giver, receiver, state, ask_time) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT (game, giver, receiver) DO UPDATE SET state = ?4, ask_time = ?5")
        .bind(1, game)
        .bind(2, giver)
        .bind(3, receiver)
        .bind(4, static_cast<int64_t>(state))
        .bind(5, askTime)
        .run();
}

// One query gathers the friends with their score and gift state, which avoids a round of lookups
// per friend. The LEFT JOINs keep friends who have no record in this game, with best 0, or no
// gifts row. Because this runs several queries when withSelf is set, callers wrap it in a
// transaction.
std::vector<FriendEntry> loadFriends(SqliteConnection& c, int64_t uid, const std::string& game,
                                     int64_t nowMs, bool withSelf) {
    std::vector<FriendEntry> list;
    Statement s = c.prepare(
        "SELECT a.uid, COALESCE(a.username, ''), a.headimg, a.sex, a.passwd_hash IS NOT NULL, "
        "a.invite, COALESCE(g.best, 0), p.state, p.ask_time, p.fused_time, "
        "(SELECT group_concat(game, '|') FROM games WHERE uid = a.uid) "
        "FROM friends f JOIN accounts a ON a.uid = f.fuid "
        "LEFT JOIN games g ON g.uid = a.uid AND g.game = ?2 "
        "LEFT JOIN gifts p ON p.game = ?2 AND p.giver = ?1 AND p.receiver = a.uid "
        "WHERE f.uid = ?1 ORDER BY COALESCE(g.best, 0) DESC, a.uid");
    s.bind(1, uid).bind(2, game);
    const int64_t today = dayOf(nowMs);
    // A starting capacity, not a limit on the list.
    list.reserve(64);
    while (s.step()) {
        FriendEntry e;
        e.account = readAccount(s, 0);
        e.best = s.integer(6);
        // A NULL state means that the pair has no gifts row, and the entry keeps its default gift
        // fields.
        if (!s.isNull(7)) {
            const PairState p =
                pairState(static_cast<int>(s.integer(7)), s.integer(8), s.integer(9), nowMs);
            e.tlStatus = p.status;
            e.tlTime = p.tlTime;
            // Only a fusion from today is reported. The test for a negative value has to come
            // first: -1 divided by the day length truncates to 0 and would pass for day 0.
            e.htTime = (p.fusedTime >= 0 && dayOf(p.fusedTime) == today) ? p.fusedTime : -1;
        }
        e.usergame = s.text(10);
        list.push_back(std::move(e));
    }
    if (withSelf) {
        if (std::optional<Account> self = loadAccount(c, uid)) {
            FriendEntry e;
            e.account = *self;
            if (std::optional<GameRecord> r = loadRecord(c, uid, game)) e.best = r->best;
            Statement g = c.prepare("SELECT group_concat(game, '|') FROM games WHERE uid = ?1");
            g.bind(1, uid);
            if (g.step()) e.usergame = g.text(0);
            // The friends come sorted from the query; the player joins them in place.
            const auto at = std::lower_bound(list.begin(), list.end(), e,
                                             [](const FriendEntry& a, const FriendEntry& b) {
                                                 // This order must match the query's ORDER BY, or
                                                 // lower_bound searches a list that is not sorted by
                                                 // its own rule. A player with uid 7 and best 50 goes
                                                 // after a friend with uid 3 and best 50, and before
                                                 // one with best 20.
                                                 if (a.best != b.best) return a.best > b.best;
                                                 return a.account.uid < b.account.uid;
                                             });
            list.insert(at, std::move(e));
        }
    }
    return list;
}

std::map<std::string, std::string> loadSettings(SqliteConnection& c) {
    std::map<std::string, std::string> out;
    Statement s = c.prepare("SELECT key, value FROM settings");
    while (s.step()) out[s.text(0)] = s.text(1);
    return out;
}

// `sql` must take the uid as its only parameter and return the count in its first column. A query
// that yields no row counts as 0.
int64_t countOf(SqliteConnection& c, const char* sql, int64_t uid) {
    Statement s = c.prepare(sql);
    s.bind(1, uid);
    return s.step() ? s.integer(0) : 0;
}

}  // namespace

// Holds a connection for one operation and gives it back on scope exit. Declare it before any
// Transaction or Statement: destruction runs in reverse, so those finish while the connection is
// still held. Test it before use, since it is empty when no connection could be opened.
class GameStore::Lease {
  public:
    explicit Lease(GameStore& store) : store_(store), c_(store.acquire()) {}
    ~Lease() {
        // release dereferences its argument, so an empty lease must not reach it.
        if (c_) store_.release(std::move(c_));
    }
    explicit operator bool() const { return c_ != nullptr; }
    SqliteConnection& operator*() { return *c_; }
    SqliteConnection* operator->() { return c_.get(); }

  private:
    GameStore& store_;
    std::unique_ptr<SqliteConnection> c_;
};

GameStore::GameStore(std::string path) : path_(std::move(path)) {}

// Returns a store only once the schema is in place, so the operations can count on the tables. On
// failure the result is null and `error`, if given, holds the reason.
std::unique_ptr<GameStore> GameStore::open(const std::string& path, std::string* error) {
    // SQLite's memory statistics take one process-wide lock on every allocation; with many
    // workers that lock was the server's bottleneck. Refused (harmlessly) once SQLite runs.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    std::unique_ptr<GameStore> store(new GameStore(path));
    std::unique_ptr<SqliteConnection> c = SqliteConnection::open(path, error);
    if (!c) return nullptr;
    // WAL lets readers run beside the one writer; FULL syncs each commit, so a write that
    // was answered survives even a crash of the machine.
    if (!c->exec("PRAGMA journal_mode = WAL") || !c->exec("PRAGMA synchronous = FULL") ||
        !c->exec(kSchema)) {
        if (error) *error = c->lastError();
        return nullptr;
    }
    // The connection that set up the schema becomes the first one in the pool.
    store->release(std::move(c));
    return store;
}

// No Lease may be alive at this point, because it would return its connection to a destroyed
// store.
GameStore::~GameStore() {
    std::lock_guard<std::mutex> lock(poolMutex_);
    // The last connection to close checkpoints the log back into the main file.
    pool_.clear();
}

// The pool has no upper limit: a caller never waits for a connection to come free but opens
// another, so the pool grows to the largest number of leases held at once. Null means that opening
// or configuring failed.
std::unique_ptr<SqliteConnection> GameStore::acquire() {
    {
        // The lock covers only the pool itself; it is dropped before the slower work of opening a
        // file, so other threads can keep borrowing and returning.
        std::lock_guard<std::mutex> lock(poolMutex_);
        if (!pool_.empty()) {
            std::unique_ptr<SqliteConnection> c = std::move(pool_.back());
            pool_.pop_back();
            return c;
        }
    }
    // WAL mode is stored in the database file, but the synchronous level belongs to the connection
    // and has to be set again on a new one.
    std::unique_ptr<SqliteConnection> c = SqliteConnection::open(path_, nullptr);
    if (c && (!c->exec("PRAGMA synchronous = FULL") || !c->exec("PRAGMA foreign_keys = ON")))
        return nullptr;
    return c;
}

// The failure mark is cleared for the next borrower, as the operations that run without a
// Transaction do not clear it themselves.
void GameStore::release(std::unique_ptr<SqliteConnection> c) {
    c->clearFailure();
    std::lock_guard<std::mutex> lock(poolMutex_);
    pool_.push_back(std::move(c));
}

std::optional<InitResult> GameStore::init(const std::string& device, const std::string& game,
                                          int64_t nowMs) {
    Lease c(*this);
    if (!c) return std::nullopt;
    // Most inits change nothing: read first, and take the write lock only for a new device,
    // a new game record or grants to hand over.
    {
        // This block has to close before the write transaction starts: SQLite refuses a BEGIN
        // inside an open transaction on the same connection.
        Transaction t(*c, false);
        if (std::optional<int64_t> uid = deviceUid(*c, device)) {
            std::optional<GameRecord> r = loadRecord(*c, *uid, game);
            std::optional<Account> a = loadAccount(*c, *uid);
            // A record with any grant pending needs the write path, because handing it over means
            // zeroing the row.
            if (r && a && r->power == 0 && r->gold == 0 && r->exp == 0) {
                InitResult out;
                out.user = *a;
                out.ug = *r;
                out.fsort = loadFriends(*c, *uid, game, nowMs, true);
                out.applyNum =
                    countOf(*c, "SELECT count(*) FROM friends WHERE uid = ?1 AND seen = 0", *uid);
                out.msgNum =
                    countOf(*c, "SELECT count(*) FROM messages WHERE uid = ?1 AND read = 0", *uid);
                // If a read failed, the result may be incomplete, so it is dropped and the write
                // path tries again.
                if (!c->failed()) return out;
            }
        }
    }
    Transaction t(*c, true);
    // Looked up again under the write lock, since another request for the same device may have
    // created the account after the read above. Trusting the first answer could create a second
    // one.
    std::optional<int64_t> uid = deviceUid(*c, device);
    if (!uid) {
        uid = createAccount(*c, nowMs);
        c->prepare("INSERT INTO devices (device, uid) VALUES (?1, ?2)")
            .bind(1, device)
            .bind(2, *uid)
            .run();
    }
    ensureRecord(*c, *uid, game);
    InitResult out;
    std::optional<Account> a = loadAccount(*c, *uid);
    std::optional<GameRecord> r = loadRecord(*c, *uid, game);
    if (!a || !r) return std::nullopt;
    out.user = *a;
    // Copied before the reset below, so the reply carries the grants while the table drops them:
    // with power 3 stored, this init reports 3 and the next one 0, unless more has arrived.
    out.ug = *r;
    if (r->power != 0 || r->gold != 0 || r->exp != 0)
        c->prepare("UPDATE games SET power = 0, gold = 0, exp = 0 WHERE id = ?1")
            .bind(1, r->id)
            .run();
    out.fsort = loadFriends(*c, *uid, game, nowMs, true);
    out.applyNum = countOf(*c, "SELECT count(*) FROM friends WHERE uid = ?1 AND seen = 0", *uid);
    out.msgNum = countOf(*c, "SELECT count(*) FROM messages WHERE uid = ?1 AND read = 0", *uid);
    out.settings = loadSettings(*c);
    // Without a commit nothing is reported, and the grants remain in the table for the next init.
    if (!t.commit()) return std::nullopt;
    return out;
}

// The fields of `sync` are optional and applied independently, in one transaction. Returns the uid
// that owns the record, or nothing if the id is unknown or the write fails.
std::optional<int64_t> GameStore::syncScore(const ScoreSync& sync, int64_t nowMs) {
    Lease c(*this);
    if (!c) return std::nullopt;
    Transaction t(*c, true);
    std::optional<GameRecord> r = loadRecordById(*c, sync.ugid);
    if (!r) return std::nullopt;
    // max keeps the record from falling: with a best of 500, a score of 300 changes nothing. The
    // levels below are overwritten with whatever is sent.
    if (sync.score)
        c->prepare("UPDATE games SET best = max(best, ?2) WHERE id = ?1")
            .bind(1, r->id)
            .bind(2, *sync.score)
            .run();
    if (sync.userLevel)
        c->prepare("UPDATE games SET user_level = ?2 WHERE id = ?1")
            .bind(1, r->id)
            .bind(2, *sync.userLevel)
            .run();
    if (sync.gameLevel)
        c->prepare("UPDATE games SET game_level = ?2 WHERE id = ?1")
            .bind(1, r->id)
            .bind(2, *sync.gameLevel)
            .run();
    // Only a friend can have been fused in; anyone else's uid is left alone.
    if (sync.fid && *sync.fid != r->uid && areFriends(*c, r->uid, *sync.fid)) {
        // The exp goes to the friend's record, where it waits for that player's next init. If the
        // friend has no record in this game the update touches no row, yet the fusion time and the
        // message are still written.
        if (sync.exp && *sync.exp > 0)
            c->prepare("UPDATE games SET exp = exp + ?3 WHERE uid = ?1 AND game = ?2")
                .bind(1, *sync.fid)
                .bind(2, r->game)
                .bind(3, *sync.exp)
                .run();
        // Only fused_time changes on an existing row, so the give and ask cycle kept by
        // storePairState is not disturbed.
        c->prepare(
             "INSERT INTO gifts (game, giver, receiver, fused_time) VALUES (?1, ?2, ?3, ?4) "
             "ON CONFLICT (game, giver, receiver) DO UPDATE SET fused_time = ?4")
            .bind(1, r->game)
            .bind(2, r->uid)
            .bind(3, *sync.fid)
            .bind(4, nowMs)
            .run();
        addMessage(*c, *sync.fid, "fused", r->uid, nowMs);
    }
    if (!t.commit()) return std::nullopt;
    return r->uid;
}

// Sets newbag from its default 1 to 2; repeating the call has no further effect.
bool GameStore::confirmGift(int64_t ugid) {
    Lease c(*this);
    if (!c) return false;
    Transaction t(*c, true);
    if (!loadRecordById(*c, ugid)) return false;
    c->prepare("UPDATE games SET newbag = 2 WHERE id = ?1").bind(1, ugid).run();
    return t.commit();
}

// NoAccount also stands for a storage failure, so callers cannot tell the two apart. Expects a
// finished hash, which is stored as passed.
ProfileResult GameStore::saveProfile(int64_t uid, const std::string& name, int head,
                                     const std::string& passwordHash, const std::string& sex) {
    Lease c(*this);
    if (!c) return ProfileResult::NoAccount;
    Transaction t(*c, true);
    if (!loadAccount(*c, uid)) return ProfileResult::NoAccount;
    // The player's own row is left out, so saving a profile under an unchanged name is not
    // refused.
    Statement taken = c->prepare("SELECT 1 FROM accounts WHERE username = ?1 AND uid <> ?2");
    taken.bind(1, name).bind(2, uid);
    if (taken.step()) return ProfileResult::NameTaken;
    c->prepare(
         "UPDATE accounts SET username = ?2, headimg = ?3, passwd_hash = ?4, sex = ?5 WHERE uid = "
         "?1")
        .bind(1, uid)
        .bind(2, name)
        .bind(3, static_cast<int64_t>(head))
        .bind(4, passwordHash)
        .bind(5, sex)
        .run();
    return t.commit() ? ProfileResult::Ok : ProfileResult::NoAccount;
}

// Only fetches the hash; checking the password is left to the caller. An unknown name and an
// account with no password give the same empty result.
std::optional<std::pair<int64_t, std::string>> GameStore::loginHash(const std::string& name) {
    Lease c(*this);
    if (!c) return std::nullopt;
    Statement s = c->prepare(
        "SELECT uid, passwd_hash FROM accounts WHERE username = ?1 AND passwd_hash IS NOT NULL");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    return std::make_pair(s.integer(0), s.text(1));
}

// Does no password check of its own, so the caller must have established the right to `uid`. The
// account the device pointed to before keeps its data and loses only this link.
bool GameStore::moveDevice(const std::string& device, int64_t uid, const std::string& game,
                           int64_t nowMs) {
    Lease c(*this);
    if (!c) return false;
    Transaction t(*c, true);
    if (!loadAccount(*c, uid)) return false;
    c->prepare(
         "INSERT INTO devices (device, uid) VALUES (?1, ?2) ON CONFLICT (device) DO UPDATE SET uid "
         "= ?2")
        .bind(1, device)
        .bind(2, uid)
        .run();
    // Gives the account a record for this game in case it has only played others.
    ensureRecord(*c, uid, game);
    return t.commit();
}

// First step of a pair's cycle: giving moves it from 1 to 2, askPower from 2 to 0, and the wait
// brings it back to 1. The order of the checks decides which refusal a player sees when several
// apply. Limit, grant, state and message are committed together, so a failure leaves none of them
// behind.
FriendOpResult GameStore::givePower(int64_t uid, const std::string& game, int64_t fuid,
                                    int64_t nowMs) {
    Lease c(*this);
    if (!c) return FriendOpResult::NoAccount;
    Transaction t(*c, true);
    if (!loadRecord(*c, uid, game)) return FriendOpResult::NoAccount;
    if (uid == fuid || !areFriends(*c, uid, fuid)) return FriendOpResult::NotFriends;
    if (!loadRecord(*c, fuid, game)) return FriendOpResult::NotPlaying;
    if (loadPair(*c, game, uid, fuid, nowMs).status != 1) return FriendOpResult::WrongState;
    const int64_t today = dayOf(nowMs);
    Statement d = c->prepare("SELECT day, count FROM gift_days WHERE game = ?1 AND giver = ?2");
    d.bind(1, game).bind(2, uid);
    int64_t count = 0;
    // A row from an earlier day counts as 0. With day 100 and count 5 stored, the first gift on
    // day 101 overwrites the row with day 101 and count 1.
    if (d.step() && d.integer(0) == today) count = d.integer(1);
    if (count >= kGiftsPerDay) return FriendOpResult::DailyLimit;
    c->prepare(
         "INSERT INTO gift_days (game, giver, day, count) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT (game, giver) DO UPDATE SET day = ?3, count = ?4")
        .bind(1, game)
        .bind(2, uid)
        .bind(3, today)
        .bind(4, count + 1)
        .run();
    c->prepare("UPDATE games SET power = power + 1 WHERE uid = ?1 AND game = ?2")
        .bind(1, fuid)
        .bind(2, game)
        .run();
    storePairState(*c, game, uid, fuid, 2, 0);
    addMessage(*c, fuid, "power", uid, nowMs);
    return t.commit() ? FriendOpResult::Ok : FriendOpResult::NoAccount;
}

// Uses the same direction as givePower, with the asking player as giver, so it starts the wait
// after which uid may give to fuid again. No power moves here; the friend only gets a message.
FriendOpResult GameStore::askPower(int64_t uid, const std::string& game, int64_t fuid,
                                   int64_t nowMs) {
    Lease c(*this);
    if (!c) return FriendOpResult::NoAccount;
    Transaction t(*c, true);
    if (!loadRecord(*c, uid, game)) return FriendOpResult::NoAccount;
    if (uid == fuid || !areFriends(*c, uid, fuid)) return FriendOpResult::NotFriends;
    if (!loadRecord(*c, fuid, game)) return FriendOpResult::NotPlaying;
    if (loadPair(*c, game, uid, fuid, nowMs).status != 2) return FriendOpResult::WrongState;
    storePairState(*c, game, uid, fuid, 0, nowMs);
    addMessage(*c, fuid, "ask", uid, nowMs);
    return t.commit() ? FriendOpResult::Ok : FriendOpResult::NoAccount;
}

// Needs friendship but no record of the friend in this game, so a friend who has not started it
// can be invited. It changes no gift state.
FriendOpResult GameStore::invite(int64_t uid, const std::string& game, int64_t fuid,
                                 int64_t nowMs) {
    Lease c(*this);
    if (!c) return FriendOpResult::NoAccount;
    Transaction t(*c, true);
    if (!loadRecord(*c, uid, game)) return FriendOpResult::NoAccount;
    if (uid == fuid || !areFriends(*c, uid, fuid)) return FriendOpResult::NotFriends;
    addMessage(*c, fuid, "invite", uid, nowMs);
    return t.commit() ? FriendOpResult::Ok : FriendOpResult::NoAccount;
}

AddFriendResult GameStore::addFriend(int64_t uid, const std::string& number, int64_t nowMs) {
    // The number is the uid followed by the four digits of the invite code.
    if (number.size() < 5 || number.size() > 12 ||
        number.find_first_not_of("0123456789") != std::string::npos || number[0] == '0')
        return AddFriendResult::BadNumber;
    // The checks above leave one to eight digits for the uid, so stoll can neither throw nor
    // overflow. "120042" splits into uid 12 and code "0042"; the code stays text to keep its
    // zeros.
    const int64_t fuid = std::stoll(number.substr(0, number.size() - 4));
    const std::string code = number.substr(number.size() - 4);
    Lease c(*this);
    if (!c) return AddFriendResult::NoAccount;
    Transaction t(*c, true);
    if (!loadAccount(*c, uid)) return AddFriendResult::NoAccount;
    std::optional<Account> other = loadAccount(*c, fuid);
    // Same answer for an unknown uid and a wrong code, so numbers cannot be probed.
    if (!other || other->invite != code) return AddFriendResult::BadNumber;
    // Comes after the code check, so a player's own uid with a wrong code gets the same answer as
    // any other bad number.
    if (fuid == uid) return AddFriendResult::Self;
    if (areFriends(*c, uid, fuid)) return AddFriendResult::AlreadyFriends;
    const char* countSql = "SELECT count(*) FROM friends WHERE uid = ?1";
    // Both lists must have room, because the friendship adds a row to each.
    if (countOf(*c, countSql, uid) >= kMaxFriends || countOf(*c, countSql, fuid) >= kMaxFriends)
        return AddFriendResult::ListFull;
    const char* insert = "INSERT INTO friends (uid, fuid, since, seen) VALUES (?1, ?2, ?3, ?4)";
    // The player who typed the number has seen the friendship already; the other side starts at
    // seen 0, which init counts in applyNum until markFriendsSeen clears it.
    c->prepare(insert).bind(1, uid).bind(2, fuid).bind(3, nowMs).bind(4, 1).run();
    c->prepare(insert).bind(1, fuid).bind(2, uid).bind(3, nowMs).bind(4, 0).run();
    addMessage(*c, fuid, "friend", uid, nowMs);
    return t.commit() ? AddFriendResult::Ok : AddFriendResult::NoAccount;
}

// Stores the text exactly as passed and replaces the previous snapshot, so its form must be
// settled before the call.
bool GameStore::storeSnapshot(int64_t uid, const std::string& game, const std::string& json) {
    Lease c(*this);
    if (!c) return false;
    Transaction t(*c, true);
    if (!loadRecord(*c, uid, game)) return false;
    c->prepare("UPDATE games SET json = ?3 WHERE uid = ?1 AND game = ?2")
        .bind(1, uid)
        .bind(2, game)
        .bind(3, json)
        .run();
    return t.commit();
}

std::optional<Account> GameStore::accountByDevice(const std::string& device) {
    Lease c(*this);
    if (!c) return std::nullopt;
    std::optional<int64_t> uid = deviceUid(*c, device);
    if (!uid) return std::nullopt;
    return loadAccount(*c, *uid);
}

std::optional<Account> GameStore::accountByUid(int64_t uid) {
    Lease c(*this);
    if (!c) return std::nullopt;
    return loadAccount(*c, uid);
}

std::optional<GameRecord> GameStore::record(int64_t uid, const std::string& game) {
    Lease c(*this);
    if (!c) return std::nullopt;
    return loadRecord(*c, uid, game);
}

// The transaction makes the friends query and the player's own lookups see the same state of the
// database.
std::vector<FriendEntry> GameStore::friends(int64_t uid, const std::string& game, int64_t nowMs) {
    Lease c(*this);
    if (!c) return {};
    Transaction t(*c, false);
    return loadFriends(*c, uid, game, nowMs, true);
}

// Takes the write lock before reading: a message arriving between the SELECT and the UPDATE would
// otherwise be marked read without having been in the list. Messages come newest first, and one
// whose sender has no account is left out by the join.
std::vector<Message> GameStore::takeMessages(int64_t uid, int limit) {
    Lease c(*this);
    if (!c) return {};
    Transaction t(*c, true);
    std::vector<Message> out;
    {
        Statement s = c->prepare(
            "SELECT m.kind, m.time, m.read, a.uid, COALESCE(a.username, ''), a.headimg, a.sex, "
            "a.passwd_hash IS NOT NULL, a.invite FROM messages m JOIN accounts a ON a.uid = "
            "m.from_uid "
            "WHERE m.uid = ?1 ORDER BY m.id DESC LIMIT ?2");
        s.bind(1, uid).bind(2, static_cast<int64_t>(limit));
        while (s.step()) {
            Message m;
            m.kind = s.text(0);
            m.time = s.integer(1);
            // The value from before the update below, so the caller can still tell new messages
            // from old ones.
            m.read = s.integer(2) != 0;
            m.from = readAccount(s, 3);
            out.push_back(std::move(m));
        }
    }
    c->prepare("UPDATE messages SET read = 1 WHERE uid = ?1 AND read = 0").bind(1, uid).run();
    t.commit();
    return out;
}

void GameStore::markFriendsSeen(int64_t uid) {
    Lease c(*this);
    if (!c) return;
    Transaction t(*c, true);
    c->prepare("UPDATE friends SET seen = 1 WHERE uid = ?1 AND seen = 0").bind(1, uid).run();
    t.commit();
}

// Fills only the account and the best score; gift state and game list keep their defaults. Equal
// scores are ordered by uid, so the ranking does not shuffle between calls.
std::vector<FriendEntry> GameStore::ranking(const std::string& game, int limit) {
    Lease c(*this);
    if (!c) return {};
    std::vector<FriendEntry> out;
    Statement s = c->prepare(
        "SELECT a.uid, COALESCE(a.username, ''), a.headimg, a.sex, a.passwd_hash IS NOT NULL, "
        "a.invite, g.best "
        "FROM games g JOIN accounts a ON a.uid = g.uid WHERE g.game = ?1 ORDER BY g.best DESC, "
        "a.uid LIMIT ?2");
    s.bind(1, game).bind(2, static_cast<int64_t>(limit));
    while (s.step()) {
        FriendEntry e;
        e.account = readAccount(s, 0);
        e.best = s.integer(6);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Account> GameStore::searchByName(const std::string& part, int limit) {
    Lease c(*this);
    if (!c) return {};
    // instr, not LIKE: the player's text holds no pattern characters to escape.
    std::vector<Account> out;
    Statement s = c->prepare(
        "SELECT uid, COALESCE(username, ''), headimg, sex, passwd_hash IS NOT NULL, invite FROM "
        "accounts "
        "WHERE username IS NOT NULL AND instr(username, ?1) > 0 ORDER BY uid LIMIT ?2");
    s.bind(1, part).bind(2, static_cast<int64_t>(limit));
    while (s.step()) out.push_back(readAccount(s, 0));
    return out;
}

// The cap applies to the whole board, not to each player. The trim works as in addMessage, and
// sharing a transaction with the insert keeps the table from staying above the cap.
bool GameStore::addPost(int64_t uid, const std::string& text, int64_t nowMs) {
    Lease c(*this);
    if (!c) return false;
    Transaction t(*c, true);
    c->prepare("INSERT INTO posts (uid, text, time) VALUES (?1, ?2, ?3)")
        .bind(1, uid)
        .bind(2, text)
        .bind(3, nowMs)
        .run();
    c->prepare(
         "DELETE FROM posts WHERE id <= (SELECT id FROM posts ORDER BY id DESC LIMIT 1 OFFSET ?1)")
        .bind(1, static_cast<int64_t>(kMaxPosts))
        .run();
    return t.commit();
}

std::vector<Post> GameStore::posts(int limit) {
    Lease c(*this);
    if (!c) return {};
    std::vector<Post> out;
    Statement s = c->prepare(
        "SELECT a.uid, COALESCE(a.username, ''), a.headimg, a.sex, a.passwd_hash IS NOT NULL, "
        "a.invite, "
        "p.text, p.time FROM posts p JOIN accounts a ON a.uid = p.uid ORDER BY p.id DESC LIMIT ?1");
    s.bind(1, static_cast<int64_t>(limit));
    while (s.step()) {
        Post p;
        p.from = readAccount(s, 0);
        p.text = s.text(6);
        p.time = s.integer(7);
        out.push_back(std::move(p));
    }
    return out;
}

// An unknown player, an unknown or used-up code, a second use and a storage failure all give the
// same empty result. The amount is added to the record's gold, which the next init hands over, and
// is also returned.
std::optional<int64_t> GameStore::redeem(int64_t uid, const std::string& game,
                                         const std::string& code) {
    Lease c(*this);
    if (!c) return std::nullopt;
    Transaction t(*c, true);
    if (!loadRecord(*c, uid, game)) return std::nullopt;
    Statement s = c->prepare("SELECT diamonds, uses_left FROM redeem_codes WHERE code = ?1");
    s.bind(1, code);
    // The write lock is already held, so two players cannot both take the last use.
    if (!s.step() || s.integer(1) <= 0) return std::nullopt;
    const int64_t diamonds = s.integer(0);
    Statement used = c->prepare("SELECT 1 FROM redeemed WHERE code = ?1 AND uid = ?2");
    used.bind(1, code).bind(2, uid);
    // A code works once per account, whatever game it is redeemed in, because the redeemed table
    // has no game column.
    if (used.step()) return std::nullopt;
    c->prepare("INSERT INTO redeemed (code, uid) VALUES (?1, ?2)").bind(1, code).bind(2, uid).run();
    c->prepare("UPDATE redeem_codes SET uses_left = uses_left - 1 WHERE code = ?1")
        .bind(1, code)
        .run();
    c->prepare("UPDATE games SET gold = gold + ?3 WHERE uid = ?1 AND game = ?2")
        .bind(1, uid)
        .bind(2, game)
        .bind(3, diamonds)
        .run();
    if (!t.commit()) return std::nullopt;
    return diamonds;
}

std::vector<std::pair<std::string, std::string>> GameStore::notices(int limit) {
    Lease c(*this);
    if (!c) return {};
    std::vector<std::pair<std::string, std::string>> out;
    Statement s = c->prepare("SELECT title, body FROM notices ORDER BY id DESC LIMIT ?1");
    s.bind(1, static_cast<int64_t>(limit));
    while (s.step()) out.emplace_back(s.text(0), s.text(1));
    return out;
}

// The fallback covers both a missing key and a connection that could not be opened; a stored empty
// value is returned as it is.
std::string GameStore::setting(const std::string& key, const std::string& fallback) {
    Lease c(*this);
    if (!c) return fallback;
    Statement s = c->prepare("SELECT value FROM settings WHERE key = ?1");
    s.bind(1, key);
    return s.step() ? s.text(0) : fallback;
}

}  // namespace zs
