// What goes on the wire and how replies are read: paths, encodings, signatures, and the
// defensive readers every reply goes through.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "engine/JsonText.h"
#include "engine/Url.h"
#include "online/ServerProtocol.h"

namespace proto = ServerProtocol;

// Two encodings are in play: a user name turns a space into "+", while a password or device id
// turns it into "%20". Swapping them changes the bytes sent, and with them the signature over the
// path.
TEST(ServerProtocol, PathsEncodeEveryOutsideValue) {
    // Fields left unset in the sync cases drop out of the query, but a field set to zero is sent:
    // exp = 0 yields "&exp=0", so unset and zero must stay distinct.
    const std::pair<std::string, std::string> cases[] = {
        {proto::initPath("dev/1 x", "g01", "android", "1.0.0"),
         "/init/dev%2f1%20x/g01/android/1.0.0"},
        {proto::syncPath(5, {}), "/syncusergame?ug.id=5"},
        {proto::syncPath(5, {.score = 900}), "/syncusergame?ug.id=5&ug.scroe=900"},
        {proto::syncPath(5, {.score = 900, .gameLevel = 2, .friendUid = 8, .exp = 0}),
         "/syncusergame?ug.id=5&ug.scroe=900&ug.game_level=2&fid=8&exp=0"},
        // Raw, "&" would start a new key and "#" would end the request there.
        {proto::userInfoPath(7, "a b/c", 4, "p&w #%", "f"),
         "/userinfo?u.uid=7&u.username=a+b%2fc&u.headimg=4&u.passwd=p%26w%20%23%25&u.sex=f"},
        {proto::userInfoPath(7, "\xe5\xb0\x8f\xe7\x8c\xab", 0, "x", "m"),  // 小猫
         "/userinfo?u.uid=7&u.username=%e5%b0%8f%e7%8c%ab&u.headimg=0&u.passwd=x&u.sex=m"},
        {proto::loginPath("bo b", "a/b", "d-1", "g01", "android", "1.0.0"),
         "/do_login/bo+b/a%2fb/d-1/g01/android/1.0.0"},
        {proto::givePath(7, "g01", 9), "/give_power/7/g01/9"},
        {proto::askPath(7, "g01", 9), "/ajax_get_power/7/g01/9"},
        {proto::addFriendPath(7, "12ab/../x", "g01"), "/addFriend/7/12ab%2f..%2fx/g01"},
        {proto::giftPath(3), "/syncusergame2?ug.id=3&ug.newbag=2"},
        {proto::invitePath(7, "g01", 9), "/ajax_invite/7/g01/9"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// The whole JSON text has to travel as one path segment, so the values hold characters that would
// split the path, start a query or end the request if they went out raw.
TEST(ServerProtocol, TheUploadedSnapshotIsOneSegmentThatDecodesBack) {
    Json::Value snapshot;
    snapshot["GemNumber"] = 40;
    snapshot["userLv"] = 3;
    snapshot["enemy"] = "1^3^1|2^1^0|";
    snapshot["note"] = "a b/c?d#e\n";
    const std::string path = proto::uploadPath(7, "g01", snapshot);
    const std::string prefix = "/updateJson/7/g01/";
    // rfind with start 0 can match only at the very beginning. It is an assert because the substr
    // below would cut in the wrong place under another prefix.
    ASSERT_EQ(path.rfind(prefix, 0), 0u);
    const std::string segment = path.substr(prefix.size());
    for (char c : std::string("/?#{}\" \n|^")) EXPECT_EQ(segment.find(c), std::string::npos) << c;
    Json::Value back;
    // Decoding comes before parsing, and values are compared rather than text, so member order and
    // white space in the uploaded JSON don't matter.
    ASSERT_TRUE(engine::parseJson(engine::percentDecode(segment), back));
    EXPECT_EQ(back, snapshot);
}

// Covers the zero byte and the bytes above 127 too, which a C string or a signed char would
// mishandle.
TEST(ServerProtocol, PercentEncodingRoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string encoded = engine::percentEncode(all);
    for (char c : encoded)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~%", c)) << c;
    EXPECT_EQ(engine::percentDecode(encoded), all);
    EXPECT_EQ(engine::percentDecode("100%"), "100%") << "a lone percent sign stays";
    // Malformed escapes pass through unchanged: "zz" is not hexadecimal and "%4" lacks its second
    // digit.
    EXPECT_EQ(engine::percentDecode("%zz%4"), "%zz%4");
    // The decoder takes both cases of hex digits, although the paths above are written in lower
    // case.
    EXPECT_EQ(engine::percentDecode("%2F%2f"), "//");
}

// The time is signed and also sent in clear as the second header, so both must come from the same
// value. One second more, with path and salt unchanged, has to give another x-auth.
TEST(ServerProtocol, SignaturesCoverThePathTheTimeAndTheSalt) {
    // MD5("/init/a/g01/android/1.0.0" "1700000000" "zorb-salt"), computed apart from the game.
    const auto headers =
        proto::signatureHeaders("/init/a/g01/android/1.0.0", 1700000000, "zorb-salt");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], "x-auth:ae7971915e3ce4cce75256bbd396b47a");
    EXPECT_EQ(headers[1], "timestamp:1700000000");
    EXPECT_NE(proto::signatureHeaders("/init/a/g01/android/1.0.0", 1700000001, "zorb-salt")[0],
              headers[0]);

    // Tags are matched whole: "21" and "100" are unsigned although they begin with the signed tags
    // "2" and "1".
    const std::pair<const char*, bool> tags[] = {
        {"0", true}, {"1", true}, {"2", true},  {"3", true},   {"4", true},   {"6", true},
        {"7", true}, {"8", true}, {"11", true}, {"21", false}, {"100", false}};
    for (auto [tag, signedTag] : tags) EXPECT_EQ(proto::isSignedTag(tag), signedTag) << tag;
}

// The fallback -9 appears in no input, so a result of -9 can only mean the value was refused.
// headOf has its own fallback, 0.
TEST(ServerProtocol, ReplyMembersOfTheWrongTypeReadAsTheirFallback) {
    // 2^40 does not fit in an int; the shift is done in 64 bits because a plain int would overflow
    // before the value was stored.
    Json::Value big = Json::Value::Int64(1) << 40;
    // Text counts as a number only if all of it is a plain integer in range: "-3" reads as -3, but
    // "1e3" and " 5" are refused. headOf narrows further: 17 is accepted, while 18 and -3 are
    // valid integers that still become 0.
    const struct {
        Json::Value v;
        int asInt;
        int head;
    } cases[] = {
        {Json::Value(12), 12, 12},
        {Json::Value("12"), 12, 12},
        {Json::Value("-3"), -3, 0},
        {Json::Value("1e3"), -9, 0},
        {Json::Value(3.5), -9, 0},
        {big, -9, 0},
        {Json::Value("99999999999"), -9, 0},
        {Json::Value(true), -9, 0},
        {Json::Value(), -9, 0},
        {Json::Value(Json::arrayValue), -9, 0},
        {Json::Value(18), 18, 0},
        {Json::Value("17"), 17, 17},
        {Json::Value(" 5"), -9, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proto::intOf(c.v, -9), c.asInt) << c.v.toStyledString();
        EXPECT_EQ(proto::headOf(c.v), c.head) << c.v.toStyledString();
    }
    EXPECT_EQ(proto::int64Of(Json::Value("1772625600000")), 1772625600000);
    // There is no conversion the other way: a number is not turned into text, nor the text "true"
    // into a boolean.
    EXPECT_EQ(proto::textOf(Json::Value(5)), "");
    EXPECT_FALSE(proto::boolOf(Json::Value("true")));

    // A reply may be valid JSON and still not be an object; looking up a key must then give null
    // instead of raising jsoncpp's error for a non-object.
    const Json::Value notAnObject("x");
    EXPECT_TRUE(proto::memberOf(notAnObject, "uid").isNull());
    const Json::Value object(Json::objectValue);
    EXPECT_TRUE(proto::memberOf(object, "uid").isNull());
    EXPECT_EQ(object.size(), 0u) << "reading never adds a member";
}

// The number 1 is not enough, nor is an array holding the same two words. A body that is no JSON
// at all, such as an HTML error page or an empty reply, counts as failure too.
TEST(ServerProtocol, OnlyTheTextOneIsSuccess) {
    const std::pair<const char*, bool> bodies[] = {
        {R"({"success":"1"})", true},  {R"({"success":1})", false}, {R"({"success":"0"})", false},
        {R"(["success","1"])", false}, {"<html>", false},           {"", false},
    };
    for (auto [body, ok] : bodies) EXPECT_EQ(proto::succeeded(body), ok) << body;
}
