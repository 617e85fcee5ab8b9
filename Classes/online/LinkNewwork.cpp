#include "online/LinkNewwork.h"

#include "app/PanelHost.h"
#include "data/ProfileSnapshot.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "online/LinkDataUI.h"
#include "online/MD5.h"

using namespace engine;

int LinkNewwork::TempLife = 0;
int LinkNewwork::TempJinb = 0;
int LinkNewwork::TempExp = 0;
Json::Value& LinkNewwork::jsonTemp = ProfileSnapshot::jsonTemp;
Json::Value& LinkNewwork::jsonTemp1 = ProfileSnapshot::jsonTemp1;

namespace {
// The salt is shared with the server; it lives in the stored settings so a build can carry
// its own, and is never logged.
constexpr const char* kSaltKey = "requestSalt";
constexpr const char* kDefaultSalt = "zorb-salt";
}  // namespace

LinkNewwork* LinkNewwork::link() {
    static LinkNewwork* l = new LinkNewwork();
    return l;
}

void LinkNewwork::reset() {
    const std::string device = deviceId;
    *this = LinkNewwork();
    deviceId = device;
    TempLife = TempJinb = TempExp = 0;
}

std::string LinkNewwork::requestSalt() {
    Settings* s = services().settings;
    return s ? s->getString(kSaltKey, kDefaultSalt) : kDefaultSalt;
}

std::string LinkNewwork::urlFor(const std::string& path) {
    const std::string host = UserContent::serverHost();
    if (host.empty()) return {};
    return "http://" + host + path;
}

bool LinkNewwork::isSignedTag(const std::string& tag) {
    return tag != "3" && tag != "4" && tag != "21" && tag != "100";
}

std::string LinkNewwork::signedTextFor(const std::string& tag) const {
    if (tag == "2") return userInfoPath;
    if (tag == "7") return giftPath;
    // The upload's digest covers no text of its own; the server checks it over the last
    // signed path like the other signed requests.
    return signedPath;
}

std::vector<std::string> LinkNewwork::signatureHeaders(const std::string& signedText, int64_t ts,
                                                       const std::string& salt) {
    const std::string stamp = std::to_string(ts);
    return {"x-auth:" + getMD5(signedText + stamp + salt), "timestamp:" + stamp};
}

void LinkNewwork::isSys() { initlink(); }

void LinkNewwork::initlink() {
    signedPath = "/init/" + deviceId + "/" + gameId + "/" + platformName + "/" + clientVersion;
    getrequestUrl(urlFor(signedPath), "0");
}

void LinkNewwork::getrequestUrl(const std::string& url, const std::string& tag) {
    if (tag == "11") ProfileSnapshot::markSent();
    if (url.empty() || !services().http) {
        // Offline: the request fails like an unreachable server would, one frame later.
        log("LinkNewwork: offline, request %s not sent", tag.c_str());
        static unsigned seq = 0;
        const std::string key = "offline-reply-" + std::to_string(++seq);
        Director::getInstance()->getScheduler()->schedule(
            nullptr, key,
            [this, tag](float) {
                HttpResponse failed;
                failed.tag = tag;
                failed.error = "offline";
                onHttpRequestCompleted(failed);
            },
            0, 0, 0, false);
        return;
    }
    HttpRequest req;
    req.url = url;
    req.tag = tag;
    if (isSignedTag(tag)) {
        const int64_t ts = services().clock ? services().clock->nowSeconds() : 0;
        req.headers = signatureHeaders(signedTextFor(tag), ts, requestSalt());
    }
    req.onComplete = [this](const HttpResponse& r) { onHttpRequestCompleted(r); };
    services().http->send(std::move(req));
}

void LinkNewwork::onHttpRequestCompleted(const HttpResponse& response) {
    if (response.tag == "0") {
        onInitReply(response);
    } else if (response.tag == "100") {
        UserContent::usercontent()->onHttpRequestCompleted(response);
    } else {
        log("LinkNewwork: reply for tag %s (%s)", response.tag.c_str(),
            response.succeeded ? "ok" : "failed");
    }
}

void LinkNewwork::onInitReply(const HttpResponse& response) {
    UserContent* uc = UserContent::usercontent();
    if (!response.succeeded) {
        log("LinkNewwork: init failed (%s), playing offline", response.error.c_str());
        removeActionLoadUI();
        switchOn = false;
        return;
    }
    if (uc->hubShown) {
        uc->diaoyongJavaFuncAD("getDianleMoney");
        uc->diaoyongJavaFuncAD("getWPMoney");
    }
    Json::Value reply;
    std::string errs;
    if (!parseJson(response.body, reply, &errs) || !reply.isObject()) {
        // Anyone on the plain-HTTP path can answer; a reply we cannot read is a failed one.
        log("LinkNewwork: init reply is not a JSON object (%s), playing offline", errs.c_str());
        removeActionLoadUI();
        switchOn = false;
        return;
    }
    initReply = reply;
    initReceived = true;
    const Json::Value& sw = reply["switch"];
    if (sw.isNull()) {
        removeActionLoadUI();
        switchOn = false;
        return;
    }
    const Json::Value& user = reply["user"];
    auto asInt = [](const Json::Value& v) { return v.isInt() ? v.asInt() : 0; };
    auto asText = [](const Json::Value& v) { return v.isString() ? v.asString() : std::string(); };
    if (sw.isString() && sw.asString() == "-1") {
        switchOn = false;
        uid = asInt(user["uid"]);
        inviteCode = asText(user["yaoqing"]);
    } else {
        switchOn = true;
        friendCount = reply["fsort"].isArray() ? static_cast<int>(reply["fsort"].size()) : 0;
        applyCount = asInt(reply["fr_apply_num"]);
        msgCount = asInt(reply["msg_num"]);
        const Json::Value& ug = reply["ug"];
        if (asInt(ug["power"]) > 0) TempLife = asInt(ug["power"]);
        if (asInt(ug["gold"]) > 0) TempJinb = asInt(ug["gold"]);
        if (asInt(ug["exp"]) > 0) TempExp = asInt(ug["exp"]);
        uid = asInt(user["uid"]);
        userName = asText(user["username"]);
        inviteCode = asText(user["yaoqing"]);
        userSex = asText(user["sex"]);
        int head = std::atoi(asText(user["headimg"]).c_str());
        uc->headImg = (head >= 0 && head <= 17) ? head : 0;
        const Json::Value& gsw = reply["gsw"];
        rateSwitch = gsw["pinglun"].isBool() && gsw["pinglun"].asBool();
        adSwitch = gsw["limei"].isBool() && gsw["limei"].asBool();
        addFriendSwitch = gsw["addfriend"].isBool() && gsw["addfriend"].asBool();
        ratedMark = ug.isMember("pinglun") ? asInt(ug["pinglun"]) : -1;
    }
    accountPassword = asText(user["passwd"]);
    if (Settings* s = services().settings) {
        if (reply["ug"]["id"].isInt()) {
            ugid = reply["ug"]["id"].asInt();
            s->setInt("ugid", ugid);
            s->flush();
        }
    }
    removeActionLoadUI();
}

void LinkNewwork::initLoad(Node* layer) {
    if (waitOverlay || !layer) return;
    LinkDataUI* overlay = nullptr;
    panels::PanelSetup setup;
    setup.file = "UILinkData.ccbi";
    setup.className = "LinkDataUI";
    LayoutPanel* loaded =
        panels::loadPanel(layer, setup.file, setup.className, engine::loaderFor<LinkDataUI>());
    overlay = dynamic_cast<LinkDataUI*>(loaded);
    if (!overlay) return;
    waitOverlay = overlay;
    layer->addChild(overlay, 999);
    panels::fadeBackdrop(overlay, 125, 0.2f);
}

void LinkNewwork::removeActionLoadUI() {
    if (LinkDataUI* overlay = waitOverlay) {
        waitOverlay = nullptr;
        panels::fadeBackdrop(overlay, 0, 0.1f);
        overlay->removeFromParent(true);
    }
    UserContent::usercontent()->getrequestUrl();
}
