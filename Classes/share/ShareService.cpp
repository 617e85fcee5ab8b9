/*
 * Links the game to the host's share service. configure opens the service and hands it the stored
 * microblog keys; show asks for the editor and passes shareResultHandler along as the callback.
 * The handler turns the answer into a reward through ShareRules, then a diamond refresh and a
 * toast. show and the handler leave the outcome in GameState's lastShareResult, which the "share"
 * report section reads.
 */
#include "share/ShareService.h"

#include "app/GameState.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "share/ShareRules.h"

using namespace engine;

namespace ShareService {

namespace {

// Without settings every key reads as an empty string, so callers need no null check of their own.
std::string setting(const char* key) {
    const Settings* s = services().settings;
    return s ? s->getString(key) : std::string();
}

}  // namespace

std::string gameUrl() { return setting(settingkeys::shareGameUrl); }

void configure() {
    Host* host = services().host;
    const std::string serviceKey = setting(settingkeys::shareAppKey);
    const Host::Dictionary weibo = {
        {"app_key", setting(settingkeys::shareWeiboAppKey)},
        {"app_secret", setting(settingkeys::shareWeiboAppSecret)},
        {"redirect_uri", setting(settingkeys::shareRedirectUri)},
    };
    // Decides only the wording of the log line: empty keys are still passed to the host. The
    // redirect address does not count towards it.
    const bool keysSet =
        !serviceKey.empty() && !weibo.at("app_key").empty() && !weibo.at("app_secret").empty();
    // The platform is configured only after the service has opened; a null host stops here too.
    if (!host || !host->shareOpen(serviceKey)) {
        log("share: no share service on this host");
        return;
    }
    const bool configured = host->shareConfigure(ShareRules::kWeiboPlatform, weibo);
    log("share: platform 1 %s", configured && keysSet ? "configured"
                                : configured          ? "configured (no keys)"
                                                      : "not configured");
}

bool show(const Host::Dictionary& content) {
    Host* host = services().host;
    // True means only that the editor was asked for. Whether the share went through is known when
    // the handler is called.
    if (!host || !host->shareShow(ShareRules::kWeiboPlatform, content, shareResultHandler)) {
        log("share: no share service to show the editor");
        GameState::current.lastShareResult = "unavailable";
        return false;
    }
    return true;
}

// Any state other than 1 is handled as a failure, so a value outside the two named ones earns
// nothing.
void shareResultHandler(int state, int platform, const Host::Dictionary& reply) {
    UserContent* uc = UserContent::usercontent();
    GameState::current.lastShareResult =
        state == ShareRules::kShareSucceeded ? "success" : "failure";
    // A game left running over midnight has not refreshed its day counters: the day of the
    // share decides whether today's reward was taken.
    uc->updateLocalCount();
    // False does not mean the share failed: a second share on the same day succeeds without a
    // reward, and so gets the plain success toast below.
    const bool rewarded = ShareRules::applyShareResult(state, *uc, services().settings);
    log("share: platform %d %s%s", platform,
        state == ShareRules::kShareSucceeded ? "shared" : "not shared",
        rewarded ? ", 3 diamonds" : "");
    if (rewarded && GameState::current.onDiamondsChanged) GameState::current.onDiamondsChanged();
    // The share happens outside the game: without a word on return the player cannot tell
    // whether it went through or whether the reward was for it.
    const bool shared = state == ShareRules::kShareSucceeded;
    uc->diaoyongJavaFuncWX("showToast", !shared    ? kShareFailedToast
                                        : rewarded ? kShareRewardedToast
                                                   : kShareSucceededToast);
}

void registerReports() {
    registerReportSection("share", [] {
        Json::Value r(Json::objectValue);
        const Settings* s = services().settings;
        r["sharedToday"] = UserContent::usercontent()->sharedToday;
        r["count"] = s ? s->getInt(settingkeys::share_weixin_getzs_count, 0) : 0;
        // An empty string means no share has ended yet; it is reported as null to keep it apart
        // from "failure" and "unavailable".
        const std::string& last = GameState::current.lastShareResult;
        r["lastResult"] = last.empty() ? Json::Value() : Json::Value(last);
        return r;
    });
    registerReportSection("notices", [] {
        Json::Value r(Json::objectValue);
        const UserContent* uc = UserContent::usercontent();
        r["pending"] = uc->noticePending;
        r["open"] = uc->noticeOpen;
        return r;
    });
    registerReportSection("offers", [] {
        Json::Value r(Json::objectValue);
        Json::Value calls(Json::objectValue);
        for (const auto& [method, n] : GameState::current.offerCalls) calls[method] = n;
        r["calls"] = calls;
        r["pointsCredited"] = GameState::current.offerPointsCredited;
        return r;
    });
}

}  // namespace ShareService
