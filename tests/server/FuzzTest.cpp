// A bounded, seeded fuzz run: requests built from the game's own paths with their values
// swapped for hostile ones, most of them correctly signed so they get past the signature
// check into the handlers. The server must answer every one with a 2xx/4xx, and requests
// without a signature must change no player's data.

#include <random>

#include "ServerFixture.h"

namespace {

// fill turns one of these patterns into a request by putting a value in place of each $. The test
// sends a first round, mostly signed, and checks only that the answers are well formed; a second
// round without a valid signature runs between two playerData texts that must be equal. Patterns,
// values and noise are drawn from one generator with a fixed seed, so adding an entry or a draw
// changes the requests that follow.
const char* kTemplates[] = {
    "/init/$/$/$/$",
    "/syncusergame?ug.id=$&ug.scroe=$",
    "/syncusergame?ug.id=$&ug.scroe=$&fid=$&exp=$",
    "/syncusergame?$=$&$=$",
    "/syncusergame2?ug.id=$&ug.newbag=$",
    "/userinfo?u.uid=$&u.username=$&u.headimg=$&u.passwd=$&u.sex=$",
    "/do_login/$/$/$/$/$/$",
    "/give_power/$/$/$",
    "/ajax_get_power/$/$/$",
    "/ajax_invite/$/$/$",
    "/addFriend/$/$/$",
    "/updateJson/$/$/$",
    "/updateJson/$/$/%7b%22$%22%3a$%7d",
    "/getTime",
    "/person/$/$/$",
    "/friendlist/$/$",
    "/msg_center/$/$",
    "/rank/$/$",
    "/more_game/$/$",
    "/redeem/$/$?code=$",
    "/talk/$/$/$?text=$",
    "/huodong/$/$/$",
    "/fr_srch/$/$?q=$",
    "/$",
    "/$/$/$/$/$/$/$/$/$",
};

// Many values sit on both sides of a limit, such as 17 and 18 for the head image, 30 and 31 for
// exp, or the largest signed 32-bit number and the next one. Small ids and dev-a reach real
// players, field names fill the patterns whose keys are open, and the rest are broken escapes,
// invalid UTF-8 and odd syntax.
const char* kValues[] = {
    "1",
    "2",
    "3",
    "0",
    "-1",
    "17",
    "18",
    "30",
    "31",
    "2147483647",
    "2147483648",
    "9223372036854775807",
    "99999999999999999999",
    "1e5",
    "0x10",
    "g01",
    "android",
    "1.0.0",
    "dev-a",
    "dev-b",
    "",
    "%",
    "%zz",
    "%00",
    "%e8%90%8c",
    "%ff%fe",
    "+",
    "a+b%2fc",
    "%3cscript%3e",
    "'; DROP TABLE accounts; --",
    "\"",
    "%22",
    "..",
    "../..",
    "null",
    "[]",
    "{}",
    "%7b%7d",
    "%7b%22GemNumber%22%3a1%7d",
    "m",
    "f",
    "x",
    "u.uid",
    "ug.id",
    "fid",
    "exp",
    "Tom",
    "12345678901234567890123456789",
    "%e8%90%8c%e8%90%8c%e8%90%8c%e8%90%8c%e8%90%8c%e8%90%8c%e8%90%8c",
};

std::string fill(std::mt19937& rng, const std::string& pattern) {
    std::string out;
    for (const char c : pattern) {
        if (c != '$') {
            out += c;
            continue;
        }
        // About one value in fifty is a single letter repeated 1 to 3000 times, to try lengths
        // that the table lacks.
        if (rng() % 50 == 0) {
            out += std::string(1 + rng() % 3000, 'a' + static_cast<char>(rng() % 26));
        } else {
            out += kValues[rng() % std::size(kValues)];
        }
    }
    // Now and then a few bytes of noise anywhere.
    if (rng() % 8 == 0 && !out.empty()) {
        // One to four bytes are overwritten in place, so the length stays, but slashes and the
        // path's own words can be hit too.
        const int n = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < n; ++k) out[rng() % out.size()] = static_cast<char>(rng());
    }
    return out;
}

/// The players' data as one text, to see whether anything changed.
std::string playerData(zs::Connection* c) {
    // Failures come back as text without the name Alice, so the caller's search for it stops the
    // test before two equal failures could pass as unchanged data.
    if (!c) return "open failed";
    std::string out;
    // The number beside each query is its count of columns and must follow any change to the
    // select list, because the loop below reads exactly that many. The ORDER BY makes equal data
    // give equal text.
    const std::pair<const char*, int> tables[] = {
        {"SELECT uid, username, headimg, sex, passwd_hash, invite, created FROM accounts ORDER BY "
         "uid",
         7},
        {"SELECT device, uid FROM devices ORDER BY device", 2},
        {"SELECT id, uid, game, best, power, gold, exp, newbag, pinglun, user_level, game_level, "
         "json, power_taken FROM games ORDER BY id",
         13},
        {"SELECT uid, fuid, since FROM friends ORDER BY uid, fuid", 3},
        {"SELECT game, giver, receiver, state, ask_time, fused_time FROM gifts ORDER BY game, "
         "giver, receiver",
         6},
        {"SELECT game, giver, day, count FROM gift_days ORDER BY game, giver", 4},
        {"SELECT id, giver, receiver FROM gift_log ORDER BY id", 3}};
    for (const auto& [sql, columns] : tables) {
        zs::Statement s = c->prepare(sql);
        while (s.step()) {
            for (int i = 0; i < columns; ++i) {
                out += s.isNull(i) ? "NULL" : s.text(i);
                out += '|';
            }
            out += '\n';
        }
    }
    if (c->failed()) return "query failed: " + c->lastError();
    return out;
}

}  // namespace

TEST_P(ServerFixture, FuzzedRequestsAreAnsweredAndUnsignedOnesChangeNothing) {
    // Creates uids 1 and 2, which the small numbers in kValues then hit. Alice occurs in no
    // pattern or value, so finding the name later proves that the text holds real rows.
    befriend("dev-a", "dev-b");
    ASSERT_EQ(get("/userinfo?u.uid=1&u.username=Alice&u.headimg=1&u.passwd=Zq9%21v&u.sex=f").body,
              "1");
    std::mt19937 rng(7);
    auto check = [](const zs::Reply& r, const std::string& target) {
        // A redirect fails here just as a server error does.
        EXPECT_TRUE((r.status >= 200 && r.status < 300) || (r.status >= 400 && r.status < 500))
            << r.status << " for " << target;
        if (r.contentType.find("json") != std::string::npos) {
            EXPECT_TRUE(parse(r.body).isObject()) << target;
        }
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string target = fill(rng, kTemplates[rng() % std::size(kTemplates)]);
        // Four requests in five are signed over their own target, the rest are sent unsigned.
        zs::Request r = request(target, rng() % 5 ? target : std::string());
        // The header is replaced after signing, so the timestamp no longer is the one the request
        // was made with.
        if (rng() % 20 == 0) r.headers["timestamp"] = kValues[rng() % std::size(kValues)];
        if (rng() % 40 == 0) r.method = "POST";
        check(server->handle(r), target);
        // Half a minute on average, about 25 hours over 3000 requests, so three-hour waits run out
        // and the server day changes during the run.
        clock.ms += rng() % 60000;
    }

    const std::string before = playerData(rawConnection().get());
    ASSERT_NE(before.find("Alice"), std::string::npos) << before;
    for (int i = 0; i < 1500; ++i) {
        const std::string target = fill(rng, kTemplates[rng() % std::size(kTemplates)]);
        zs::Request r = request(target, "");
        if (rng() % 3 == 0) {
            // Signed, but not with the server's salt or not over this request.
            r = request(target, rng() % 2 ? target : "/init/dev-a/g01/android/1.0.0", "zorb-salt");
        }
        check(server->handle(r), target);
    }
    EXPECT_EQ(playerData(rawConnection().get()), before);
    // This init comes after the comparison because an init may itself write, for example when it
    // hands stamina over.
    EXPECT_EQ(init("dev-a")["user"]["username"].asString(), "Alice");
}
