// A game server on a fresh database, with a clock the test moves, and requests signed the way
// the game signs them. Every test of it runs on both stores: an SQLite file in a temporary
// folder and a database of the PostgreSQL test cluster.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "GameServer.h"
#include "GameStore.h"
#include "PasswordHash.h"
#include "PgTestDatabase.h"
#include "Postgres.h"
#include "ServerClock.h"
#include "Signing.h"
#include "Sqlite.h"
#include "TempDir.h"

class TestClock : public zs::ServerClock {
  public:
    int64_t ms = 1767225600000;  // 2026-01-01 00:00 UTC
    int64_t nowMs() const override { return ms; }
};

inline constexpr const char* kTestSalt = "test-salt";

enum class Backend { Sqlite, Postgres };

/// The --db value of a fresh store on `backend`; empty with `why` set when there is none.
inline std::string freshStore(Backend backend, const TempDir& dir,
                              std::unique_ptr<PgTestDatabase>& pg, std::string* why) {
    if (backend == Backend::Sqlite) return dir / "server.db";
    pg = std::make_unique<PgTestDatabase>();
    if (pg->uri().empty()) *why = pg->why();
    return pg->uri();
}

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class ServerFixture : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zs::initPasswordHashing());
        std::string error;
        location = freshStore(GetParam(), dir, pg, &error);
        if (location.empty()) GTEST_SKIP() << "PostgreSQL store: " << error;
        store = zs::GameStore::open(location, &error);
        ASSERT_TRUE(store) << error;
        server = std::make_unique<zs::GameServer>(*store, clock, kTestSalt);
    }

    /// The request as the game sends it: signed over its own path and query.
    zs::Reply get(const std::string& target, bool sign = true, const std::string& salt = kTestSalt,
                  int64_t skewSeconds = 0) {
        return server->handle(request(target, sign ? target : std::string(), salt, skewSeconds));
    }

    /// A request whose signature covers `signedText` (empty: no signature headers).
    zs::Request request(const std::string& target, const std::string& signedText,
                        const std::string& salt = kTestSalt, int64_t skewSeconds = 0) const {
        zs::Request r;
        r.target = target;
        if (!signedText.empty()) {
            const std::string ts = std::to_string(clock.ms / 1000 + skewSeconds);
            r.headers["x-auth"] = zs::requestDigest(signedText, ts, salt);
            r.headers["timestamp"] = ts;
        }
        return r;
    }

    static Json::Value parse(const std::string& body) {
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errs;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        reader->parse(body.data(), body.data() + body.size(), &v, &errs);
        return v;
    }

    /// The init reply for `device` (playing "g01").
    Json::Value init(const std::string& device) {
        const zs::Reply r = get("/init/" + device + "/g01/android/1.0.0");
        EXPECT_EQ(r.status, 200) << r.body;
        return parse(r.body);
    }

    /// A new player on `device`; returns its uid.
    int64_t player(const std::string& device) { return init(device)["user"]["uid"].asInt64(); }

    /// The number another player types to add `device`'s player.
    std::string friendNumber(const std::string& device) {
        const Json::Value v = init(device);
        return std::to_string(v["user"]["uid"].asInt64()) + v["user"]["yaoqing"].asString();
    }

    /// Makes the players of two devices friends.
    void befriend(const std::string& a, const std::string& b) {
        const int64_t uidA = player(a);
        const zs::Reply r =
            get("/addFriend/" + std::to_string(uidA) + "/" + friendNumber(b) + "/g01");
        ASSERT_EQ(parse(r.body)["success"].asString(), "1") << r.body;
    }

    /// The entry of `uid` in `device`'s friend list (null when absent).
    Json::Value entry(const std::string& device, int64_t uid) {
        const Json::Value v = init(device);
        for (const Json::Value& f : v["fsort"])
            if (f["uid"].asInt64() == uid) return f;
        return Json::Value();
    }

    /// Runs `sql` on the fixture's database beside the store, as an operator would.
    bool exec(const char* sql) {
        std::unique_ptr<zs::Connection> c = rawConnection();
        return c && c->exec(sql);
    }
    /// Makes every later insert and update of `table` fail inside the database.
    bool refuseWrites(const std::string& table) {
        if (GetParam() == Backend::Sqlite) {
            std::string sql;
            for (const char* what : {"INSERT", "UPDATE"})
                sql += std::string("CREATE TRIGGER IF NOT EXISTS refuse_") + what + "_" + table +
                       " BEFORE " + what + " ON " + table +
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
            return exec(sql.c_str());
        }
        const std::string sql =
            "CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN RAISE EXCEPTION 'refused'; END$$;"
            "CREATE OR REPLACE TRIGGER refuse BEFORE INSERT OR UPDATE ON " +
            table + " FOR EACH ROW EXECUTE FUNCTION refuse();";
        return exec(sql.c_str());
    }
    /// The first column of the first row of `sql` ("" when there is none).
    std::string scalar(const char* sql) {
        std::unique_ptr<zs::Connection> c = rawConnection();
        if (!c) return {};
        zs::Statement s = c->prepare(sql);
        return s.step() ? s.text(0) : std::string();
    }
    std::unique_ptr<zs::Connection> rawConnection() {
        const std::optional<zs::StoreLocation> where = zs::parseStoreLocation(location);
        std::string error;
        if (where->kind == zs::StoreLocation::Kind::Postgres)
            return zs::PgConnection::open(where->target, &error);
        return zs::SqliteConnection::open(where->target, &error);
    }

    void TearDown() override {
        // The server and the store let go of the database before it is dropped.
        server.reset();
        store.reset();
    }

    TempDir dir;
    std::unique_ptr<PgTestDatabase> pg;
    std::string location;
    TestClock clock;
    std::unique_ptr<zs::GameStore> store;
    std::unique_ptr<zs::GameServer> server;
};
