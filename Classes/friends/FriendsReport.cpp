/*
 * Gathers friend and online state into JSON for the engine's report. install registers the two
 * builder functions, and each call reads the current singletons afresh. The friends section also
 * looks up the running battle's display through FriendToBeat::of.
 */
#include "friends/FriendsReport.h"

#include "battle/GameLayer.h"
#include "data/UserContent.h"
#include "engine/Report.h"
#include "friends/BBSMenuUI.h"
#include "friends/FriendToBeat.h"
#include "online/LinkNewwork.h"

namespace FriendsReport {

Json::Value friends() {
    const LinkNewwork* net = LinkNewwork::link();
    const UserContent* uc = UserContent::usercontent();
    Json::Value out;
    out["count"] = net->friendCount;
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < net->friendCount; ++i) {
        Json::Value f;
        f["uid"] = net->getFriendUid(i);
        f["name"] = net->getFriendName(i);
        f["score"] = net->getFriendHscroe(i);
        // The state and wait lists may be shorter than friendCount; missing entries are reported
        // as 0.
        f["state"] = i < static_cast<int>(uc->friendState.size()) ? uc->friendState[i] : 0;
        f["cooldown"] = i < static_cast<int>(uc->friendCooldown.size()) ? uc->friendCooldown[i] : 0;
        f["plays"] = net->isGame(i);
        list.append(f);
    }
    out["list"] = list;
    // With no display found, both keys are left out. With one that is not shown, "gap" is present
    // but null, which tells it apart from a gap of 0.
    if (const FriendToBeat* f = FriendToBeat::of(GameLayer::GameLayerInstance)) {
        out["toBeat"] = f->friendToBeat;
        out["gap"] = f->shown ? Json::Value(f->shownGap) : Json::Value();
    }
    return out;
}

Json::Value online() {
    // Starts from the client's own section and adds keys to it.
    Json::Value out = LinkNewwork::link()->reportSection();
    out["giftsSentToday"] = UserContent::usercontent()->giftsSentToday;
    const std::vector<int>& codes = LinkNewwork::link()->notices;
    out["lastNotice"] = codes.empty() ? 0 : codes.back();
    Json::Value pages(Json::arrayValue);
    for (const std::string& url : BBSMenuUI::pagesOpened()) pages.append(url);
    out["pagesOpened"] = pages;
    return out;
}

void install() {
    engine::registerReportSection("friends", friends);
    engine::registerReportSection("online", online);
}

}  // namespace FriendsReport
