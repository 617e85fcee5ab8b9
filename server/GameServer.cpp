#include "GameServer.h"

#include <json/json.h>

#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "Pages.h"
#include "PasswordHash.h"
#include "Signing.h"
#include "Text.h"

namespace zs {

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

Reply text(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply badRequest(const char* why) { return text(400, std::string("bad request: ") + why + "\n"); }
Reply notFound(const char* what) { return text(404, std::string(what) + " not found\n"); }
Reply storeFailed() { return text(503, "the store is busy, try again\n"); }
/// A failed write to a game record: the player's mistake (no such record) or the server's.
Reply failedWrite(WriteResult why) {
    return why == WriteResult::NotFound ? notFound("game record") : storeFailed();
}

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v);
}

Reply json(const Json::Value& v) {
    Reply r;
    r.contentType = "application/json; charset=utf-8";
    r.body = compact(v);
    return r;
}

Reply success(bool ok) {
    Json::Value v(Json::objectValue);
    v["success"] = ok ? "1" : "0";
    return json(v);
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> seg;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        seg.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return seg;
}

/// A decoded path segment that must be a token (device id, game id, platform, version).
std::optional<std::string> token(const std::string& raw) {
    std::optional<std::string> v = urlDecode(raw);
    if (!v || !validToken(*v)) return std::nullopt;
    return v;
}

std::optional<int64_t> positiveId(const std::string& raw) {
    std::optional<int64_t> v = parseInt(raw);
    if (!v || *v < 1 || *v > std::numeric_limits<int64_t>::max() / 2 || raw[0] == '-')
        return std::nullopt;
    return v;
}

/// The decoded values of a query; false when a key comes twice or a value cannot be decoded.
bool decodeQuery(const std::string& query, std::map<std::string, std::string>& out) {
    for (auto& [key, raw] : splitQuery(query)) {
        std::optional<std::string> v = urlDecode(raw);
        if (!v || out.count(key)) return false;
        out[key] = *v;
    }
    return true;
}

/// An optional number in [lo, hi]; false when present but not such a number.
bool optionalNumber(const std::map<std::string, std::string>& q, const char* key, int64_t lo,
                    int64_t hi, std::optional<int64_t>& out) {
    auto it = q.find(key);
    if (it == q.end()) return true;
    std::optional<int64_t> v = parseInt(it->second);
    if (!v || *v < lo || *v > hi) return false;
    out = v;
    return true;
}

/// Appends `text` as a JSON string; the text is UTF-8 already and passes through as it is.
void appendJsonString(std::string& out, const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace

GameServer::GameServer(GameStore& store, const ServerClock& clock, std::string salt)
    : store_(store), clock_(clock), salt_(std::move(salt)) {}

Reply GameServer::handle(const Request& request) {
    std::string path = request.target;
    std::string query;
    const std::size_t q = path.find('?');
    if (q != std::string::npos) {
        query = path.substr(q + 1);
        path.resize(q);
    }
    std::vector<std::string> segments = splitPath(path);
    Reply reply;
    if (request.method != "GET") {
        reply = text(405, "only GET\n");
    } else if (segments.size() < 2 || !segments[0].empty()) {
        reply = notFound("page");
    } else {
        try {
            reply = route(request, path, query, segments);
        } catch (const std::exception&) {
            // Nothing the store or the JSON writer throws may take the server down.
            reply = storeFailed();
        }
    }
    // The log names known routes only: whatever else a client puts first stays out of it.
    static const char* const kRoutes[] = {
        "init",       "syncusergame",   "syncusergame2", "userinfo",   "do_login",
        "give_power", "ajax_get_power", "ajax_invite",   "addFriend",  "updateJson",
        "getTime",    "person",         "friendlist",    "msg_center", "rank",
        "more_game",  "redeem",         "talk",          "huodong",    "fr_srch"};
    reply.route = "?";
    if (segments.size() >= 2)
        for (const char* known : kRoutes)
            if (segments[1] == known) reply.route = known;
    return reply;
}

Reply GameServer::route(const Request& r, const std::string& path, const std::string& query,
                        const std::vector<std::string>& seg) {
    const std::string& name = seg[1];
    if (name == "getTime" && seg.size() == 2) return text(200, std::to_string(clock_.nowMs()));
    if (name == "init") return init(r, seg);
    if (name == "syncusergame" && seg.size() == 2) return syncScore(r, query);
    if (name == "syncusergame2" && seg.size() == 2) return confirmGift(r, query);
    if (name == "userinfo" && seg.size() == 2) return userInfo(r, query);
    if (name == "do_login") return login(seg);
    if (name == "give_power" || name == "ajax_get_power" || name == "ajax_invite")
        return friendOp(r, seg, name);
    if (name == "addFriend") return addFriend(r, seg);
    if (name == "updateJson") return uploadSnapshot(r, path, seg);
    return page(name, seg, query);
}

bool GameServer::signatureOk(const Request& request, int64_t uid, bool lastSignedToo,
                             Reply& refusal) {
    auto header = [&](const char* name) {
        auto it = request.headers.find(name);
        return it == request.headers.end() ? std::string() : it->second;
    };
    std::vector<std::string> texts{request.target};
    if (lastSignedToo && uid > 0) {
        std::lock_guard<std::mutex> lock(signedMutex_);
        auto it = lastSigned_.find(uid);
        if (it != lastSigned_.end()) texts.push_back(it->second);
    }
    const SignatureResult result =
        checkSignature(header("x-auth"), header("timestamp"), texts, salt_, clock_.nowSeconds());
    if (result == SignatureResult::Ok) return true;
    refusal = text(403, std::string("refused: ") + describe(result) + "\n");
    return false;
}

bool GameServer::knownGame(const std::string& game) {
    const std::string list = "," + store_.setting("games", "g01") + ",";
    return list.find("," + game + ",") != std::string::npos;
}

void GameServer::rememberSigned(int64_t uid, const std::string& target) {
    std::lock_guard<std::mutex> lock(signedMutex_);
    lastSigned_[uid] = target;
}

Reply GameServer::init(const Request& r, const std::vector<std::string>& seg) {
    if (seg.size() != 6) return badRequest("init takes device, game, platform and version");
    const std::optional<std::string> device = token(seg[2]), game = token(seg[3]);
    if (!device || !game || !token(seg[4]) || !token(seg[5])) return badRequest("init values");
    Reply refusal;
    if (!signatureOk(r, 0, false, refusal)) return refusal;
    // Records are made for the games this server runs only, so no request can grow a
    // player's list of games.
    if (!knownGame(*game)) return notFound("game");
    std::optional<InitResult> got = store_.init(*device, *game, clock_.nowMs());
    if (!got) return storeFailed();
    rememberSigned(got->user.uid, r.target);

    // Written by hand: the init reply is the one the server sends most, and a value tree
    // for fifty friends cost more than the database work behind it.
    auto set = [&](const char* key, const char* fallback) {
        auto it = got->settings.find(key);
        return it == got->settings.end() ? std::string(fallback) : it->second;
    };
    std::string out;
    out.reserve(256 + got->fsort.size() * 160);
    out += "{\"switch\":";
    appendJsonString(out, set("switch", "1"));
    out += ",\"fsort\":[";
    for (std::size_t i = 0; i < got->fsort.size(); ++i) {
        const FriendEntry& e = got->fsort[i];
        out += i ? ",{\"uid\":" : "{\"uid\":";
        out += std::to_string(e.account.uid);
        out += ",\"username\":";
        appendJsonString(out, e.account.username);
        out += ",\"headimg\":\"" + std::to_string(e.account.headimg) + "\",\"sex\":";
        appendJsonString(out, e.account.sex);
        out += ",\"scroe\":" + std::to_string(std::min<int64_t>(e.best, kIntMax));
        out += ",\"ht_time\":" + std::to_string(e.htTime);
        out += ",\"tl_time\":" + std::to_string(e.tlTime);
        out += ",\"tl_status\":\"" + std::to_string(e.tlStatus) + "\",\"usergame\":";
        appendJsonString(out, e.usergame);
        out += "}";
    }
    out += "],\"fr_apply_num\":" + std::to_string(got->applyNum);
    out += ",\"msg_num\":" + std::to_string(got->msgNum);
    out += ",\"user\":{\"uid\":" + std::to_string(got->user.uid) + ",\"username\":";
    appendJsonString(out, got->user.username);
    out += ",\"yaoqing\":";
    appendJsonString(out, got->user.invite);
    out += ",\"sex\":";
    appendJsonString(out, got->user.sex);
    out += ",\"headimg\":\"" + std::to_string(got->user.headimg) + "\"";
    // Only a hash is kept: the game learns whether a password is set, never the password.
    out += got->user.hasPassword ? ",\"passwd\":\"******\"}" : ",\"passwd\":null}";
    out += ",\"ug\":{\"id\":" + std::to_string(got->ug.id);
    out += ",\"power\":" + std::to_string(std::min<int64_t>(got->ug.power, kIntMax));
    out += ",\"gold\":" + std::to_string(std::min<int64_t>(got->ug.gold, kIntMax));
    out += ",\"exp\":" + std::to_string(std::min<int64_t>(got->ug.exp, kIntMax));
    out += ",\"newbag\":" + std::to_string(got->ug.newbag);
    out += ",\"pinglun\":" + std::to_string(got->ug.pinglun) + ",\"json\":";
    appendJsonString(out, got->ug.json);
    out += "},\"gsw\":{\"pinglun\":";
    out += set("gsw.pinglun", "0") == "1" ? "true" : "false";
    out += ",\"limei\":";
    out += set("gsw.limei", "0") == "1" ? "true" : "false";
    out += ",\"addfriend\":";
    out += set("gsw.addfriend", "1") == "1" ? "true" : "false";
    out += "}}";
    Reply reply;
    reply.contentType = "application/json; charset=utf-8";
    reply.body = std::move(out);
    return reply;
}

Reply GameServer::syncScore(const Request& r, const std::string& query) {
    std::map<std::string, std::string> q;
    if (!decodeQuery(query, q)) return badRequest("query");
    ScoreSync sync;
    std::optional<int64_t> ugid, unused;
    if (!optionalNumber(q, "ug.id", 1, std::numeric_limits<int64_t>::max() / 2, ugid) || !ugid)
        return badRequest("ug.id");
    sync.ugid = *ugid;
    if (!optionalNumber(q, "ug.scroe", 0, kIntMax, sync.score) ||
        !optionalNumber(q, "ug.gold", 0, kIntMax, unused) ||
        !optionalNumber(q, "ug.power", 0, kIntMax, unused) ||
        !optionalNumber(q, "ug.sliver", 0, kIntMax, unused) ||
        !optionalNumber(q, "ug.user_level", 0, 10000, sync.userLevel) ||
        !optionalNumber(q, "ug.game_level", 0, 10000, sync.gameLevel) ||
        !optionalNumber(q, "fid", 1, std::numeric_limits<int64_t>::max() / 2, sync.fid) ||
        !optionalNumber(q, "exp", 0, 30, sync.exp))
        return badRequest("score values");
    if (sync.fid.has_value() != sync.exp.has_value()) return badRequest("fid and exp go together");
    Reply refusal;
    if (!signatureOk(r, 0, false, refusal)) return refusal;
    int64_t owner = 0;
    const WriteResult done = store_.syncScore(sync, clock_.nowMs(), owner);
    if (done != WriteResult::Ok) return failedWrite(done);
    rememberSigned(owner, r.target);
    return success(true);
}

Reply GameServer::confirmGift(const Request& r, const std::string& query) {
    std::map<std::string, std::string> q;
    if (!decodeQuery(query, q)) return badRequest("query");
    std::optional<int64_t> ugid, newbag;
    if (!optionalNumber(q, "ug.id", 1, std::numeric_limits<int64_t>::max() / 2, ugid) || !ugid ||
        !optionalNumber(q, "ug.newbag", 2, 2, newbag) || !newbag)
        return badRequest("ug.id and ug.newbag=2");
    Reply refusal;
    if (!signatureOk(r, 0, false, refusal)) return refusal;
    const WriteResult done = store_.confirmGift(*ugid);
    if (done != WriteResult::Ok) return failedWrite(done);
    return text(200, "OK");
}

Reply GameServer::userInfo(const Request& r, const std::string& query) {
    std::map<std::string, std::string> q;
    if (!decodeQuery(query, q)) return badRequest("query");
    const auto field = [&](const char* key) -> const std::string* {
        auto it = q.find(key);
        return it == q.end() ? nullptr : &it->second;
    };
    const std::string *uidText = field("u.uid"), *name = field("u.username"),
                      *headText = field("u.headimg"), *password = field("u.passwd"),
                      *sex = field("u.sex");
    if (!uidText || !name || !headText || !password || !sex) return badRequest("missing field");
    const std::optional<int64_t> uid = positiveId(*uidText);
    const std::optional<int64_t> head = parseInt(*headText);
    if (!uid) return badRequest("u.uid");
    if (!head || !validHead(*head)) return badRequest("u.headimg");
    if (!validNickname(*name)) return badRequest("u.username");
    if (!validPassword(*password)) return badRequest("u.passwd");
    if (*sex != "f" && *sex != "m") return badRequest("u.sex");
    Reply refusal;
    if (!signatureOk(r, 0, false, refusal)) return refusal;
    const std::string hash = hashPassword(*password);
    if (hash.empty()) return storeFailed();
    switch (store_.saveProfile(*uid, *name, static_cast<int>(*head), hash, *sex)) {
        case ProfileResult::Ok:
            return text(200, "1");
        case ProfileResult::NameTaken:
            return text(200, "-1");
        case ProfileResult::StoreFailed:
            return storeFailed();
        case ProfileResult::NoAccount:
            break;
    }
    return notFound("account");
}

Reply GameServer::login(const std::vector<std::string>& seg) {
    if (seg.size() != 8) return badRequest("do_login takes six values");
    const std::optional<std::string> name = urlDecode(seg[2]), password = urlDecode(seg[3]);
    const std::optional<std::string> device = token(seg[4]), game = token(seg[5]);
    if (!name || !password || !device || !game || !token(seg[6]) || !token(seg[7]))
        return badRequest("do_login values");
    if (!validNickname(*name) || !validPassword(*password)) return text(200, "-1");
    std::optional<std::pair<int64_t, std::string>> account = store_.loginHash(*name);
    if (!account) {
        spendVerifyTime(*password);
        return text(200, "-1");
    }
    if (!verifyPassword(account->second, *password)) return text(200, "-1");
    if (!knownGame(*game)) return notFound("game");
    if (!store_.moveDevice(*device, account->first, *game, clock_.nowMs())) return storeFailed();
    return text(200, "1");
}

Reply GameServer::friendOp(const Request& r, const std::vector<std::string>& seg,
                           const std::string& op) {
    if (seg.size() != 5) return badRequest("takes uid, game and the friend's uid");
    const std::optional<int64_t> uid = positiveId(seg[2]), fuid = positiveId(seg[4]);
    const std::optional<std::string> game = token(seg[3]);
    if (!uid || !fuid || !game) return badRequest("uid, game, friend");
    Reply refusal;
    if (!signatureOk(r, *uid, op == "ajax_invite", refusal)) return refusal;
    const int64_t now = clock_.nowMs();
    FriendOpResult result;
    // The pair's state as the giver sees it after this request.
    std::optional<GiftState> after;
    if (op == "give_power")
        result = store_.givePower(*uid, *game, *fuid, now, &after);
    else if (op == "ajax_get_power")
        result = store_.askPower(*uid, *game, *fuid, now, &after);
    else
        result = store_.invite(*uid, *game, *fuid, now);
    if (result == FriendOpResult::NoAccount) return notFound("game record");
    if (result == FriendOpResult::StoreFailed) return storeFailed();
    Json::Value v(Json::objectValue);
    v["success"] = result == FriendOpResult::Ok ? "1" : "0";
    if (after) {
        v["tl_status"] = std::to_string(after->tlStatus);
        v["tl_time"] = static_cast<Json::Int64>(after->tlTime);
    }
    if (result == FriendOpResult::DailyLimit) v["reason"] = "daily limit";
    return json(v);
}

Reply GameServer::addFriend(const Request& r, const std::vector<std::string>& seg) {
    if (seg.size() != 5) return badRequest("addFriend takes uid, number and game");
    const std::optional<int64_t> uid = positiveId(seg[2]);
    const std::optional<std::string> number = urlDecode(seg[3]);
    if (!uid || !number || !token(seg[4])) return badRequest("uid, number, game");
    Reply refusal;
    if (!signatureOk(r, *uid, true, refusal)) return refusal;
    const AddFriendResult result = store_.addFriend(*uid, *number, clock_.nowMs());
    if (result == AddFriendResult::NoAccount) return notFound("account");
    if (result == AddFriendResult::StoreFailed) return storeFailed();
    return success(result == AddFriendResult::Ok);
}

Reply GameServer::uploadSnapshot(const Request& r, const std::string& path,
                                 const std::vector<std::string>& seg) {
    if (seg.size() < 5) return badRequest("updateJson takes uid, game and the snapshot");
    const std::optional<int64_t> uid = positiveId(seg[2]);
    const std::optional<std::string> game = token(seg[3]);
    if (!uid || !game) return badRequest("uid, game");
    // Everything after the game id is the snapshot, slashes in its strings included.
    const std::size_t at = seg[0].size() + seg[1].size() + seg[2].size() + seg[3].size() + 4;
    std::optional<std::string> raw = urlDecode(path.substr(at));
    if (!raw) return badRequest("snapshot encoding");
    while (!raw->empty() && (raw->back() == '\n' || raw->back() == '\r')) raw->pop_back();
    const std::string snapshot = normalizeSnapshot(*raw);
    if (snapshot.empty()) return badRequest("snapshot");
    Reply refusal;
    if (!signatureOk(r, *uid, true, refusal)) return refusal;
    const WriteResult done = store_.storeSnapshot(*uid, *game, snapshot);
    if (done != WriteResult::Ok) return failedWrite(done);
    return success(true);
}

Reply GameServer::page(const std::string& name, const std::vector<std::string>& seg,
                       const std::string& query) {
    std::map<std::string, std::string> q;
    if (!decodeQuery(query, q)) return badRequest("query");
    PageResult p = renderPage(store_, clock_.nowMs(), name, seg, q);
    Reply reply;
    reply.status = p.status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(p.html);
    return reply;
}

std::string normalizeSnapshot(const std::string& text) {
    if (text.size() > 16384) return {};
    Json::CharReaderBuilder b;
    b["strictRoot"] = true;
    b["allowDroppedNullPlaceholders"] = false;
    b["rejectDupKeys"] = true;
    b["failIfExtra"] = true;
    b["stackLimit"] = 8;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value v;
    std::string errs;
    if (!reader->parse(text.data(), text.data() + text.size(), &v, &errs) || !v.isObject())
        return {};
    if (v.size() == 0 || v.size() > 64) return {};
    for (const std::string& key : v.getMemberNames()) {
        if (!validToken(key) || key.size() > 32) return {};
        const Json::Value& m = v[key];
        if (m.isInt()) continue;
        if (m.isString() && isCleanUtf8(m.asString(), 8192)) continue;
        return {};
    }
    return compact(v);
}

}  // namespace zs
