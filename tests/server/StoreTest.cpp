// The store on either database: where --db points, the schema steps, and several servers
// starting on one database at once.
#include <thread>

#include "Postgres.h"
#include "ServerFixture.h"
#include "Sqlite.h"

INSTANTIATE_TEST_SUITE_P(Stores, ServerFixture,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST(StoreLocation, FilesSqliteAndPostgresUris) {
    using Kind = zs::StoreLocation::Kind;
    struct Case {
        const char* location;
        bool valid;
        Kind kind;
        const char* target;
    } cases[] = {
        {"zorb-server.db", true, Kind::Sqlite, "zorb-server.db"},
        {"/var/lib/zorb/s.db", true, Kind::Sqlite, "/var/lib/zorb/s.db"},
        {"sqlite:/var/lib/zorb/s.db", true, Kind::Sqlite, "/var/lib/zorb/s.db"},
        {"postgresql://zorb@db.local/zorb", true, Kind::Postgres,
         "postgresql://zorb@db.local/zorb"},
        {"postgres:///zorb?host=/run/pg", true, Kind::Postgres, "postgres:///zorb?host=/run/pg"},
        {"", false, Kind::Sqlite, ""},
        {"sqlite:", false, Kind::Sqlite, ""},
        {"sqlite://s.db", false, Kind::Sqlite, ""},
        {"mysql://zorb@db/zorb", false, Kind::Sqlite, ""},
    };
    for (const Case& c : cases) {
        const std::optional<zs::StoreLocation> got = zs::parseStoreLocation(c.location);
        ASSERT_EQ(got.has_value(), c.valid) << c.location;
        if (!got) continue;
        EXPECT_EQ(got->kind, c.kind) << c.location;
        EXPECT_EQ(got->target, c.target) << c.location;
    }
}

TEST(StoreLocation, MessagesNeverShowAPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://zorb:s3cret@db.local:5432/zorb", "postgresql://zorb:***@db.local:5432/zorb"},
        {"postgresql://zorb@db.local/zorb?password=s3cret&sslmode=require",
         "postgresql://zorb@db.local/zorb?password=***&sslmode=require"},
        {"postgresql://db.local/zorb", "postgresql://db.local/zorb"},
        {"game:with:colons.db", "game:with:colons.db"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(zs::describeStoreLocation(location), shown);
}

TEST_P(ServerFixture, SchemaIsAtTheLatestStepAndANewerOneIsRefused) {
    EXPECT_EQ(store->schemaVersion(), 2);
    const int64_t uid = player("dev-1");
    store.reset();
    server.reset();
    // Opening again runs no step twice and keeps the players.
    std::string error;
    store = zs::GameStore::open(location, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->schemaVersion(), 2);
    EXPECT_TRUE(store->accountByUid(uid));
    store.reset();

    ASSERT_TRUE(exec("INSERT INTO schema_version (version) VALUES (3)"));
    EXPECT_FALSE(zs::GameStore::open(location, &error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_P(ServerFixture, ServersStartingTogetherMigrateOnce) {
    // A second fresh database: the fixture's own is migrated already.
    TempDir other;
    std::unique_ptr<PgTestDatabase> pg2;
    std::string why;
    const std::string fresh = freshStore(GetParam(), other, pg2, &why);
    ASSERT_FALSE(fresh.empty()) << why;
    std::vector<std::unique_ptr<zs::GameStore>> stores(4);
    std::vector<std::string> errors(4);
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { stores[i] = zs::GameStore::open(fresh, &errors[i]); });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(stores[i]) << errors[i];
        EXPECT_EQ(stores[i]->schemaVersion(), 2);
    }
    EXPECT_TRUE(stores[0]->init("dev-x", "g01", clock.ms));
}

TEST(SqliteStore, AFileOfTheFirstSchemaIsBroughtUpToDateKeepingItsPlayers) {
    TempDir dir;
    const std::string file = dir / "old.db";
    // The tables as the server wrote them before it kept a schema version.
    ASSERT_TRUE(
        zs::SqliteConnection::open(file, nullptr)
            ->exec("CREATE TABLE accounts (uid INTEGER PRIMARY KEY, username TEXT UNIQUE, "
                   "headimg INTEGER NOT NULL DEFAULT 4, sex TEXT NOT NULL DEFAULT 'f', "
                   "passwd_hash TEXT, invite TEXT NOT NULL, created INTEGER NOT NULL);"
                   "CREATE TABLE games (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, game "
                   "TEXT NOT NULL, best INTEGER NOT NULL DEFAULT 0, power INTEGER NOT NULL "
                   "DEFAULT 0, gold INTEGER NOT NULL DEFAULT 0, exp INTEGER NOT NULL DEFAULT "
                   "0, newbag INTEGER NOT NULL DEFAULT 1, pinglun INTEGER NOT NULL DEFAULT 0, "
                   "user_level INTEGER NOT NULL DEFAULT 0, game_level INTEGER NOT NULL "
                   "DEFAULT 0, json TEXT NOT NULL DEFAULT '', UNIQUE (uid, game));"
                   "INSERT INTO accounts (uid, username, invite, created) VALUES (7, 'old', "
                   "'1234', 0);"
                   "INSERT INTO games (uid, game, best, power) VALUES (7, 'g01', 900, 3);"));
    std::string error;
    std::unique_ptr<zs::GameStore> store = zs::GameStore::open(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->schemaVersion(), 2);
    ASSERT_TRUE(store->accountByUid(7));
    EXPECT_EQ(store->accountByUid(7)->username, "old");
    const std::optional<zs::GameRecord> r = store->record(7, "g01");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->best, 900);
    EXPECT_EQ(r->power, 3);
}

TEST_P(ServerFixture, AFailingStoreIsAnsweredBusyNeverNotFound) {
    befriend("dev-a", "dev-b");
    const std::string a = std::to_string(player("dev-a")), b = std::to_string(player("dev-b"));
    const std::string ug = std::to_string(init("dev-a")["ug"]["id"].asInt64());
    const std::string stranger = friendNumber("dev-c");
    // The gift's last write cannot land: the whole gift is undone, and the answer says so.
    ASSERT_TRUE(exec("DROP TABLE gift_log"));
    const zs::Reply r = get("/give_power/" + a + "/g01/" + b);
    EXPECT_EQ(r.status, 503) << r.body;
    EXPECT_EQ(init("dev-b")["ug"]["power"].asInt(), 0);
    EXPECT_EQ(entry("dev-a", std::stoll(b))["tl_status"].asString(), "1");

    // The database refuses the write each request needs, as a full disk would.
    const std::pair<const char*, std::string> cases[] = {
        {"friends", "/addFriend/" + a + "/" + stranger + "/g01"},
        {"accounts", "/userinfo?u.uid=" + a + "&u.username=Nova&u.headimg=1&u.passwd=pw12&u.sex=f"},
        {"games", "/syncusergame?ug.id=" + ug + "&ug.scroe=500"},
        {"games", "/syncusergame?ug.id=" + ug + "&ug.scroe=500&fid=" + b + "&exp=9"},
        {"games", "/syncusergame2?ug.id=" + ug + "&ug.newbag=2"},
        {"games", "/updateJson/" + a + "/g01/%7b%22Life%22%3a5%7d"},
    };
    for (const auto& [table, target] : cases) {
        ASSERT_TRUE(refuseWrites(table)) << table;
        const zs::Reply refused = get(target);
        EXPECT_EQ(refused.status, 503) << target << ": " << refused.body;
    }
    const Json::Value after = init("dev-a");
    EXPECT_EQ(after["fsort"].size(), 2u) << "no new friend";
    EXPECT_EQ(after["user"]["username"].asString(), "");
    EXPECT_EQ(after["ug"]["newbag"].asInt(), 1);
    EXPECT_EQ(after["ug"]["json"].asString(), "");
    for (const Json::Value& e : after["fsort"]) EXPECT_EQ(e["scroe"].asInt(), 0) << e;
    EXPECT_EQ(init("dev-b")["ug"]["exp"].asInt(), 0);
}
