// The social share service as the game uses it: opened and configured for the microblog at
// launch, asked to show its editor for a result, and its answer (`shareResultHandler`) turned
// into the daily reward. The service itself lives beside the host (`engine::Host`).
#pragma once

#include <string>

#include "engine/Host.h"

namespace ShareService {

/// What the player is told when the service answers (the host's toast).
inline constexpr const char* kShareSucceededToast = "分享成功";
inline constexpr const char* kShareRewardedToast = "分享成功，获得3钻石";
inline constexpr const char* kShareFailedToast = "分享失败";

/// Opens the service with its key and configures the microblog platform (launch). The keys
/// are stored settings; only whether they are set is logged.
void configure();

/// Shows the editor for the microblog with `content`; false when the host has no service
/// (nothing else happens then).
bool show(const engine::Host::Dictionary& content);

/// The service's answer: state 1 success (the daily reward), 2 failure (nothing).
void shareResultHandler(int state, int platform, const engine::Host::Dictionary& reply);

/// The "share", "notices" and "offers" report sections.
void registerReports();

/// The game's web page for the share content (a stored setting).
std::string gameUrl();

}  // namespace ShareService
