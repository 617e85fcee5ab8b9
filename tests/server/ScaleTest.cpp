// Three zorb-server processes on one database, as behind a load balancer: the same players'
// requests race through different processes, and every rule still holds as if they had come
// one after the other.
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "PgTestDatabase.h"
#include "ServerProcess.h"
#include "TempDir.h"

namespace {

enum class Store { Sqlite, Postgres };

Json::Value parseJson(const std::string& body) {
    Json::Value v;
    std::istringstream in(body);
    in >> v;
    return v;
}

class ThreeServers : public ::testing::TestWithParam<Store> {
  protected:
    void SetUp() override {
        std::string db = dir / "shared.db";
        if (GetParam() == Store::Postgres) {
            pg = std::make_unique<PgTestDatabase>();
            if (pg->uri().empty()) GTEST_SKIP() << "PostgreSQL store: " << pg->why();
            db = pg->uri();
        }
        std::ofstream(dir / "salt") << "scale-salt\n";
        for (int i = 0; i < 3; ++i) {
            const std::string home = dir / ("s" + std::to_string(i));
            std::filesystem::create_directories(home);
            servers.push_back(std::make_unique<ServerProcess>(
                home, std::vector<std::string>{"--db", db, "--salt-file", dir / "salt"}));
            ASSERT_GT(servers.back()->port(), 0) << servers.back()->output();
        }
    }

    /// A client of server `i % 3`.
    GameClient client(int i) { return GameClient(servers[i % 3]->port(), "scale-salt"); }

    Json::Value init(const std::string& device, int via = 0) {
        auto [status, body] = client(via).get("/init/" + device + "/g01/android/1.0.0");
        EXPECT_EQ(status, 200) << body;
        return parseJson(body);
    }

    /// Runs `n` calls of `f(i)` at once on their own threads.
    static void together(int n, const std::function<void(int)>& f) {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) threads.emplace_back(f, i);
        for (std::thread& t : threads) t.join();
    }

    TempDir dir;
    std::unique_ptr<PgTestDatabase> pg;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

}  // namespace

TEST_P(ThreeServers, RacingRequestsKeepEveryRule) {
    // A hub player with 14 friends.
    const Json::Value hub = init("hub");
    const std::string hubUid = std::to_string(hub["user"]["uid"].asInt64());
    const std::string hubNumber = hubUid + hub["user"]["yaoqing"].asString();
    std::vector<std::string> friends;
    for (int i = 0; i < 14; ++i) {
        const std::string uid =
            std::to_string(init("f" + std::to_string(i), i)["user"]["uid"].asInt64());
        ASSERT_EQ(client(i).get("/addFriend/" + uid + "/" + hubNumber + "/g01").second,
                  "{\"success\":\"1\"}");
        friends.push_back(uid);
    }

    // Every gift twice, through different servers: ten in a day, one per friend.
    std::vector<std::string> gave(28);
    together(28, [&](int i) {
        gave[i] = parseJson(client(i)
                                .get("/give_power/" + hubUid + "/g01/" + friends[i % 14])
                                .second)["success"]
                      .asString();
    });
    int given = 0;
    std::set<int> receivers;
    for (int i = 0; i < 28; ++i)
        if (gave[i] == "1") {
            ++given;
            EXPECT_TRUE(receivers.insert(i % 14).second) << "friend " << i % 14 << " got two";
        }
    EXPECT_EQ(given, 10);
    int received = 0;
    for (int i = 0; i < 14; ++i)
        received += init("f" + std::to_string(i), i)["ug"]["power"].asInt();
    EXPECT_EQ(received, 10);

    // Asking back, twice at once per friend: one ask each.
    std::vector<std::string> asked(20);
    std::vector<int> askedOf(receivers.begin(), receivers.end());
    together(20, [&](int i) {
        asked[i] =
            parseJson(client(i)
                          .get("/ajax_get_power/" + hubUid + "/g01/" + friends[askedOf[i % 10]])
                          .second)["success"]
                .asString();
    });
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "1"), 10);

    // Score syncs of 1..60 in any order: the best is 60.
    const std::string ug = std::to_string(init("f0")["ug"]["id"].asInt64());
    together(6, [&](int t) {
        GameClient c = client(t);
        for (int s = 1 + t; s <= 60; s += 6)
            c.get("/syncusergame?ug.id=" + ug + "&ug.scroe=" + std::to_string(s));
    });
    bool seen = false;
    const Json::Value after = init("f0");
    for (const Json::Value& e : after["fsort"])
        if (std::to_string(e["uid"].asInt64()) == friends[0]) {
            EXPECT_EQ(e["scroe"].asInt(), 60) << e;
            seen = true;
        }
    EXPECT_TRUE(seen) << after;

    // Eight players want one nickname at once: one gets it.
    std::vector<std::string> named(8);
    together(8, [&](int i) {
        named[i] = client(i)
                       .get("/userinfo?u.uid=" + friends[i] +
                            "&u.username=Twin&u.headimg=1&u.passwd=pw12&u.sex=f")
                       .second;
    });
    EXPECT_EQ(std::count(named.begin(), named.end(), "1"), 1);

    // One new device's first start, six times at once: one account, in every reply's list
    // too; its gift taken once.
    std::vector<int64_t> uids(6);
    std::vector<int> ownEntries(6);
    together(6, [&](int i) {
        const Json::Value v = init("newcomer", i);
        uids[i] = v["user"]["uid"].asInt64();
        for (const Json::Value& e : v["fsort"]) ownEntries[i] += e["uid"] == v["user"]["uid"];
    });
    EXPECT_EQ(std::set<int64_t>(uids.begin(), uids.end()).size(), 1u);
    EXPECT_EQ(ownEntries, std::vector<int>(6, 1));
    const std::string newUg = std::to_string(init("newcomer")["ug"]["id"].asInt64());
    together(6, [&](int i) {
        EXPECT_EQ(client(i).get("/syncusergame2?ug.id=" + newUg + "&ug.newbag=2").first, 200);
    });
    EXPECT_EQ(init("newcomer", 2)["ug"]["newbag"].asInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, ThreeServers, ::testing::Values(Store::Sqlite, Store::Postgres),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
                         });
