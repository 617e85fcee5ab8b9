// Many requests at once, as the HTTP workers send them: each on its own connection to the
// store, none lost, none doubled.
#include <set>
#include <thread>

#include "ServerFixture.h"

TEST_P(ServerFixture, ConcurrentFirstInitsAndGiftsAllLandOnce) {
    const int64_t receiver = player("dev-r");
    // Read before the gifts: the receiver's own init hands its stamina over.
    const std::string number = friendNumber("dev-r");
    std::vector<std::thread> threads;
    threads.reserve(12);
    std::vector<int64_t> uids(12);
    std::vector<std::string> gave(12);
    for (int i = 0; i < 12; ++i) {
        threads.emplace_back([&, i] {
            const std::string device = "dev-" + std::to_string(i);
            // Two inits of the same new device race as well: one account comes of them.
            const int64_t uid =
                parse(get("/init/" + device + "/g01/android/1.0.0").body)["user"]["uid"].asInt64();
            const int64_t again =
                parse(get("/init/" + device + "/g01/android/1.0.0").body)["user"]["uid"].asInt64();
            uids[i] = uid == again ? uid : -1;
            get("/addFriend/" + std::to_string(uid) + "/" + number + "/g01");
            gave[i] =
                parse(get("/give_power/" + std::to_string(uid) + "/g01/" + std::to_string(receiver))
                          .body)["success"]
                    .asString();
        });
    }
    for (std::thread& t : threads) t.join();
    const std::set<int64_t> distinct(uids.begin(), uids.end());
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(distinct.count(-1), 0u);
    for (const std::string& g : gave) EXPECT_EQ(g, "1");
    const Json::Value v = init("dev-r");
    EXPECT_EQ(v["ug"]["power"].asInt(), 12);
    EXPECT_EQ(v["fsort"].size(), 13u);
}
