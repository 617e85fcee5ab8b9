// The game server's answers: one request in, one reply out, with no HTTP library in sight,
// so the tests and the fuzz run drive it directly and the HTTP front end stays thin.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameStore.h"
#include "ServerClock.h"

namespace zs {

struct Request {
    std::string method = "GET";
    std::string target;  // path and query exactly as they arrived, still encoded
    std::map<std::string, std::string> headers;  // names in lower case
};

struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string route;  // what the log names: the first path segment, never a value
};

class GameServer {
  public:
    GameServer(GameStore& store, const ServerClock& clock, std::string salt);

    /// Answers one request. Never throws; a malformed request gets a 4xx and changes nothing.
    Reply handle(const Request& request);

  private:
    Reply route(const Request& request, const std::string& path, const std::string& query,
                const std::vector<std::string>& segments);
    /// Refuses the request unless its signature covers `target` (or, for the requests whose
    /// signed text is the player's last init or score-sync path, that path).
    bool signatureOk(const Request& request, int64_t uid, bool lastSignedToo, Reply& refusal);
    void rememberSigned(int64_t uid, const std::string& target);
    /// One of the games this server runs (setting "games", comma-separated).
    bool knownGame(const std::string& game);

    Reply init(const Request& r, const std::vector<std::string>& seg);
    Reply syncScore(const Request& r, const std::string& query);
    Reply userInfo(const Request& r, const std::string& query);
    Reply login(const std::vector<std::string>& seg);
    Reply friendOp(const Request& r, const std::vector<std::string>& seg, const std::string& op);
    Reply addFriend(const Request& r, const std::vector<std::string>& seg);
    Reply confirmGift(const Request& r, const std::string& query);
    Reply uploadSnapshot(const Request& r, const std::string& path,
                         const std::vector<std::string>& seg);
    Reply page(const std::string& name, const std::vector<std::string>& seg,
               const std::string& query);

    GameStore& store_;
    const ServerClock& clock_;
    std::string salt_;
    std::mutex signedMutex_;
    std::unordered_map<int64_t, std::string> lastSigned_;
};

/// Checks a profile snapshot sent by the game and writes it back compact; empty when it is
/// not an object of at most 64 int or short string members.
std::string normalizeSnapshot(const std::string& json);

}  // namespace zs
