// Friends, stamina gifts, the score sync and the fused friend's experience.
#include "ServerFixture.h"

namespace {
// One player adds, gives, asks, invites or syncs here, and the other player's init reply shows
// what arrived. Most of it needs a friendship first, which befriend sets up. Each ordered pair of
// giver and receiver has its own state in tl_status: "1" may give, "2" may ask, "0" waits, and
// three hours on the test clock lead back to "1". An init hands waiting stamina over as it reports
// it, so the order of gifts and inits matters in these tests.
constexpr int64_t kHourMs = int64_t{3600} * 1000;
// The first uid is the one who acts, the second the friend; swapping them addresses the other
// pair, with a state of its own.
std::string give(int64_t uid, int64_t fuid) {
    return "/give_power/" + std::to_string(uid) + "/g01/" + std::to_string(fuid);
}
std::string ask(int64_t uid, int64_t fuid) {
    return "/ajax_get_power/" + std::to_string(uid) + "/g01/" + std::to_string(fuid);
}
}  // namespace

TEST_P(ServerFixture, AddFriendByTheNumberTheOtherPlayerSees) {
    const int64_t a = player("dev-a"), b = player("dev-b");
    const std::string number = friendNumber("dev-b");
    // A friend number is the uid followed by a four-character code. This one keeps the right uid
    // and ends in 0000, or in 0001 should 0000 be the real code, so it is wrong whatever code the
    // server drew.
    const std::string wrongCode =
        std::to_string(b) + (number.substr(number.size() - 4) == "0000" ? "0001" : "0000");
    auto add = [&](const std::string& n) {
        return parse(get("/addFriend/" + std::to_string(a) + "/" + n + "/g01").body)["success"]
            .asString();
    };
    EXPECT_EQ(add(wrongCode), "0");
    EXPECT_EQ(add(std::to_string(b)), "0");
    EXPECT_EQ(add("abc"), "0");
    EXPECT_EQ(add(friendNumber("dev-a")), "0") << "not oneself";
    EXPECT_EQ(add(number), "1");
    EXPECT_EQ(add(number), "0") << "already friends";

    // Both lists hold both players, best score first.
    ASSERT_EQ(get("/syncusergame?ug.id=" + std::to_string(init("dev-b")["ug"]["id"].asInt64()) +
                  "&ug.scroe=900")
                  .status,
              200);
    // Only b has a score, 900 against 0, so b leads in both lists no matter who added whom.
    for (const char* device : {"dev-a", "dev-b"}) {
        const Json::Value fsort = init(device)["fsort"];
        ASSERT_EQ(fsort.size(), 2u) << device;
        EXPECT_EQ(fsort[0]["uid"].asInt64(), b);
        EXPECT_EQ(fsort[0]["scroe"].asInt(), 900);
        EXPECT_EQ(fsort[1]["uid"].asInt64(), a);
    }
    EXPECT_EQ(init("dev-b")["fr_apply_num"].asInt(), 1);
    EXPECT_EQ(get("/addFriend/999/" + number + "/g01").status, 404);
}

TEST_P(ServerFixture, GiveThenAskThenWaitThreeHours) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a"), b = player("dev-b");
    EXPECT_EQ(entry("dev-a", b)["tl_status"].asString(), "1");

    zs::Reply r = get(give(a, b));
    EXPECT_EQ(parse(r.body)["success"].asString(), "1");
    EXPECT_EQ(parse(r.body)["tl_status"].asString(), "2");
    const Json::Value again = parse(get(give(a, b)).body);
    EXPECT_EQ(again["success"].asString(), "0") << "given already; ask next";
    EXPECT_EQ(again["tl_status"].asString(), "2") << "a refusal shows the state it met";
    // The gift moved only the pair from a to b; b can still give to a.
    EXPECT_EQ(entry("dev-b", a)["tl_status"].asString(), "1")
        << "the other way round is its own pair";

    r = get(ask(a, b));
    EXPECT_EQ(parse(r.body)["success"].asString(), "1");
    EXPECT_EQ(parse(get(ask(a, b)).body)["success"].asString(), "0");
    clock.ms += kHourMs;
    Json::Value e = entry("dev-a", b);
    EXPECT_EQ(e["tl_status"].asString(), "0");
    // tl_time is the time since the ask, not the time left: after one hour it is 3600000, and
    // 10800 - 3600 leaves 7200 seconds.
    EXPECT_EQ(e["tl_time"].asInt64(), kHourMs) << "the game counts 10800 - tl_time / 1000 down";
    EXPECT_EQ(parse(get(give(a, b)).body)["success"].asString(), "0") << "still waiting";
    // Together with the hour above this is exactly three hours, so the wait is already over at the
    // limit itself.
    clock.ms += 2 * kHourMs;
    EXPECT_EQ(entry("dev-a", b)["tl_status"].asString(), "1");
    EXPECT_EQ(parse(get(give(a, b)).body)["success"].asString(), "1");
}

TEST_P(ServerFixture, GivenStaminaWaitsForTheReceiversNextInitOnce) {
    befriend("dev-a", "dev-b");
    befriend("dev-c", "dev-b");
    // All uids are fetched before the gifts, so that the init of dev-b below is the one that
    // collects the stamina.
    const int64_t a = player("dev-a"), b = player("dev-b"), c = player("dev-c");
    ASSERT_EQ(parse(get(give(a, b)).body)["success"].asString(), "1");
    ASSERT_EQ(parse(get(give(c, b)).body)["success"].asString(), "1");
    const Json::Value v = init("dev-b");
    EXPECT_EQ(v["ug"]["power"].asInt(), 2);
    EXPECT_EQ(v["msg_num"].asInt(), 4);  // two friend additions and two gifts
    EXPECT_EQ(init("dev-b")["ug"]["power"].asInt(), 0) << "handed over once";
    EXPECT_EQ(init("dev-a")["ug"]["power"].asInt(), 0);
}

TEST_P(ServerFixture, AnInitIsWholeOrAFailureThatHandsNothingOver) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a"), b = player("dev-b");
    ASSERT_EQ(parse(get(give(a, b)).body)["success"].asString(), "1");
    // The stamina can be handed over but the list cannot be read: no reply without the
    // player's own entry, and the stamina waits.
    ASSERT_TRUE(exec("ALTER TABLE friends RENAME TO friends_away"));
    // With its table renamed the friend list cannot be read, and the whole init has to fail with
    // 503.
    const zs::Reply r = get("/init/dev-b/g01/android/1.0.0");
    EXPECT_EQ(r.status, 503) << r.body;
    ASSERT_TRUE(exec("ALTER TABLE friends_away RENAME TO friends"));
    // The failed init must not have used the gift up: its one stamina comes now, along with the
    // full list of two.
    const Json::Value v = init("dev-b");
    EXPECT_EQ(v["ug"]["power"].asInt(), 1);
    EXPECT_EQ(v["fsort"].size(), 2u);
}

TEST_P(ServerFixture, EveryInitCarriesTheServersSwitches) {
    // This init creates the account, so the one after the change is a returning player's. The
    // settings are changed in the store behind the server's back, which means a value remembered
    // from the first init would fail the test.
    init("dev-a");
    ASSERT_TRUE(exec("UPDATE settings SET value = '0' WHERE key IN ('switch', 'gsw.addfriend')"));
    // A returning player's init reads and writes nothing else, and still sees the change.
    const Json::Value v = init("dev-a");
    EXPECT_EQ(v["switch"].asString(), "0");
    EXPECT_FALSE(v["gsw"]["addfriend"].asBool());
}

TEST_P(ServerFixture, GiftsOnlyBetweenFriendsAndTenADay) {
    const int64_t a = player("dev-a"), stranger = player("dev-s");
    EXPECT_EQ(parse(get(give(a, stranger)).body)["success"].asString(), "0");
    EXPECT_EQ(parse(get(ask(a, stranger)).body)["success"].asString(), "0");
    EXPECT_EQ(parse(get(give(a, a)).body)["success"].asString(), "0");
    EXPECT_EQ(init("dev-s")["ug"]["power"].asInt(), 0);
    // An unknown giver is 404 and a uid that is no number is 400, while a gift the rules forbid,
    // as above, is a normal reply with success "0".
    EXPECT_EQ(get(give(999, a)).status, 404);
    EXPECT_EQ(get("/give_power/x/g01/2").status, 400);

    std::vector<int64_t> friends;
    // A second gift to the same friend would be refused by the pair's own state, so reaching the
    // daily limit takes eleven different friends.
    for (int i = 0; i < 11; ++i) {
        const std::string device = "dev-f" + std::to_string(i);
        befriend("dev-a", device);
        friends.push_back(player(device));
    }
    // The refused gifts to the stranger and to oneself did not count towards the limit: ten still
    // go through.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(parse(get(give(a, friends[i])).body)["success"].asString(), "1") << i;
    // The refusal must leave the pair untouched as well, or the same gift could not succeed on the
    // next day.
    EXPECT_EQ(parse(get(give(a, friends[10])).body)["success"].asString(), "0");
    EXPECT_EQ(init("dev-f10")["ug"]["power"].asInt(), 0);
    clock.ms += 24 * kHourMs;  // the next server day
    EXPECT_EQ(parse(get(give(a, friends[10])).body)["success"].asString(), "1");
}

TEST_P(ServerFixture, ScoreSyncKeepsTheBestAndPaysTheFusedFriend) {
    befriend("dev-a", "dev-b");
    const int64_t b = player("dev-b"), stranger = player("dev-s");
    const std::string sync =
        "/syncusergame?ug.id=" + std::to_string(init("dev-a")["ug"]["id"].asInt64());
    EXPECT_EQ(parse(get(sync + "&ug.scroe=5000").body)["success"].asString(), "1");
    // A lower score is accepted without complaint, but the list keeps showing 5000.
    EXPECT_EQ(get(sync + "&ug.scroe=300").status, 200);
    EXPECT_EQ(entry("dev-a", player("dev-a"))["scroe"].asInt(), 5000);

    EXPECT_EQ(entry("dev-a", b)["ht_time"].asInt64(), -1);
    // fid names the fused friend and exp is what that friend earns, so the 20 turn up in the init
    // of dev-b and not in the sender's.
    EXPECT_EQ(get(sync + "&ug.scroe=10&fid=" + std::to_string(b) + "&exp=20").status, 200);
    EXPECT_EQ(init("dev-b")["ug"]["exp"].asInt(), 20);
    EXPECT_EQ(entry("dev-a", b)["ht_time"].asInt64(), clock.ms) << "fused today";
    // The mark of a fusion lasts for the server day only; a day later ht_time is back at -1.
    clock.ms += 24 * kHourMs;
    EXPECT_EQ(entry("dev-a", b)["ht_time"].asInt64(), -1);

    // The sync itself still succeeds with 200; only the payment is dropped.
    EXPECT_EQ(get(sync + "&fid=" + std::to_string(stranger) + "&exp=30").status, 200);
    EXPECT_EQ(init("dev-s")["ug"]["exp"].asInt(), 0) << "only a friend can have been fused";

    // In order: a negative score, one above the largest signed 32-bit number, exponent notation,
    // exp without fid, fid without exp, exp one above the 30 accepted earlier, a score given twice
    // and a broken percent escape.
    for (const char* bad : {"&ug.scroe=-1", "&ug.scroe=2147483648", "&ug.scroe=1e5", "&exp=6",
                            "&fid=2", "&fid=2&exp=31", "&ug.scroe=1&ug.scroe=2", "&ug.scroe=%zz"})
        EXPECT_EQ(get(sync + bad).status, 400) << bad;
    EXPECT_EQ(get("/syncusergame?ug.scroe=5").status, 400);
    EXPECT_EQ(get("/syncusergame?ug.id=999&ug.scroe=5").status, 404);
    // None of the refused syncs touched the best score.
    EXPECT_EQ(entry("dev-a", player("dev-a"))["scroe"].asInt(), 5000);
}

TEST_P(ServerFixture, InviteLeavesAMessageForAFriendOnly) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a"), b = player("dev-b"), s = player("dev-s");
    // Becoming friends has already left messages, so the test compares with this count and not
    // with zero.
    const int before = init("dev-b")["msg_num"].asInt();
    EXPECT_EQ(
        parse(
            get("/ajax_invite/" + std::to_string(a) + "/g01/" + std::to_string(b)).body)["success"]
            .asString(),
        "1");
    // Unlike stamina, messages are not used up by an init: the earlier ones are still counted
    // here.
    EXPECT_EQ(init("dev-b")["msg_num"].asInt(), before + 1);
    EXPECT_EQ(
        parse(
            get("/ajax_invite/" + std::to_string(a) + "/g01/" + std::to_string(s)).body)["success"]
            .asString(),
        "0");
    // However many come, a player keeps the newest hundred.
    for (int i = 0; i < 120; ++i)
        get("/ajax_invite/" + std::to_string(a) + "/g01/" + std::to_string(b));
    EXPECT_EQ(init("dev-b")["msg_num"].asInt(), 100);
}

TEST_P(ServerFixture, RequestsSignedOverTheLastInitPathAreAccepted) {
    // The game signs add-friend, invite and the upload over its last init or sync path.
    const std::string initPath = "/init/dev-a/g01/android/1.0.0";
    // This has to come first: it creates uid 1, which the upload names, and makes this path the
    // device's last init.
    ASSERT_EQ(get(initPath).status, 200);
    const std::string upload = "/updateJson/1/g01/%7b%22Life%22%3a30%7d";
    EXPECT_EQ(server->handle(request(upload, initPath)).status, 200);
    // An init path of another device does not do, although the salt and the time are right.
    EXPECT_EQ(server->handle(request(upload, "/init/dev-b/g01/android/1.0.0")).status, 403);
    EXPECT_EQ(server->handle(request("/give_power/1/g01/2", initPath)).status, 403)
        << "a gift is signed over its own path";
}

TEST_P(ServerFixture, FriendListIsBestScoreFirstWithThePlayerInItsPlace) {
    const char* devices[] = {"dev-p", "dev-1", "dev-2", "dev-3", "dev-4"};
    const int scores[] = {200, 300, 100, 0, 200};
    std::vector<int64_t> uids;
    // Entry 0 is the player, who is nobody's friend yet and gets the lowest uid by going first.
    // That uid settles the tie at 200 with the last friend.
    for (int i = 0; i < 5; ++i) {
        if (i > 0) befriend("dev-p", devices[i]);
        const Json::Value v = init(devices[i]);
        uids.push_back(v["user"]["uid"].asInt64());
        ASSERT_EQ(get("/syncusergame?ug.id=" + std::to_string(v["ug"]["id"].asInt64()) +
                      "&ug.scroe=" + std::to_string(scores[i]))
                      .status,
                  200);
    }
    const Json::Value fsort = init("dev-p")["fsort"];
    // 300, then the two at 200 by uid (the player first, it came first), then 100 and 0.
    const int64_t want[] = {uids[1], uids[0], uids[4], uids[2], uids[3]};
    ASSERT_EQ(fsort.size(), 5u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(fsort[i]["uid"].asInt64(), want[i]) << i;
}
