// The report's "fusion" section: the choice for the next battle, today's free friends and the
// fusion panel's list while it is open.
#pragma once

#include <json/json.h>

namespace FusionReport {

/// `fusionOn`, `friendUid`, `friendName`, `level`, `atkBonus`, `lifeBonus`, `price`,
/// `priceKind` (0 free, 1 carrot coins, 2 diamonds), `exp`, `freeFriends` (three uids, 0 empty),
/// `panelOpen`, `selectedRow` (-1 none) and `list` (per entry `uid`, `name`, `best`, `kind`).
Json::Value report();
/// Registers the section.
void install();

}  // namespace FusionReport
