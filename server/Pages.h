// The community and notice pages the game opens in a web view: small HTML pages with the
// player's own data, every text a player typed escaped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zs {

class GameStore;

struct PageResult {
    int status = 200;
    std::string html;
};

/// The page `name` ("person", "friendlist", "msg_center", "rank", "more_game", "redeem",
/// "talk", "huodong", "fr_srch") for the path segments `seg` and the decoded query `q`.
PageResult renderPage(GameStore& store, int64_t nowMs, const std::string& name,
                      const std::vector<std::string>& seg,
                      const std::map<std::string, std::string>& q);

}  // namespace zs
