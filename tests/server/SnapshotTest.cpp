// The profile snapshot upload and what comes back with the next init.
#include "ServerFixture.h"

TEST_P(ServerFixture, UploadStoresTheSnapshotForTheNextInit) {
    const int64_t a = player("dev-a");
    const std::string base = "/updateJson/" + std::to_string(a) + "/g01/";
    // Encoded as the game encodes it, with the line feed it ends on.
    EXPECT_EQ(
        get(base + "%7b%22GemNumber%22%3a20%2c%22enemy%22%3a%221%5e3%5e1%7c2%5e1%5e0%7c%22%7d%0a")
            .status,
        200);
    Json::Value snapshot = parse(init("dev-a")["ug"]["json"].asString());
    EXPECT_EQ(snapshot["GemNumber"].asInt(), 20);
    EXPECT_EQ(snapshot["enemy"].asString(), "1^3^1|2^1^0|");
    // A slash inside a string arrives raw from a game that does not encode it.
    EXPECT_EQ(get(base + "{\"enemy\":\"a/b\",\"Life\":3}").status, 200);
    snapshot = parse(init("dev-a")["ug"]["json"].asString());
    EXPECT_EQ(snapshot["enemy"].asString(), "a/b");
    EXPECT_FALSE(snapshot.isMember("GemNumber")) << "a snapshot replaces the one before";
}

TEST_P(ServerFixture, MalformedSnapshotsAreRefusedAndKeepTheStoredOne) {
    const int64_t a = player("dev-a");
    const std::string base = "/updateJson/" + std::to_string(a) + "/g01/";
    ASSERT_EQ(get(base + "%7b%22Life%22%3a5%7d").status, 200);
    std::string many = "{";
    for (int i = 0; i < 65; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    many += "}";
    const std::string bad[] = {
        "",
        "%7b",
        "[1,2]",
        "5",
        "%7b%7d",
        "{\"Life\":1.5}",
        "{\"Life\":[1]}",
        "{\"Life\":{\"x\":1}}",
        "{\"Life\":1,\"Life\":2}",
        "{\"bad key\":1}",
        "{\"Life\":99999999999}",
        "{\"Life\":1}garbage",
        many,
        "%7b%22Life%22%3a5%7d%zz",
        "{\"e\":\"\xff\"}",
    };
    for (const std::string& b : bad) EXPECT_EQ(get(base + b).status, 400) << b;
    EXPECT_EQ(get("/updateJson/0/g01/%7b%22Life%22%3a5%7d").status, 400);
    EXPECT_EQ(get("/updateJson/999/g01/%7b%22Life%22%3a5%7d").status, 404);
    EXPECT_EQ(get("/updateJson/" + std::to_string(a) + "/g99/%7b%22Life%22%3a5%7d").status, 404);
    EXPECT_EQ(parse(init("dev-a")["ug"]["json"].asString())["Life"].asInt(), 5);
}
