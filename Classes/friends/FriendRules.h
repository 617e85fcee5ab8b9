// The friend list's and the friend-to-beat's rules that need no screen: countdown texts, the
// state a row shows, the one-second walk of the waits and which friend a battle score chases.
#pragma once

#include <string>
#include <vector>

namespace FriendRules {

/// Seconds a friend waits after being asked, before the next gift.
inline constexpr int kAskWait = 10800;
/// Gifts a player may send in one local day.
inline constexpr int kGiftsPerDay = 10;

/// Row states: the action row, a friend without this game, the own row (or past the list),
/// then the gift states.
enum RowState {
    kActionRow = -3,
    kNotPlaying = -2,
    kNoGift = -1,
    kWaiting = 0,
    kCanGive = 1,
    kCanAsk = 2
};

/// "HH:MM:SS" while an hour or more is left, else "MM:SS".
std::string countdownText(int seconds);

/// What one table row shows. `friendIndex` is the friend the row stands for.
struct Row {
    int friendIndex = -1;
    int state = kNoGift;
    int cooldown = 0;
};
/// The row at table index `row`: row 0 is the action row while online; a row past the list,
/// the player's own row and a friend without this game carry no gift controls. A waiting
/// friend whose wait is over becomes giveable, also in `friendState`.
Row rowFor(int row, bool switchOn, int friendCount, const std::vector<int>& uids, int ownUid,
           const std::vector<bool>& plays, std::vector<int>& friendState,
           const std::vector<int>& friendCooldown);

/// One second of every friend's wait: a waiting friend counts down and becomes giveable at 0.
void tickCooldowns(std::vector<int>& friendCooldown, std::vector<int>& friendState);

/// How much the shown gap shrinks per step when it counts down by `drop` points: 111 for a
/// drop of at most 5000, beyond that 2% of the drop.
int countdownStep(int drop);

}  // namespace FriendRules
