// The `online` actions of a `zorb` script: what the profile panel, the friend list and the
// add-friend panel send, for headless players that have no fingers on those panels.
#pragma once

#include <string>
#include <vector>

namespace OnlineScript {

/// Runs one action ("register NAME PASSWORD [HEAD] [SEX]", "login NAME PASSWORD",
/// "addfriend NUMBER", "give UID", "ask UID", "invite UID", "sync SCORE", "init"); false, with
/// a log line, when it cannot be done (an unknown friend, a malformed number).
bool run(const std::vector<std::string>& words);

}  // namespace OnlineScript
