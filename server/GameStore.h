// Everything the game server keeps, in one SQLite file in write-ahead-log mode or in one
// PostgreSQL database that several server processes share: accounts, devices, game records,
// friends, stamina gifts, messages and the small tables behind the community pages. Each
// operation is one transaction, isolated from every other writer of any process, so a reply
// is sent only for a write that is committed, and two requests at once act as if one came
// after the other (a unit that lost such a race runs again).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"

namespace zs {

struct Account {
    int64_t uid = 0;
    std::string username;  // empty until the player registers
    int headimg = 4;
    std::string sex = "f";
    bool hasPassword = false;
    std::string invite;  // four digits; the player's number is uid then these
};

struct GameRecord {
    int64_t id = 0;
    int64_t uid = 0;
    std::string game;
    int64_t best = 0;
    int64_t power = 0, gold = 0, exp = 0;  // grants waiting for the player
    int newbag = 1;
    int pinglun = 0;
    std::string json;  // the last uploaded profile snapshot
};

struct FriendEntry {
    Account account;
    int64_t best = 0;
    int64_t htTime = -1;  // when this player last fused the friend today, else -1
    int64_t tlTime = 0;   // milliseconds since this player asked the friend for stamina
    int tlStatus = 1;     // 0 waiting after an ask, 1 can give, 2 can ask
    std::string usergame;
};

/// The gift state of a pair as its giver sees it (see FriendEntry).
struct GiftState {
    int tlStatus = 1;
    int64_t tlTime = 0;
};

struct InitResult {
    Account user;
    GameRecord ug;                   // grants as they were delivered by this init
    std::vector<FriendEntry> fsort;  // best score first, the player included
    int64_t applyNum = 0;
    int64_t msgNum = 0;
    std::map<std::string, std::string> settings;  // the server's switches, read with the rest
};

struct ScoreSync {
    int64_t ugid = 0;
    std::optional<int64_t> score, userLevel, gameLevel;
    std::optional<int64_t> fid, exp;
};

struct Message {
    std::string kind;
    Account from;
    int64_t time = 0;
    bool read = false;
};

struct Post {
    Account from;
    std::string text;
    int64_t time = 0;
};

enum class FriendOpResult {
    Ok,
    NoAccount,
    NotFriends,
    NotPlaying,
    WrongState,
    DailyLimit,
    StoreFailed  // the database failed, or the request kept losing races: nothing changed
};
enum class AddFriendResult {
    Ok,
    NoAccount,
    BadNumber,
    Self,
    AlreadyFriends,
    ListFull,
    StoreFailed
};
enum class ProfileResult { Ok, NoAccount, NameTaken, StoreFailed };
/// A write to one game record: done, no such record, or the store failed (nothing changed).
enum class WriteResult { Ok, NotFound, StoreFailed };

/// Gifts one player may send per day, the wait after asking, friends per player.
inline constexpr int kGiftsPerDay = 10;
inline constexpr int64_t kAskWaitMs = int64_t{3} * 3600 * 1000;
inline constexpr int kMaxFriends = 200;
/// Messages kept per player, topic posts kept in all.
inline constexpr int kMaxMessages = 100;
inline constexpr int kMaxPosts = 1000;

class GameStore {
  public:
    /// Opens the store at `location` ("FILE", "sqlite:FILE" or "postgresql://..."), creating the
    /// tables or bringing them up to this server's schema; nullptr with `error` set when it
    /// cannot.
    static std::unique_ptr<GameStore> open(const std::string& location, std::string* error);
    ~GameStore();

    /// The schema step the database is at.
    int schemaVersion();
    bool postgres() const;

    /// Finds or creates the device's account and its record of `game`, hands over the
    /// grants waiting there (they are cleared in the same transaction) and reads the friends.
    std::optional<InitResult> init(const std::string& device, const std::string& game,
                                   int64_t nowMs);
    /// Keeps the higher best score; grants `exp` to the fused friend. `owner` is set to the
    /// record's owner when done.
    WriteResult syncScore(const ScoreSync& sync, int64_t nowMs, int64_t& owner);
    /// Marks the new-player gift of record `ugid` as taken.
    WriteResult confirmGift(int64_t ugid);
    /// Sets nickname, head, password hash and sex of `uid`.
    ProfileResult saveProfile(int64_t uid, const std::string& name, int head,
                              const std::string& passwordHash, const std::string& sex);
    /// The password hash and uid of the account with that nickname.
    std::optional<std::pair<int64_t, std::string>> loginHash(const std::string& name);
    /// Moves `device` to account `uid`, giving it a record of `game` if it has none.
    bool moveDevice(const std::string& device, int64_t uid, const std::string& game, int64_t nowMs);
    /// A gift or an ask; `after`, when given, receives the pair's state as this request left
    /// it, whenever the two are friends.
    FriendOpResult givePower(int64_t uid, const std::string& game, int64_t fuid, int64_t nowMs,
                             std::optional<GiftState>* after = nullptr);
    FriendOpResult askPower(int64_t uid, const std::string& game, int64_t fuid, int64_t nowMs,
                            std::optional<GiftState>* after = nullptr);
    FriendOpResult invite(int64_t uid, const std::string& game, int64_t fuid, int64_t nowMs);
    /// Makes `uid` and the owner of the friend number (uid then invite code) friends.
    AddFriendResult addFriend(int64_t uid, const std::string& number, int64_t nowMs);
    /// Stores the profile snapshot of `uid` in `game`.
    WriteResult storeSnapshot(int64_t uid, const std::string& game, const std::string& json);

    /// For the community pages.
    std::optional<Account> accountByDevice(const std::string& device);
    std::optional<Account> accountByUid(int64_t uid);
    std::optional<GameRecord> record(int64_t uid, const std::string& game);
    std::vector<FriendEntry> friends(int64_t uid, const std::string& game, int64_t nowMs);
    /// The player's messages, newest first; marks them read.
    std::vector<Message> takeMessages(int64_t uid, int limit);
    /// Marks the friends added by others as seen.
    void markFriendsSeen(int64_t uid);
    /// The best scores of `game`, highest first.
    std::vector<FriendEntry> ranking(const std::string& game, int limit);
    /// Players whose nickname contains `part`.
    std::vector<Account> searchByName(const std::string& part, int limit);
    bool addPost(int64_t uid, const std::string& text, int64_t nowMs);
    std::vector<Post> posts(int limit);
    /// Redeems `code` for `uid` in `game`: the diamonds it grants, or nothing.
    std::optional<int64_t> redeem(int64_t uid, const std::string& game, const std::string& code);
    std::vector<std::pair<std::string, std::string>> notices(int limit);
    /// A server setting (table "settings"), or `fallback`.
    std::string setting(const std::string& key, const std::string& fallback);

  private:
    /// Tries of one unit of work that keeps losing races to other writers.
    static constexpr int kAttempts = 30;

    explicit GameStore(StoreLocation where);
    class Lease;
    static bool migrate(Connection& c, std::string* error);
    std::unique_ptr<Connection> connect(std::string* error);
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> c);
    /// Runs `body` on a pooled connection, again while it fails only for a race with
    /// another writer; `failed` when no connection can be had or the last run failed too (so
    /// a failure never passes for an answer such as "no such player").
    template <class T, class Body>
    T attempt(T failed, Body&& body);
    /// A gift, an ask or an invitation: checks that `uid` plays `game` and is a friend of
    /// `fuid`, and with `pairNeeded` that `fuid` plays it too and the pair is in that state;
    /// then `act` writes, all in one unit of work.
    template <class Act>
    FriendOpResult friendOp(int64_t uid, const std::string& game, int64_t fuid,
                            std::optional<int> pairNeeded, int64_t nowMs,
                            std::optional<GiftState>* after, Act&& act);

    StoreLocation where_;
    std::shared_ptr<std::mutex> writers_;  // one SQLite writer of this process at a time
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> pool_;
};

}  // namespace zs
