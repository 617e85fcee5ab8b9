/*
 * Talks to the game server and turns its replies into changes of the player's state. A request is
 * built as a path, leaves through getrequestUrl() with a tag, and comes back in
 * onHttpRequestCompleted(), which picks the handler by that tag; a request made offline takes the
 * same way back as a failure. The init reply matters most: it is kept whole in initReply, where
 * the friend getters look things up, and it sets the account, the gift, the grants and the resend
 * of a pending score. Grants wait in GameState until creditGrants() can add them to a loaded
 * profile.
 */
#include "online/LinkNewwork.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/GameState.h"
#include "app/PanelHost.h"
#include "data/ProfileSnapshot.h"
#include "data/SettingKeys.h"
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
#include "friends/UIAddFriend.h"
#include "hub/PropsMenu.h"
#include "hub/StartMenuUI.h"
#include "online/LinkDataUI.h"
#include "online/ServerProtocol.h"

using namespace engine;
namespace proto = ServerProtocol;

// These are references into GameState::current, not members with storage of their own, so whoever
// changes the game state changes them too. The first three hold grants that are not yet credited.
int& LinkNewwork::TempLife = GameState::current.tempLife;
int& LinkNewwork::TempJinb = GameState::current.tempJinb;
int& LinkNewwork::TempExp = GameState::current.tempExp;
Json::Value& LinkNewwork::jsonTemp = GameState::current.snapshotSent;
Json::Value& LinkNewwork::jsonTemp1 = GameState::current.snapshotSentBefore;

namespace {
// The salt is shared with the server; it lives in the stored settings so a build can carry
// its own, and is never logged.
constexpr const char* kSaltKey = "requestSalt";
constexpr const char* kDefaultSalt = "zorb-salt";
// Seconds a friend waits after being asked before the next gift.
constexpr int kAskWait = 10800;
// Counted against giftsSentToday, which goes up only when the server accepts a gift.
constexpr int kGiftsPerDay = 10;
// A pending score that the server keeps refusing is resent this many times per run at most.
constexpr int kMostSyncResends = 3;

// Without a settings service the fallback comes back, so callers see the same as for a value never
// stored.
int storedInt(const char* key, int fallback) {
    Settings* s = services().settings;
    return s ? s->getInt(key, fallback) : fallback;
}

// Flushed on each write, so the value does not depend on a later, orderly exit.
void storeInt(const char* key, int value) {
    if (Settings* s = services().settings) {
        s->setInt(key, value);
        s->flush();
    }
}

void storeBool(const char* key, bool value) {
    if (Settings* s = services().settings) {
        s->setBool(key, value);
        s->flush();
    }
}

// The path and query of a full URL ("http://host/p?q" -> "/p?q"): what its signature covers.
std::string pathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string("/") : url.substr(slash);
}

// Either screen may be absent, so only the ones that exist are redrawn.
void refreshHubCounters() {
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->setPropsMenu();
    if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance) start->reloadUI();
}

}  // namespace

// Created on first use and never deleted, which is why the reply callbacks can hold a plain
// `this`.
LinkNewwork* LinkNewwork::link() {
    static LinkNewwork* l = new LinkNewwork();
    return l;
}

// The fresh object is assigned over the old one, so pointers from link() stay good. The device id
// is carried across by hand, and the three grants are cleared by hand because they live in
// GameState, out of reach of the assignment.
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

// An empty result means there is no server; getrequestUrl() takes it as being offline.
std::string LinkNewwork::urlFor(const std::string& path) {
    const std::string host = UserContent::serverHost();
    if (host.empty()) return {};
    return "http://" + host + path;
}

// ---- Requests ----

void LinkNewwork::send(const std::string& path, const std::string& tag) {
    getrequestUrl(urlFor(path), tag);
}

void LinkNewwork::isSys() { initlink(); }

void LinkNewwork::initlink() {
    signedPath = proto::initPath(deviceId, gameId, platformName, clientVersion);
    send(signedPath, proto::kInit);
}

// The id the server gave in this run wins over the stored one, and 0 goes out when neither is
// known. The full URL is stored before the request leaves, and onSyncReply() writes it again. The
// resend in applyInit() passes -1 for the values it does not carry.
void LinkNewwork::setContent(int score, int gold, int power, int sliver, int userLevel,
                             int gameLevel, int friendUid, int exp) {
    const int id = ugid > 0 ? ugid : storedInt(settingkeys::ugid, 0);
    signedPath =
        proto::syncPath(id, {score, gold, power, sliver, userLevel, gameLevel, friendUid, exp});
    lastSyncUrl = urlFor(signedPath);
    if (Settings* s = services().settings) {
        s->setString(settingkeys::url_sys, lastSyncUrl);
        s->flush();
    }
    send(signedPath, proto::kSync);
}

// Grants the new-player gift once and tells the server. NoReceiveGift is true as long as the gift
// has not been given. With giftPending set and the flag still true, the items are added, the flag
// is cleared and the confirmation is sent. If that confirmation is lost, the next init can set
// giftPending again; the flag is now false, so only the confirmation goes out and nothing is
// granted twice. When a condition is not met yet, giftPending stays set for a later call.
void LinkNewwork::getNewbagGift() {
    const int storedUgid = storedInt(settingkeys::ugid, 0);
    if (storedUgid == 0 || !PropsMenu::propsInstance) return;
    Settings* s = services().settings;
    const bool notYetGiven = s ? s->getBool(settingkeys::NoReceiveGift, true) : true;
    UserContent* uc = UserContent::usercontent();
    // Confirmed only once granted: the server would count a gift never given as taken.
    if (!uc->profileLoaded()) return;
    if (giftPending && notYetGiven) {
        uc->add(&UserContent::GameGold, 888);
        uc->add(&UserContent::Diamond, 20);
        uc->add(&UserContent::Props0, 1);
        uc->add(&UserContent::Props1, 1);
        uc->add(&UserContent::Props2, 1);
        uc->add(&UserContent::Props6, 1);
        uc->add(&UserContent::Props7, 1);
        refreshHubCounters();
        giftPending = false;
        storeBool(settingkeys::NoReceiveGift, false);
        log("LinkNewwork: new-player gift granted");
    } else if (!giftPending) {
        return;
    }
    giftPath = proto::giftPath(storedUgid);
    send(giftPath, proto::kGift);
}

// The values are kept because zhuceOk() takes them over as the player's own once the server
// agrees.
void LinkNewwork::sendUserInfo(const std::string& name, int head, const std::string& password,
                               const std::string& sex) {
    sentName = name;
    sentHead = std::to_string(head);
    sentSex = sex;
    userInfoPath = proto::userInfoPath(uid, name, head, password, sex);
    send(userInfoPath, proto::kUserInfo);
}

void LinkNewwork::sendLogin(const std::string& name, const std::string& password) {
    userInfoPath = proto::loginPath(name, password, deviceId, gameId, platformName, clientVersion);
    send(userInfoPath, proto::kLogin);
}

// At the daily limit the player gets notice 601 and no request is made. Otherwise the index is
// remembered in selectedFriend, since onFriendReply() has nothing else to tell it which friend the
// reply is about.
void LinkNewwork::giveTili(int index) {
    if (UserContent::usercontent()->giftsSentToday >= kGiftsPerDay) {
        notice(601);
        return;
    }
    selectedFriend = index;
    initLoad(PropsMenu::propsInstance);
    send(proto::givePath(uid, gameId, getFriendUid(index)), proto::kGive);
}

void LinkNewwork::getTili(int index) {
    selectedFriend = index;
    // Put up before the request leaves; notice() takes it down again once the reply is handled.
    initLoad(PropsMenu::propsInstance);
    send(proto::askPath(uid, gameId, getFriendUid(index)), proto::kAsk);
}

void LinkNewwork::addFriend(const std::string& number) {
    initLoad(PropsMenu::propsInstance);
    send(proto::addFriendPath(uid, number, gameId), proto::kAddFriend);
}

void LinkNewwork::yaoqingFriend(int index) {
    initLoad(PropsMenu::propsInstance);
    send(proto::invitePath(uid, gameId, getFriendUid(index)), proto::kInvite);
}

void LinkNewwork::uploadProfile() {
    // The account of this run once the server has named it; before that the one last restored.
    const int id = uid > 0 ? uid : storedInt(settingkeys::uid, 0);
    send(proto::uploadPath(id, gameId, ProfileSnapshot::json_userInfo), proto::kUpload);
}

void LinkNewwork::getrequestUrl(const std::string& url, const std::string& tag) {
    // Marked before the offline test on purpose: a profile that never leaves comes back as a
    // failed reply, and rollBack() then undoes the mark as it does for a real failure.
    if (tag == proto::kUpload) ProfileSnapshot::markSent();
    if (url.empty() || !services().http) {
        // Offline: the request fails like an unreachable server would, one frame later.
        log("LinkNewwork: offline, request %s not sent", tag.c_str());
        // Each failure gets a key of its own, so two requests made in the same frame have separate
        // timers and both get their reply. Going through the scheduler also lets the caller finish
        // before the handler runs, which matters as handlers send requests themselves.
        unsigned& seq = GameState::current.offlineReplySeq;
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
    // Only some tags are signed. The signature covers the path and query along with the time, so
    // the URL must not be altered after this point.
    if (proto::isSignedTag(tag)) {
        const int64_t ts = GameServices::clock().nowSeconds();
        req.headers = proto::signatureHeaders(pathOf(url), ts, requestSalt());
    }
    req.onComplete = [this](const HttpResponse& r) { onHttpRequestCompleted(r); };
    services().http->send(std::move(req));
}

// ---- Replies ----

void LinkNewwork::onHttpRequestCompleted(const HttpResponse& response) {
    const std::string& tag = response.tag;
    // At first "ok" says only that the transport worked. The handlers below overwrite it with
    // "refused" when the body turns the request down.
    lastResults[tag] = response.succeeded ? "ok" : "failed";
    if (tag == proto::kInit) {
        onInitReply(response);
    } else if (tag == proto::kSync) {
        onSyncReply(response);
    } else if (tag == proto::kUserInfo || tag == proto::kLogin) {
        onUserInfoReply(response);
    } else if (tag == proto::kGive || tag == proto::kAsk || tag == proto::kAddFriend ||
               tag == proto::kInvite) {
        onFriendReply(response);
    } else if (tag == proto::kGift) {
        friendReply = proto::parseObject(response.body);
        // The gift reply counts only when the body is exactly "OK"; anything else that arrives is
        // noted as refused.
        const bool ok = response.succeeded && response.body == "OK";
        if (!ok) lastResults[tag] = response.succeeded ? "refused" : "failed";
    } else if (tag == proto::kUpload) {
        // The next change test must see a difference again, or the profile never goes up.
        if (!response.succeeded) ProfileSnapshot::rollBack();
    } else if (tag == proto::kTime) {
        UserContent::usercontent()->onHttpRequestCompleted(response);
    } else {
        log("LinkNewwork: reply for unknown tag %s", tag.c_str());
    }
}

// A failed request and an unreadable body end the same way: the overlay goes, switchOn is off, and
// initReply and initReceived keep what an earlier reply left there.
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
    if (!engine::parseJson(response.body, reply, &errs) || !reply.isObject()) {
        // Anyone on the plain-HTTP path can answer; a reply we cannot read is a failed one.
        log("LinkNewwork: init reply is not a JSON object (%s), playing offline", errs.c_str());
        lastResults[response.tag] = "refused";
        removeActionLoadUI();
        switchOn = false;
        return;
    }
    // Kept as a whole because friendAt() reads entries from it later; it has to be in place before
    // applyInit(), which already calls the friend getters.
    initReply = std::move(reply);
    initReceived = true;
    applyInit(initReply);
}

// Applies the init reply in one of three ways. Without "switch" nothing is taken. With "-1" the
// online features are off and only the uid and invite code are read before the common part below.
// Otherwise friends, grants, switches and the gift are read as well. The order counts: uid must be
// set before it is compared with the stored one, and the stored ugid is looked at before this
// reply's id replaces it.
void LinkNewwork::applyInit(const Json::Value& reply) {
    using proto::memberOf;
    UserContent* uc = UserContent::usercontent();
    const Json::Value& sw = memberOf(reply, "switch");
    if (sw.isNull()) {
        removeActionLoadUI();
        switchOn = false;
        return;
    }
    const Json::Value& user = memberOf(reply, "user");
    const Json::Value& ug = memberOf(reply, "ug");
    if (sw.isString() && sw.asString() == "-1") {
        switchOn = false;
        uid = proto::intOf(memberOf(user, "uid"));
        inviteCode = proto::textOf(memberOf(user, "yaoqing"));
    } else {
        switchOn = true;
        const Json::Value& fsort = memberOf(reply, "fsort");
        friendCount =
            fsort.isArray() ? std::min<int>(static_cast<int>(fsort.size()), proto::kMaxFriends) : 0;
        applyCount = proto::intOf(memberOf(reply, "fr_apply_num"));
        msgCount = proto::intOf(memberOf(reply, "msg_num"));
        // Only positive values are taken, so a reply without a grant does not wipe one still
        // waiting for creditGrants(). A new grant replaces a waiting one; the two are not added
        // up.
        if (const int v = proto::intOf(memberOf(ug, "power")); v > 0) TempLife = v;
        if (const int v = proto::intOf(memberOf(ug, "gold")); v > 0) TempJinb = v;
        if (const int v = proto::intOf(memberOf(ug, "exp")); v > 0) TempExp = v;
        uid = proto::intOf(memberOf(user, "uid"));
        userName = proto::textOf(memberOf(user, "username"));
        inviteCode = proto::textOf(memberOf(user, "yaoqing"));
        userSex = proto::textOf(memberOf(user, "sex"));
        uc->headImg = proto::headOf(memberOf(user, "headimg"));
        const Json::Value& gsw = memberOf(reply, "gsw");
        rateSwitch = proto::boolOf(memberOf(gsw, "pinglun"));
        adSwitch = proto::boolOf(memberOf(gsw, "limei"));
        addFriendSwitch = proto::boolOf(memberOf(gsw, "addfriend"));
        ratedMark = proto::intOf(memberOf(ug, "pinglun"), -1);
        // Sized to friendCount, so an index means the same friend here as in the reply's list.
        uc->friendCooldown.assign(friendCount, 0);
        uc->friendState.assign(friendCount, 0);
        for (int i = 0; i < friendCount; ++i) {
            // What remains of the wait: a tl_time of 3600000 is 3600 seconds, which leaves 10800 -
            // 3600 = 7200. Once the wait is over the result is zero or below.
            uc->friendCooldown[i] = kAskWait - getFriendTLTime(i);
            // Folds any number into 0..2. The remainder in C++ keeps the sign, so -1 % 3 is -1;
            // adding 3 and taking the remainder again gives 2. A state of 4 becomes 1.
            uc->friendState[i] = ((getFriendState(i) % 3) + 3) % 3;
        }
        // The own entry's score of 0 is no reason to drop a pending sync: a new account has
        // 0 on the server, and the result waiting to go up would be lost with it.
        switch (proto::intOf(memberOf(ug, "newbag"))) {
            case 1:
                giftPending = true;
                getNewbagGift();
                break;
            case 2:
                // The server already counts the gift as taken, so the local flag is cleared too
                // and nothing is granted here.
                giftPending = false;
                storeBool(settingkeys::NoReceiveGift, false);
                break;
            default:
                giftPending = false;
        }
    }

    accountPassword = proto::textOf(memberOf(user, "passwd"));
    if (accountPassword.empty()) {
        uc->noPassword = true;
    } else {
        uc->noPassword = false;
        // An account with a password has been through the tutorial. Set in memory now so a
        // first run's set-up keeps it, and stored once the save is loaded.
        if (!uc->profileLoaded()) uc->Teaching = 7;
        uc->whenLoaded([uc] {
            uc->Teaching = 7;
            if (uc->teachMode == 1) uc->teachMode = 0;
            uc->store(&UserContent::Teaching);
        });
    }

    // A profile is taken from the server only if this device already had a stored ugid and the
    // account has changed. On a first init the stored ugid is still 0, so the local profile stays;
    // storing the new id further down before this test would change that.
    const int storedUgid = storedInt(settingkeys::ugid, 0);
    if (storedUgid != 0 && uid != storedInt(settingkeys::uid, 0)) {
        storeInt(settingkeys::uid, uid);
        const std::string text = proto::textOf(memberOf(ug, "json"));
        Json::Value parsed;
        // The order of the tests matters. Indexing is only valid on an object, and looking up a
        // missing key in a non-const Json::Value adds it, so the size is checked first.
        if (engine::parseJson(text, parsed) && parsed.isObject() && parsed.size() > 4 &&
            !parsed["GemNumber"].isNull()) {
            UserContent::jsonType = 0;
            ProfileSnapshot::json_userInfo2 = parsed;
            ProfileSnapshot::json_userInfo = parsed;
            ProfileSnapshot::jsonTemp = parsed;
            // The save is read at the start button; a profile adopted before that would be
            // read over, so the adoption waits for the load.
            uc->whenLoaded([] { ProfileSnapshot::getUserJson(); });
        } else {
            // Nothing to restore: emptying the snapshot here would only stop every upload
            // of this run (it has no "userLv" until the next load).
            UserContent::jsonType = 1;
        }
    } else {
        UserContent::jsonType = 1;
    }

    if (uc->hubShown)
        if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance) start->setContent();

    // Taken only when it is a real integer; otherwise the id known so far stays in use.
    if (const Json::Value& id = memberOf(ug, "id"); id.isInt()) {
        ugid = id.asInt();
        storeInt(settingkeys::ugid, ugid);
    }

    removeActionLoadUI();
    // linkTrue at 1 means a result is still waiting to go up. A failed resend makes onSyncReply()
    // ask for init again, and that reply leads back here, so the counter is what ends the circle:
    // after three refused resends the fourth pass logs and returns, and the stored result stays.
    if (storedInt(settingkeys::linkTrue, 0) == 1) {
        if (syncResends_ >= kMostSyncResends) {
            log("LinkNewwork: pending score sync refused %d times; kept for a later run",
                syncResends_);
            return;
        }
        ++syncResends_;
        Settings* s = services().settings;
        lastSyncUrl = s ? s->getString(settingkeys::url_sys, "") : std::string();
        setContent(storedInt(settingkeys::uploading_score, 0), -1, -1, -1, -1, -1,
                   storedInt(settingkeys::uploading_friendUid, -1),
                   storedInt(settingkeys::uploading_exp, 0));
    }
}

void LinkNewwork::onSyncReply(const HttpResponse& response) {
    // Read before the flag is rewritten below, so it tells whether a sync was already pending.
    // With the flag at 0, a first failure only raises it, and the resend waits for the next init
    // reply; a failure with the flag at 1 asks for init at once.
    if (storedInt(settingkeys::linkTrue, 0) == 1) initlink();
    Settings* s = services().settings;
    if (s) {
        s->setString(settingkeys::url_sys, lastSyncUrl);
        // Success clears the stored result; a failure raises the flag and leaves the uploading
        // values alone, as the resend is built from them.
        if (response.succeeded) {
            s->setInt(settingkeys::linkTrue, 0);
            s->setInt(settingkeys::uploading_score, 0);
            s->setInt(settingkeys::uploading_friendUid, -1);
            s->setInt(settingkeys::uploading_exp, 0);
        } else {
            s->setInt(settingkeys::linkTrue, 1);
        }
        s->flush();
    }
    // The limit is on refusals in a row, so a sync that gets through makes room for new resends.
    if (response.succeeded) syncResends_ = 0;
    removeActionLoadUI();
}

// Handles gifts, requests, new friends and invitations. A reply that arrives but says no is noted
// as "refused", apart from a failed transport. Gifts and requests show one notice for both cases
// (201, 203); adding and inviting tell them apart, with 301 and 501 for transport and 303 and 503
// for a refusal.
void LinkNewwork::onFriendReply(const HttpResponse& response) {
    const std::string& tag = response.tag;
    Json::Value body = proto::parseObject(response.body);
    const bool ok = response.succeeded && proto::succeeded(response.body);
    if (response.succeeded && !ok) lastResults[tag] = "refused";
    UserContent* uc = UserContent::usercontent();
    // The index is checked because it is -1 when no friend is selected, and a newer init reply may
    // have shortened the list while the request was under way.
    auto setState = [uc, this](int state) {
        if (selectedFriend >= 0 && selectedFriend < static_cast<int>(uc->friendState.size()))
            uc->friendState[selectedFriend] = state;
    };
    if (tag == proto::kGive) {
        giveReply = body;
        giveOk = ok;
        if (ok) {
            uc->giftsSentToday += 1;
            storeInt(settingkeys::local_day_givetile_count, uc->giftsSentToday);
            setState(2);
        }
        // Cleared only after the state is set, which still needs it, and before the screen is
        // told.
        selectedFriend = -1;
        if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance) start->friendReplied(true, ok);
        notice(ok ? 202 : 201);
    } else if (tag == proto::kAsk) {
        askReply = body;
        askOk = ok;
        if (ok) {
            setState(0);
            // The full wait of 10800 seconds starts again, matching what applyInit() works out for
            // a friend asked just now.
            if (selectedFriend >= 0 && selectedFriend < static_cast<int>(uc->friendCooldown.size()))
                uc->friendCooldown[selectedFriend] = kAskWait;
        }
        selectedFriend = -1;
        if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance) start->friendReplied(false, ok);
        notice(ok ? 204 : 203);
    } else if (tag == proto::kAddFriend) {
        friendReply = body;
        addFriendOk = ok;
        if (ok) {
            // The friend list comes only with init, so it is fetched again. The three diamonds
            // wait for the save to be loaded, as they are added to the profile.
            initlink();
            uc->whenLoaded([] {
                UserContent::usercontent()->add(&UserContent::Diamond, 3);
                refreshHubCounters();
            });
        }
        if (UIAddFriend* panel = UIAddFriend::shown()) panel->endAddFriend(ok);
        notice(!response.succeeded ? 301 : ok ? 302 : 303);
    } else {
        friendReply = body;
        removeActionLoadUI();
        notice(!response.succeeded ? 501 : ok ? 502 : 503);
    }
}

// The outcome depends on personMode (m) and personTab (t). For a body of "-1", t 0 with m 0 gives
// notice 101 and marks the user info as unsent, t 1 with m 0 gives 109, and m 1 gives 102; other
// modes fail without a notice. The panel's mode is reset only on success, so after a failure it
// stays as it was.
void LinkNewwork::onUserInfoReply(const HttpResponse& response) {
    const int m = personMode, t = personTab;
    if (!response.succeeded) {
        storeInt(settingkeys::userInfo, 1);
        if (m == 0 || m == 1) notice(103);
        return;
    }
    if (response.body == "-1") {
        lastResults[response.tag] = "refused";
        if (t == 0 && m == 0) {
            storeInt(settingkeys::userInfo, 1);
            notice(101);
            return;
        }
        if (t == 1 && m == 0) notice(109);
        if (m == 1) notice(102);
        return;
    }
    if (t == 1) {
        initlink();  // the account logged into arrives with the init reply
    } else {
        zhuceOk();
        // The list's own entry still holds the name from before the edit: the next init
        // brings the one just saved.
        initlink();
    }
    if (m == 0 || m == 1) personMode = -1;  // the profile panel closes
}

// Takes over the saved user info. If the last init reply lists the player under the stored uid,
// that entry's name, head and sex replace the ones just sent; without such an entry the sent ones
// stand.
void LinkNewwork::zhuceOk() {
    UserContent* uc = UserContent::usercontent();
    const int storedUid = storedInt(settingkeys::uid, 0);
    const Json::Value& fsort = proto::memberOf(initReply, "fsort");
    for (int i = 0; i < friendCount && fsort.isArray(); ++i) {
        if (getFriendUid(i) != storedUid) continue;
        const Json::Value& e = friendAt(i);
        sentName = proto::textOf(proto::memberOf(e, "username"));
        sentHead = std::to_string(proto::headOf(proto::memberOf(e, "headimg")));
        sentSex = proto::textOf(proto::memberOf(e, "sex"));
        break;
    }
    uc->headImg = proto::headOf(Json::Value(sentHead));
    userName = sentName;
    userSex = sentSex;
    // This has to run before userInfo and noPassword are reset below, as both decide whether the
    // reward is due. It is only put aside here; creditGrants() adds it to the diamonds.
    if (uc->hubShown && storedInt(settingkeys::userInfo, 1) == 1 && uc->noPassword)
        TempJinb = 10;  // the first registration's reward
    if (uc->hubShown)
        if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance) start->setContent();
    storeInt(settingkeys::userInfo, 0);
    uc->noPassword = false;
}

// Moves waiting grants into the profile and tells whether there were any. With TempLife 0,
// TempJinb 10 and TempExp 0, ten diamonds are added and the result is true. All three are then
// zeroed, so a second call adds nothing and returns false.
bool LinkNewwork::creditGrants() {
    UserContent* uc = UserContent::usercontent();
    if (!uc->profileLoaded()) return false;  // they wait for the hub, where the save is read
    bool any = false;
    if (TempLife > 0) {
        uc->add(&UserContent::Life, TempLife);
        any = true;
    }
    if (TempJinb > 0) {
        uc->add(&UserContent::Diamond, TempJinb);
        any = true;
    }
    if (TempExp > 0) {
        uc->add(&UserContent::EXP, TempExp);
        any = true;
    }
    TempLife = TempJinb = TempExp = 0;
    return any;
}

void LinkNewwork::notice(int code) {
    notices.push_back(code);
    log("LinkNewwork: notice %d", code);
    // The panel takes the waiting overlay down when it comes in; while another message is
    // open it does not come, and an overlay left up would swallow every touch for good.
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->initTaskView(code);
    if (waitOverlay) removeActionLoadUI();
}

// ---- Friend list ----

const Json::Value& LinkNewwork::friendAt(int i) const {
    // Static, so that a reference to it can be returned for an index without an entry.
    static const Json::Value kNull;
    const Json::Value& fsort = proto::memberOf(initReply, "fsort");
    // Both limits are needed. friendCount may be lower than the list because it is capped, and it
    // may be higher when a newer reply replaced initReply without setting the count, as happens
    // when "switch" is "-1".
    if (i < 0 || i >= friendCount || !fsort.isArray() || i >= static_cast<int>(fsort.size()))
        return kNull;
    return fsort[i];
}

int LinkNewwork::getFriendUid(int i) const {
    return proto::intOf(proto::memberOf(friendAt(i), "uid"));
}

std::string LinkNewwork::getFriendName(int i) const {
    const Json::Value& e = friendAt(i);
    if (e.isNull()) return "index 越界";
    return proto::textOf(proto::memberOf(e, "username"));
}

int LinkNewwork::getFriendHeadID(int i) const {
    return proto::headOf(proto::memberOf(friendAt(i), "headimg"));
}

int LinkNewwork::getFriendHscroe(int i) const {
    return proto::intOf(proto::memberOf(friendAt(i), "scroe"));
}

int64_t LinkNewwork::getFriendReTime(int i) const {
    return proto::int64Of(proto::memberOf(friendAt(i), "ht_time"));
}

int LinkNewwork::getFriendTLTime(int i) const {
    // Whole seconds; the division drops the rest, so 1999 gives 1.
    return proto::intOf(proto::memberOf(friendAt(i), "tl_time")) / 1000;
}

int LinkNewwork::getFriendState(int i) const {
    return proto::intOf(proto::memberOf(friendAt(i), "tl_status"));
}

// Compares whole pieces between the bars. With gameId "12" and the text "112|12", the first piece
// "112" does not match and the second, from position 4, does; a plain search would already have
// hit inside "112".
bool LinkNewwork::isGame(int i) const {
    const std::string games = proto::textOf(proto::memberOf(friendAt(i), "usergame"));
    size_t start = 0;
    while (start <= games.size()) {
        const size_t bar = games.find('|', start);
        const size_t end = bar == std::string::npos ? games.size() : bar;
        if (games.compare(start, end - start, gameId) == 0) return true;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return false;
}

int LinkNewwork::friendIndexOf(int friendUid) const {
    for (int i = 0; i < friendCount; ++i)
        if (getFriendUid(i) == friendUid) return i;
    return -1;
}

// ---- Waiting overlay ----

void LinkNewwork::initLoad(Node* layer) {
    // One overlay serves all the requests under way. Without a hub there is no layer, and the
    // request simply runs without an overlay.
    if (waitOverlay || !layer) return;
    panels::PanelSetup setup;
    setup.file = "UILinkData.ccbi";
    setup.className = "LinkDataUI";
    LayoutPanel* loaded =
        panels::loadPanel(layer, setup.file, setup.className, engine::loaderFor<LinkDataUI>());
    auto* overlay = dynamic_cast<LinkDataUI*>(loaded);
    if (!overlay) return;
    // A plain pointer to a node owned by the scene; the overlay's destructor clears it if the
    // scene goes first.
    waitOverlay = overlay;
    layer->addChild(overlay, 999);
    panels::fadeBackdrop(overlay, 125, 0.2f);
}

void LinkNewwork::removeActionLoadUI() {
    if (LinkDataUI* overlay = waitOverlay) {
        // Cleared before the node is removed, so nothing called from the removal finds an overlay
        // that is on its way out.
        waitOverlay = nullptr;
        panels::fadeBackdrop(overlay, 0, 0.1f);
        overlay->removeFromParent(true);
    }
    // Runs even when no overlay was up, so each call here also triggers this request.
    UserContent::usercontent()->getrequestUrl();
}

// Collects the online state for a report. The friends are read through the same getters the game
// uses, so the report shows what the screens would get.
Json::Value LinkNewwork::reportSection() const {
    Json::Value out;
    out["switchOn"] = switchOn;
    out["initReceived"] = initReceived;
    out["uid"] = uid;
    out["ugid"] = ugid;
    out["userName"] = userName;
    out["inviteCode"] = inviteCode;
    // The two are joined as text, not added: uid 1203 with code "77" gives "120377".
    out["friendNumber"] = std::to_string(uid) + inviteCode;
    out["noPassword"] = UserContent::usercontent()->noPassword;
    out["giftPending"] = giftPending;
    out["friendCount"] = friendCount;
    Json::Value friends(Json::arrayValue);
    for (int i = 0; i < friendCount; ++i) {
        Json::Value f;
        f["uid"] = getFriendUid(i);
        f["name"] = getFriendName(i);
        f["score"] = getFriendHscroe(i);
        f["state"] = getFriendState(i);
        friends.append(f);
    }
    out["friends"] = friends;
    // Typed from the start, so with no results it is an empty object and not null.
    Json::Value results(Json::objectValue);
    for (const auto& [tag, what] : lastResults) results[tag] = what;
    out["lastResults"] = results;
    Json::Value codes(Json::arrayValue);
    for (int c : notices) codes.append(c);
    out["notices"] = codes;
    Settings* s = services().settings;
    // A 0 can mean that nothing is pending, that there are no settings, or that the pending score
    // is itself 0.
    out["pendingScore"] = s && s->getInt(settingkeys::linkTrue, 0) == 1
                              ? s->getInt(settingkeys::uploading_score, 0)
                              : 0;
    return out;
}
