/*
 * Chooses the share texts by mode and decides whether a share earns diamonds, with the settings
 * passed in by the caller.
 */
#include "share/ShareRules.h"

#include <cstdio>

#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Settings.h"

namespace ShareRules {

std::string wechatText(int mode, int score) {
    if (mode != BestScore)
        return "《Zorb 》我又击败了一只怪物！击败的怪物还可以抓来当宠物哦，快来和我一起玩吧！";
    char text[160];
    std::snprintf(text, sizeof text, "《Zorb》我获得了 %d 分！不信你能超越我！快来比比看！", score);
    return text;
}

engine::Host::Dictionary shareContent(const std::string& imagePath, const std::string& gameUrl) {
    return {
        {"image", imagePath},
        {"content",
         "#我正在玩《Zorb 》这里有超萌宠物、强力道具，偷偷告诉你，击败的怪物可以抓来当 "
         "宠物哦~快来和我一起玩吧！"},
        {"title", "测试标题"},
        {"description", "测试描述"},
        {"url", gameUrl},
        {"type", "2"},
    };
}

bool applyShareResult(int state, UserContent& uc, engine::Settings* s) {
    if (state != kShareSucceeded) return false;
    const int given = s ? s->getInt(settingkeys::share_weixin_getzs_count, 0) : 0;
    // The cap is tested before the reward is added: a count of 2997 still earns 3 and becomes
    // 3000, and 3000 is refused. Without settings the count reads as 0, so only sharedToday can
    // refuse.
    if (uc.sharedToday || given > kRewardCap) return false;
    uc.add(&UserContent::Diamond, kReward);
    uc.sharedToday = true;
    if (s) {
        s->setBool(settingkeys::shared_weixin, true);
        s->setInt(settingkeys::share_weixin_getzs_count, given + kReward);
        s->flush();
    }
    return true;
}

}  // namespace ShareRules
