// The rules of sharing a result that need no screen: the texts handed to the host, the share
// service's content and the once-a-day diamond reward.
#pragma once

#include <string>

#include "engine/Host.h"

class UserContent;
namespace engine {
class Settings;
}

namespace ShareRules {

/// Diamonds a successful microblog share earns, once per local day.
inline constexpr int kReward = 3;
/// Past this many diamonds given for shares ("share_weixin_getzs_count") no reward is given.
inline constexpr int kRewardCap = 2999;
/// The microblog platform of the share service.
inline constexpr int kWeiboPlatform = 1;
/// Share service result states.
inline constexpr int kShareSucceeded = 1;
inline constexpr int kShareFailed = 2;

/// The share panel's modes.
enum Mode { BestScore = 0, NewMonster = 1 };

/// The WeChat message of the share panel: the score text in mode 0, the new-monster text
/// otherwise.
std::string wechatText(int mode, int score);

/// The content dictionary shown in the share service's editor: the picture at `imagePath`,
/// the game's texts and its web page `gameUrl`.
engine::Host::Dictionary shareContent(const std::string& imagePath, const std::string& gameUrl);

/// The reward of a share result: true when diamonds were given (state 1, not yet shared today,
/// the count not past its cap). Saves `Diamond`, "shared_weixin" and the count.
bool applyShareResult(int state, UserContent& uc, engine::Settings* settings);

}  // namespace ShareRules
