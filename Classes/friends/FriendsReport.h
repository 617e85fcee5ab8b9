// The report's "friends" and "online" sections.
#pragma once

#include <json/json.h>

namespace FriendsReport {

/// The friend list as the player has it: `count`, per friend `uid`, `name`, `score`, `state`
/// (0 waiting, 1 can give, 2 can ask), `cooldown` (seconds of the wait), `plays`; and in a
/// battle `toBeat` (the friend index chased, -1 when nobody is left) and `gap` on screen.
Json::Value friends();
/// The game-server client's section with `giftsSentToday`, `lastNotice` (0 when none) and
/// `pagesOpened` (community page addresses in order).
Json::Value online();
/// Registers both sections.
void install();

}  // namespace FriendsReport
