// The game server's wire, as plain functions: the path of every request, what is signed and
// how, and the defensive reading of reply members. `LinkNewwork` sends what these build; tests
// call them directly.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ServerProtocol {

// ---- Tags ----
inline constexpr const char* kInit = "0";
inline constexpr const char* kSync = "1";
inline constexpr const char* kUserInfo = "2";
inline constexpr const char* kLogin = "21";
inline constexpr const char* kGive = "3";
inline constexpr const char* kAsk = "4";
inline constexpr const char* kAddFriend = "6";
inline constexpr const char* kGift = "7";
inline constexpr const char* kInvite = "8";
inline constexpr const char* kUpload = "11";
inline constexpr const char* kTime = "100";

/// A friend list longer than this is cut: no real list is near it, and a hostile reply must
/// not make the game allocate and walk millions of rows every second.
inline constexpr int kMaxFriends = 1000;
/// Head pictures are 0..17; anything else shows picture 0.
inline constexpr int kMaxHead = 17;

// ---- Paths (every value from outside the game's own constants is percent-encoded) ----

std::string initPath(const std::string& deviceId, const std::string& gameId,
                     const std::string& platform, const std::string& version);
/// The score sync; each argument of -1 is left out, and the friend's uid comes with the
/// experience it earns.
struct SyncValues {
    int score = -1, gold = -1, power = -1, sliver = -1, userLevel = -1, gameLevel = -1;
    int friendUid = -1, exp = -1;
};
std::string syncPath(int ugid, const SyncValues& v);
/// Register or edit: the nickname in the game's two-pass text encoding, and the password
/// percent-encoded too (raw, a "&" or "#" in it would cut the query).
std::string userInfoPath(int uid, const std::string& name, int head, const std::string& password,
                         const std::string& sex);
std::string loginPath(const std::string& name, const std::string& password,
                      const std::string& deviceId, const std::string& gameId,
                      const std::string& platform, const std::string& version);
std::string givePath(int uid, const std::string& gameId, int friendUid);
std::string askPath(int uid, const std::string& gameId, int friendUid);
std::string addFriendPath(int uid, const std::string& friendNumber, const std::string& gameId);
std::string giftPath(int ugid);
std::string invitePath(int uid, const std::string& gameId, int friendUid);
/// The profile upload: the snapshot's compact JSON percent-encoded into the last segment.
std::string uploadPath(int uid, const std::string& gameId, const Json::Value& snapshot);

// ---- Signing ----

/// Whether a request of `tag` carries the two signature header lines. Give and ask are
/// signed as well: unsigned, anyone knowing a uid could act in that player's name.
bool isSignedTag(const std::string& tag);
/// "x-auth:" + MD5(signed text + ts + salt) and "timestamp:" + ts. The signed text is the
/// request's path and query exactly as sent, so the server can check every signed request
/// from the request alone.
std::vector<std::string> signatureHeaders(const std::string& signedText, int64_t ts,
                                          const std::string& salt);

// ---- Reading replies (a member of the wrong type reads as its fallback) ----

/// An int member: a JSON integer in int range, or decimal text of one.
int intOf(const Json::Value& v, int fallback = 0);
/// A 64-bit member: a JSON integer, or decimal text of one.
int64_t int64Of(const Json::Value& v, int64_t fallback = 0);
/// A text member; other types read as "".
std::string textOf(const Json::Value& v);
/// A bool member; other types read as false.
bool boolOf(const Json::Value& v);
/// A member of `object`, or null when `object` is no object (never adds members).
const Json::Value& memberOf(const Json::Value& object, const char* key);
/// The head picture in a reply: decimal text (or a number) 0..17, else 0.
int headOf(const Json::Value& v);
/// Whether a friend-operation reply says "success": "1".
bool succeeded(const std::string& body);
/// Parses a reply body; a body that is not a JSON object gives an empty object.
Json::Value parseObject(const std::string& body);

}  // namespace ServerProtocol
