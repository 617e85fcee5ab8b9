// The community and notice pages.
#include <sqlite3.h>

#include "ServerFixture.h"

namespace {
bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}
}  // namespace

TEST_P(ServerFixture, EveryPageAnswersWithThePlayersOwnData) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a");
    ASSERT_EQ(get("/userinfo?u.uid=" + std::to_string(a) +
                  "&u.username=Alice&u.headimg=1&u.passwd=p&u.sex=f")
                  .body,
              "1");
    // Most pages name the player by device, while redeem takes the uid and talk takes both, which
    // is why the uid is fetched first.
    const std::string pages[] = {
        "/person/dev-a/g01/1.0.0",
        "/friendlist/dev-a/g01",
        "/msg_center/dev-a/g01",
        "/rank/dev-a/g01",
        "/more_game/dev-a/g01",
        "/redeem/" + std::to_string(a) + "/g01",
        "/talk/dev-a/" + std::to_string(a) + "/g01",
        "/huodong/dev-a/g01/android",
        "/fr_srch/dev-a/g01",
    };
    for (const std::string& p : pages) {
        // Passing false leaves out the signature headers, so this also pins down that pages open
        // without a signature.
        const zs::Reply r = get(p, false);
        EXPECT_EQ(r.status, 200) << p;
        EXPECT_TRUE(contains(r.contentType, "text/html")) << p;
        EXPECT_TRUE(contains(r.body, "</html>")) << p;
    }
    EXPECT_TRUE(contains(get("/person/dev-a/g01/1.0.0", false).body, "Alice"));
    // friendNumber is the uid directly followed by the yaoqing text, so the page must print the
    // two unbroken for this to match.
    EXPECT_TRUE(contains(get("/person/dev-a/g01/1.0.0", false).body, friendNumber("dev-a")));
    EXPECT_TRUE(contains(get("/rank/dev-b/g01", false).body, "Alice"));

    // In order: an unknown device, a missing segment, an extra segment, an unknown uid, an unknown
    // route and a malformed percent escape.
    for (const char* p : {"/person/nobody/g01/1.0.0", "/rank/dev-a", "/friendlist/dev-a/g01/x",
                          "/redeem/999/g01", "/nothing/here", "/rank/dev%zz/g01"})
        EXPECT_EQ(get(p, false).status, 404) << p;
}

TEST_P(ServerFixture, PagesEscapeEveryTextAPlayerTyped) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a");
    // "<b>&\"'" as the game encodes it
    ASSERT_EQ(get("/userinfo?u.uid=" + std::to_string(a) +
                  "&u.username=%3cb%3e%26%22'&u.headimg=1&u.passwd=p&u.sex=f")
                  .body,
              "1");
    const std::string talk = "/talk/dev-a/" + std::to_string(a) + "/g01";
    // The text is posted by the page request itself, so it has to run before the pages below are
    // collected.
    ASSERT_EQ(get(talk + "?text=%3cscript%3ealert(1)%3c%2fscript%3e", false).status, 200);
    const std::string shown[] = {
        get("/rank/dev-b/g01", false).body,           get("/friendlist/dev-b/g01", false).body,
        get("/msg_center/dev-b/g01", false).body,     get(talk, false).body,
        get("/fr_srch/dev-b/g01?q=%3cb", false).body, get("/person/dev-a/g01/1.0.0", false).body,
    };
    // These checks only prove absence, and an empty page would pass them. The positive checks
    // after the loop show that the text was really there, in escaped form.
    for (const std::string& html : shown) {
        EXPECT_FALSE(contains(html, "<b>&\"'")) << html;
        EXPECT_FALSE(contains(html, "<script>")) << html;
    }
    EXPECT_TRUE(contains(shown[0], "&lt;b&gt;&amp;&quot;&#39;"));
    EXPECT_TRUE(contains(shown[3], "&lt;script&gt;alert(1)&lt;/script&gt;"));
    // The query was only "<b", so the escaped "&gt;&amp;" that follows must come from the player's
    // name in the results and not from an echo of the query.
    EXPECT_TRUE(contains(shown[4], "&lt;b&gt;&amp;"));
}

TEST_P(ServerFixture, ReadingMessagesAndFriendsClearsTheBadges) {
    befriend("dev-a", "dev-b");
    const int64_t a = player("dev-a"), b = player("dev-b");
    ASSERT_EQ(
        parse(get("/give_power/" + std::to_string(a) + "/g01/" + std::to_string(b)).body)["success"]
            .asString(),
        "1");
    // One friend request and one gift add up to two messages and one application. player("dev-b")
    // already ran an init after the friend request, so an init alone must not clear the counts.
    Json::Value v = init("dev-b");
    EXPECT_EQ(v["msg_num"].asInt(), 2);
    EXPECT_EQ(v["fr_apply_num"].asInt(), 1);
    // Fetching these two pages is what marks things as read; the next init must then report zero
    // for both counts.
    EXPECT_TRUE(contains(get("/msg_center/dev-b/g01", false).body, "送给你1点体力"));
    EXPECT_TRUE(contains(get("/friendlist/dev-b/g01", false).body, friendNumber("dev-a")));
    v = init("dev-b");
    EXPECT_EQ(v["msg_num"].asInt(), 0);
    EXPECT_EQ(v["fr_apply_num"].asInt(), 0);
}

TEST_P(ServerFixture, TalkPostsOnlyInTheDevicesOwnName) {
    const int64_t a = player("dev-a"), b = player("dev-b");
    // The uid belongs to dev-b but the device is dev-a, so the post is refused. The next check
    // makes sure that nothing was stored under dev-a either.
    EXPECT_EQ(get("/talk/dev-a/" + std::to_string(b) + "/g01?text=hello", false).status, 403);
    EXPECT_FALSE(contains(get("/talk/dev-a/" + std::to_string(a) + "/g01", false).body, "hello"));
    // One character over the limit: the page answers with a text that names 140.
    EXPECT_TRUE(contains(
        get("/talk/dev-a/" + std::to_string(a) + "/g01?text=" + std::string(141, 'x'), false).body,
        "140"));
}

TEST_P(ServerFixture, FriendSearchAndRedeemCodes) {
    const int64_t a = player("dev-a"), b = player("dev-b");
    ASSERT_EQ(get("/userinfo?u.uid=" + std::to_string(b) +
                  "&u.username=Bobby&u.headimg=1&u.passwd=p&u.sex=m")
                  .body,
              "1");
    // "obb" sits inside "Bobby", so the search has to match in the middle of a name and not just
    // at its start.
    EXPECT_TRUE(contains(get("/fr_srch/dev-a/g01?q=obb", false).body, friendNumber("dev-b")));
    EXPECT_FALSE(contains(get("/fr_srch/dev-a/g01?q=zzz", false).body, friendNumber("dev-b")));

    ASSERT_TRUE(exec("INSERT INTO redeem_codes VALUES ('NEWYEAR', 15, 1)"));
    const std::string redeem = "/redeem/" + std::to_string(a) + "/g01?code=";
    // The first use pays out 15. The same player's second try and another player's try are both
    // refused.
    EXPECT_TRUE(contains(get(redeem + "NEWYEAR", false).body, "15"));
    EXPECT_TRUE(contains(get(redeem + "NEWYEAR", false).body, "无效"));
    EXPECT_TRUE(
        contains(get("/redeem/" + std::to_string(b) + "/g01?code=NEWYEAR", false).body, "无效"))
        << "used up";
    // The redeemed gold is handed over by the first init and is gone from the second. An extra
    // init("dev-a") between the redeeming and this line would swallow the 15 and break the check.
    EXPECT_EQ(init("dev-a")["ug"]["gold"].asInt(), 15);
    EXPECT_EQ(init("dev-a")["ug"]["gold"].asInt(), 0);
}
