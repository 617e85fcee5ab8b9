/*
 * Works out friend row states, waits and countdown steps from values passed in, with no access to
 * game objects. rowFor and tickCooldowns share the caller's friendState list, and either may turn
 * a waiting friend into a giveable one.
 */
#include "friends/FriendRules.h"

#include <algorithm>
#include <cstdio>

namespace FriendRules {

// 3661 gives "01:01:01", 3599 gives "59:59", and a negative value gives "00:00".
std::string countdownText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

Row rowFor(int row, bool switchOn, int friendCount, const std::vector<int>& uids, int ownUid,
           const std::vector<bool>& plays, std::vector<int>& friendState,
           const std::vector<int>& friendCooldown) {
    Row r;
    if (switchOn && row == 0) {
        r.state = kActionRow;
        return r;
    }
    // When switched on, the action row pushes friends down by one, so row 3 is friend 2.
    r.friendIndex = switchOn ? row - 1 : row;
    const int i = r.friendIndex;
    if (i < 0 || i >= friendCount) return r;
    // The own row leaves with the default kNoGift.
    if (i < static_cast<int>(uids.size()) && uids[i] == ownUid) return r;
    if (i >= static_cast<int>(plays.size()) || !plays[i]) {
        r.state = kNotPlaying;
        return r;
    }
    // A list shorter than the friends (a reply still coming in) reads as waiting with no wait.
    r.cooldown = i < static_cast<int>(friendCooldown.size()) ? friendCooldown[i] : 0;
    r.state = i < static_cast<int>(friendState.size()) ? friendState[i] : kWaiting;
    if (r.cooldown < 1 && r.state == kWaiting) {
        r.state = kCanGive;
        // Written back so the next tick skips this friend.
        if (i < static_cast<int>(friendState.size())) friendState[i] = kCanGive;
    }
    return r;
}

void tickCooldowns(std::vector<int>& friendCooldown, std::vector<int>& friendState) {
    // Lists of unequal length are walked only as far as both reach.
    const size_t n = std::min(friendCooldown.size(), friendState.size());
    for (size_t i = 0; i < n; ++i) {
        if (friendState[i] != kWaiting) continue;
        friendCooldown[i] -= 1;
        if (friendCooldown[i] <= 0) friendState[i] = kCanGive;
    }
}

int countdownStep(int drop) {
    // A drop of 5000 takes 46 steps; larger ones take about fifty, such as 20000 in steps of 400.
    if (drop <= 5000) return 111;
    return std::max(1, drop / 50);
}

}  // namespace FriendRules
