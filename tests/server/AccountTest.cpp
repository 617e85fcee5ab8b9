// Accounts: the first init, signatures, registering, logging in, the gift confirmation.

#include "ServerFixture.h"

// Each test plays a device against the server through its request paths and judges the outcome
// mostly by the next init reply, where "user" is the account, "ug" the game record and "fsort" the
// score list. An init from an unseen device creates both account and record, so the tests start
// there and take their ids from it. get signs a request over its own path unless its second
// argument is false. Several tests write uid 1 out in full and so need their first device to be
// the first account in the store.
TEST_P(ServerFixture, FirstInitCreatesAnAccountAndAGameRecordPerDevice) {
    const Json::Value a = init("dev-a");
    EXPECT_EQ(a["switch"].asString(), "1");
    EXPECT_EQ(a["ug"]["newbag"].asInt(), 1);
    EXPECT_EQ(a["ug"]["json"].asString(), "");
    EXPECT_TRUE(a["user"]["passwd"].isNull());
    EXPECT_EQ(a["user"]["yaoqing"].asString().size(), 4u);
    ASSERT_EQ(a["fsort"].size(), 1u);  // the player's own entry
    EXPECT_EQ(a["fsort"][0]["uid"], a["user"]["uid"]);
    EXPECT_EQ(a["fsort"][0]["scroe"].asInt(), 0);
    EXPECT_TRUE(a["gsw"]["addfriend"].isBool());

    const Json::Value again = init("dev-a");
    EXPECT_EQ(again["user"]["uid"], a["user"]["uid"]);
    EXPECT_EQ(again["ug"]["id"], a["ug"]["id"]);
    EXPECT_NE(init("dev-b")["user"]["uid"], a["user"]["uid"]);
    // The refused init must also leave the device's record under g01, which the next line reads
    // back from the list.
    EXPECT_EQ(get("/init/dev-a/g02/android/1.0.0").status, 404) << "not a game of this server";
    EXPECT_EQ(init("dev-a")["fsort"][0]["usergame"].asString(), "g01");
}

TEST_P(ServerFixture, SignedRequestsWithoutAGoodSignatureAreRefusedAndChangeNothing) {
    const std::string path = "/init/dev-a/g01/android/1.0.0";
    struct Case {
        const char* what;
        zs::Request request;
    };
    // The second argument of request is the text that gets signed, then come the salt and a clock
    // offset in seconds. 660 seconds are eleven minutes, tried on both sides because a timestamp
    // from the future has to fail like a stale one.
    const Case cases[] = {
        {"unsigned", request(path, "")},
        {"wrong salt", request(path, path, "zorb-salt")},
        {"other text", request(path, "/init/dev-b/g01/android/1.0.0")},
        {"eleven minutes late", request(path, path, kTestSalt, -660)},
        {"eleven minutes early", request(path, path, kTestSalt, 660)},
    };
    for (const Case& c : cases) EXPECT_EQ(server->handle(c.request).status, 403) << c.what;
    // None of them made an account: the first good init gets uid 1.
    EXPECT_EQ(player("dev-a"), 1);
    // Uid 1 exists by now, so a request let through would have something to change. The init below
    // looks at three of the values carried here: newbag, the username and the json.
    for (const char* signedPath :
         {"/syncusergame?ug.id=1&ug.scroe=5", "/syncusergame2?ug.id=1&ug.newbag=2",
          "/userinfo?u.uid=1&u.username=x&u.headimg=1&u.passwd=p&u.sex=f", "/give_power/1/g01/2",
          "/ajax_get_power/1/g01/2", "/addFriend/1/21234/g01", "/ajax_invite/1/g01/2",
          "/updateJson/1/g01/%7b%22Life%22%3a1%7d"})
        EXPECT_EQ(get(signedPath, false).status, 403) << signedPath;
    const Json::Value v = init("dev-a");
    EXPECT_EQ(v["ug"]["newbag"].asInt(), 1);
    EXPECT_EQ(v["user"]["username"].asString(), "");
    EXPECT_EQ(v["ug"]["json"].asString(), "");
}

TEST_P(ServerFixture, RegisterEditAndTakenNicknames) {
    const int64_t a = player("dev-a"), b = player("dev-b");
    // Names go in already percent-encoded. The %26 in the password is an ampersand, so the query
    // has to be split into fields before its values are decoded.
    auto userinfo = [&](int64_t uid, const std::string& name, int head, const std::string& sex) {
        return get("/userinfo?u.uid=" + std::to_string(uid) + "&u.username=" + name +
                   "&u.headimg=" + std::to_string(head) + "&u.passwd=pw%26x&u.sex=" + sex);
    };
    zs::Reply r = userinfo(a, "a+b%2fc", 3, "m");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "1");
    Json::Value v = init("dev-a");
    // In a query value a plus is a space and %2f a slash, so a+b%2fc is stored as "a b/c".
    EXPECT_EQ(v["user"]["username"].asString(), "a b/c");
    EXPECT_EQ(v["user"]["headimg"].asString(), "3");
    EXPECT_EQ(v["user"]["sex"].asString(), "m");
    EXPECT_FALSE(v["user"]["passwd"].asString().empty());

    EXPECT_EQ(userinfo(b, "a+b%2fc", 1, "f").body, "-1");
    EXPECT_EQ(userinfo(a, "a+b%2fc", 5, "f").body, "1") << "keeping one's own name is no clash";
    // The new name is two three-byte characters. Taking it releases the old one, which the other
    // player can then claim two lines further down.
    EXPECT_EQ(userinfo(a, "%e8%90%8c%e7%8f%a0", 5, "f").body, "1");
    EXPECT_EQ(init("dev-a")["user"]["username"].asString(), "萌珠");
    EXPECT_EQ(userinfo(b, "a+b%2fc", 1, "f").body, "1") << "the old name is free again";
    EXPECT_EQ(userinfo(999, "nobody", 1, "f").status, 404);
    // Quotes and backslashes come back whole inside the JSON of the init reply.
    EXPECT_EQ(userinfo(a, "T%22o%5cm%7b", 5, "f").body, "1");
    // T%22o%5cm%7b decodes to a quote, a backslash and an open brace among letters. The user
    // section and the score list both carry the name, so both have to escape it.
    EXPECT_EQ(init("dev-a")["user"]["username"].asString(), "T\"o\\m{");
    EXPECT_EQ(entry("dev-a", a)["username"].asString(), "T\"o\\m{");
}

TEST_P(ServerFixture, UserInfoValidatesEveryField) {
    const int64_t a = player("dev-a");
    const std::string uid = std::to_string(a);
    const std::string good = "u.username=Tom&u.headimg=17&u.passwd=pw&u.sex=f";
    // Each entry breaks one rule: a name of thirteen characters, a head image just outside the
    // range on either side (17 still passes in good), an empty or eleven-character password, an
    // unknown sex, an empty name, a name cut after two bytes of a three-byte character, and a uid
    // that is no number, given twice or missing.
    const std::string bad[] = {
        "u.uid=" + uid + "&u.username=1234567890123&u.headimg=1&u.passwd=pw&u.sex=f",
        "u.uid=" + uid + "&u.username=Tom&u.headimg=18&u.passwd=pw&u.sex=f",
        "u.uid=" + uid + "&u.username=Tom&u.headimg=-1&u.passwd=pw&u.sex=f",
        "u.uid=" + uid + "&u.username=Tom&u.headimg=1&u.passwd=&u.sex=f",
        "u.uid=" + uid + "&u.username=Tom&u.headimg=1&u.passwd=12345678901&u.sex=f",
        "u.uid=" + uid + "&u.username=Tom&u.headimg=1&u.passwd=pw&u.sex=x",
        "u.uid=" + uid + "&u.username=&u.headimg=1&u.passwd=pw&u.sex=f",
        "u.uid=" + uid + "&u.username=%e8%90&u.headimg=1&u.passwd=pw&u.sex=f",
        "u.uid=abc&" + good,
        "u.uid=" + uid + "&u.uid=" + uid + "&" + good,
        good,
    };
    for (const std::string& q : bad) EXPECT_EQ(get("/userinfo?" + q).status, 400) << q;
    // The name is still empty, so no refused request was saved in part. The accepted one after it
    // proves that the fields in good were not what failed the last cases.
    EXPECT_EQ(init("dev-a")["user"]["username"].asString(), "");
    EXPECT_EQ(get("/userinfo?u.uid=" + uid + "&" + good).body, "1");
}

TEST_P(ServerFixture, PasswordsAreStoredOnlyAsSlowHashes) {
    const int64_t a = player("dev-a");
    ASSERT_EQ(get("/userinfo?u.uid=" + std::to_string(a) +
                  "&u.username=Tom&u.headimg=1&u.passwd=Secret77&u.sex=f")
                  .body,
              "1");
    // Read straight from the store, since no reply shows the hash. rfind with position 0 finds the
    // text only at the very start, which makes it a prefix test.
    const std::string hash = scalar("SELECT passwd_hash FROM accounts WHERE uid = 1");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Secret77"), std::string::npos);
    EXPECT_NE(init("dev-a")["user"]["passwd"].asString(), "Secret77");
}

TEST_P(ServerFixture, LoginMovesTheDeviceToTheAccountWithItsSnapshot) {
    const int64_t a = player("dev-a");
    ASSERT_EQ(get("/userinfo?u.uid=" + std::to_string(a) +
                  "&u.username=%e8%90%8c+1&u.headimg=2&u.passwd=p%23w&u.sex=f")
                  .body,
              "1");
    // The upload decodes to {"GemNumber":42} and goes to the first account, so that the login
    // further down can show the snapshot coming along with it.
    ASSERT_EQ(get("/updateJson/" + std::to_string(a) + "/g01/%7b%22GemNumber%22%3a42%7d").status,
              200);
    const int64_t newcomer = player("dev-c");
    EXPECT_NE(newcomer, a);

    struct Case {
        const char* name;
        const char* password;
    };
    // Near misses of the name with its space and the password p#w: the # left out, the last letter
    // cut off, an unknown name, and the name cut before its space. All get the same status and the
    // same "-1", so the reply does not tell a wrong name from a wrong password.
    for (const Case& c : {Case{"%e8%90%8c+1", "pw"}, Case{"%e8%90%8c+1", "p%23"},
                          Case{"nobody", "p%23w"}, Case{"%e8%90%8c", "p%23w"}}) {
        const zs::Reply r =
            get(std::string("/do_login/") + c.name + "/" + c.password + "/dev-c/g01/android/1.0.0",
                false);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "-1") << c.name << " " << c.password;
    }
    // A failed login must leave the device on the account it had.
    EXPECT_EQ(player("dev-c"), newcomer);

    EXPECT_EQ(get("/do_login/%e8%90%8c+1/p%23w/dev-c/g01/android/1.0.0", false).body, "1");
    const Json::Value v = init("dev-c");
    EXPECT_EQ(v["user"]["uid"].asInt64(), a);
    // The snapshot travels as a string holding JSON text, so it needs a parse of its own after the
    // reply's.
    EXPECT_EQ(parse(v["ug"]["json"].asString())["GemNumber"].asInt(), 42);
    EXPECT_EQ(player("dev-a"), a) << "the first device keeps its account too";
}

TEST_P(ServerFixture, GiftConfirmationEndsTheNewPlayerGift) {
    const Json::Value v = init("dev-a");
    // This request names the game record, not the account, hence the id from "ug" and not the uid.
    const std::string id = std::to_string(v["ug"]["id"].asInt64());
    EXPECT_EQ(get("/syncusergame2?ug.id=" + id + "&ug.newbag=3").status, 400);
    EXPECT_EQ(get("/syncusergame2?ug.id=999&ug.newbag=2").status, 404);
    const zs::Reply r = get("/syncusergame2?ug.id=" + id + "&ug.newbag=2");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");
    EXPECT_EQ(init("dev-a")["ug"]["newbag"].asInt(), 2);
}

TEST_P(ServerFixture, ServerTimeRunsOnTheServerClock) {
    EXPECT_EQ(get("/getTime", false).body, std::to_string(clock.ms));
    // Moving the clock between two calls shows that the time is read for each request; the reply
    // is bare milliseconds.
    clock.ms += 1500;
    EXPECT_EQ(get("/getTime", false).body, std::to_string(clock.ms));
}
