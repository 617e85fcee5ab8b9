/*
 * Builds the request paths and the signature header lines, and reads reply members defensively. A
 * reply body goes through `parseObject`, `memberOf` then picks a member, and `intOf`, `textOf` and
 * their siblings turn it into a plain value, with a fallback for a missing member or a wrong type.
 * The paths carry no host, and the signature covers their exact text, so a path must not be
 * altered between signing and sending.
 */
#include "online/ServerProtocol.h"

#include <climits>

#include "engine/JsonText.h"
#include "engine/Url.h"
#include "online/MD5.h"
#include "online/ime.h"

using engine::percentEncode;

namespace ServerProtocol {

namespace {

std::string num(int n) { return std::to_string(n); }

// Decimal text with an optional sign and at most 19 digits; false for anything else.
bool parseDecimal(const std::string& s, int64_t& out) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Refuses "" and a lone sign. Eighteen digits stay below 10^18, so `n` cannot overflow in the
    // loop.
    if (i == s.size() || s.size() - i > 18) return false;
    int64_t n = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] < '0' || s[j] > '9') return false;
        n = n * 10 + (s[j] - '0');
    }
    out = s[0] == '-' ? -n : n;
    return true;
}

}  // namespace

std::string initPath(const std::string& deviceId, const std::string& gameId,
                     const std::string& platform, const std::string& version) {
    return "/init/" + percentEncode(deviceId) + "/" + percentEncode(gameId) + "/" +
           percentEncode(platform) + "/" + percentEncode(version);
}

std::string syncPath(int ugid, const SyncValues& v) {
    std::string p = "/syncusergame?ug.id=" + num(ugid);
    auto add = [&p](const char* key, int value) {
        // -1 marks a value as absent, so a real -1 cannot be sent here. With `ugid` 5, score 120,
        // friend 7 and exp 3 the path is "/syncusergame?ug.id=5&ug.scroe=120&fid=7&exp=3".
        if (value != -1) p += std::string("&") + key + "=" + num(value);
    };
    add("ug.scroe", v.score);
    add("ug.gold", v.gold);
    add("ug.power", v.power);
    add("ug.sliver", v.sliver);
    add("ug.user_level", v.userLevel);
    add("ug.game_level", v.gameLevel);
    if (v.friendUid != -1) p += "&fid=" + num(v.friendUid) + "&exp=" + num(v.exp);
    return p;
}

std::string userInfoPath(int uid, const std::string& name, int head, const std::string& password,
                         const std::string& sex) {
    return "/userinfo?u.uid=" + num(uid) + "&u.username=" + ime::URLEncode(name) +
           "&u.headimg=" + num(head) + "&u.passwd=" + percentEncode(password) +
           "&u.sex=" + percentEncode(sex);
}

std::string loginPath(const std::string& name, const std::string& password,
                      const std::string& deviceId, const std::string& gameId,
                      const std::string& platform, const std::string& version) {
    return "/do_login/" + ime::URLEncode(name) + "/" + percentEncode(password) + "/" +
           percentEncode(deviceId) + "/" + percentEncode(gameId) + "/" + percentEncode(platform) +
           "/" + percentEncode(version);
}

std::string givePath(int uid, const std::string& gameId, int friendUid) {
    return "/give_power/" + num(uid) + "/" + percentEncode(gameId) + "/" + num(friendUid);
}

std::string askPath(int uid, const std::string& gameId, int friendUid) {
    return "/ajax_get_power/" + num(uid) + "/" + percentEncode(gameId) + "/" + num(friendUid);
}

std::string addFriendPath(int uid, const std::string& friendNumber, const std::string& gameId) {
    return "/addFriend/" + num(uid) + "/" + percentEncode(friendNumber) + "/" +
           percentEncode(gameId);
}

std::string giftPath(int ugid) { return "/syncusergame2?ug.id=" + num(ugid) + "&ug.newbag=2"; }

std::string invitePath(int uid, const std::string& gameId, int friendUid) {
    return "/ajax_invite/" + num(uid) + "/" + percentEncode(gameId) + "/" + num(friendUid);
}

std::string uploadPath(int uid, const std::string& gameId, const Json::Value& snapshot) {
    return "/updateJson/" + num(uid) + "/" + percentEncode(gameId) + "/" +
           percentEncode(engine::compactJson(snapshot));
}

// Compares the text, not the pointers; a tag unknown to this file counts as signed.
bool isSignedTag(const std::string& tag) { return tag != kLogin && tag != kTime; }

std::vector<std::string> signatureHeaders(const std::string& signedText, int64_t ts,
                                          const std::string& salt) {
    const std::string stamp = std::to_string(ts);
    // The same `stamp` text goes into the digest and the header, so the server can hash the very
    // characters it receives.
    return {"x-auth:" + getMD5(signedText + stamp + salt), "timestamp:" + stamp};
}

int intOf(const Json::Value& v, int fallback) {
    // `INT64_MIN` stands for "unreadable" here. The text "3000000000" reads well as 64 bits but
    // exceeds `INT_MAX`, so it gives the fallback instead of a wrapped number.
    const int64_t n = int64Of(v, INT64_MIN);
    if (n == INT64_MIN || n < INT_MIN || n > INT_MAX) return fallback;
    return static_cast<int>(n);
}

int64_t int64Of(const Json::Value& v, int64_t fallback) {
    if (v.isInt64()) return v.asInt64();
    if (v.isString()) {
        int64_t n = 0;
        if (parseDecimal(v.asString(), n)) return n;
    }
    return fallback;
}

std::string textOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

bool boolOf(const Json::Value& v) { return v.isBool() && v.asBool(); }

const Json::Value& memberOf(const Json::Value& object, const char* key) {
    // This one null outlives the call, so it can be returned by reference. A found member still
    // belongs to `object`, and its reference is valid only as long as `object` lives unchanged.
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

int headOf(const Json::Value& v) {
    // -1 lies outside the range, so unreadable text and a number too high, such as "18", both end
    // as picture 0.
    const int head = intOf(v, -1);
    return head >= 0 && head <= kMaxHead ? head : 0;
}

bool succeeded(const std::string& body) {
    // The parsed object is a temporary that lives to the end of this expression, so the reference
    // from `memberOf` still holds. A JSON number 1 is no success, since `textOf` reads it as "".
    return textOf(memberOf(parseObject(body), "success")) == "1";
}

Json::Value parseObject(const std::string& body) {
    Json::Value v;
    if (!engine::parseJson(body, v) || !v.isObject()) return Json::Value(Json::objectValue);
    return v;
}

}  // namespace ServerProtocol
