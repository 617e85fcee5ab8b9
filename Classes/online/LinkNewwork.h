// The game-server client: builds and signs requests, sends them through the engine's HTTP
// client and handles the replies on their tags; also shows the waiting overlay. One per
// process. Every request may fail: the game then goes on with local data.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
struct HttpResponse;
}  // namespace engine
class LinkDataUI;

class LinkNewwork {
  public:
    /// The process-wide client (created on first use).
    static LinkNewwork* link();

    std::string deviceId;
    std::string gameId = "g01";
    std::string platformName = "android";
    std::string clientVersion = "1.0.0";
    int uid = 0;
    std::string userName, userSex = "f", inviteCode, accountPassword;
    int ugid = -1;
    std::string signedPath, userInfoPath, giftPath, lastSyncUrl;
    bool initReceived = false;
    bool switchOn = false;
    bool giftPending = false;
    int msgCount = 0, applyCount = 0;
    bool rateSwitch = false, adSwitch = false, addFriendSwitch = false;
    int ratedMark = -1;
    int friendCount = 0;
    int personMode = -1, personTab = 0;
    Json::Value initReply;
    Json::Value giveReply, askReply, friendReply;
    bool giveOk = false, askOk = false, addFriendOk = false;
    /// The waiting overlay on screen (cleared by the overlay itself when it goes).
    LinkDataUI* waitOverlay = nullptr;
    /// The friend (index into the list) of the give or ask under way; -1 when none.
    int selectedFriend = -1;
    /// What the last register or edit sent (the profile panel's nickname, head and sex).
    std::string sentName, sentHead = "4", sentSex = "f";

    static int &TempLife, &TempJinb, &TempExp;
    /// The snapshot last handed to the upload, and the one before (kept with the snapshot).
    static Json::Value& jsonTemp;
    static Json::Value& jsonTemp1;

    // ---- Requests ----
    /// Sends the init request (same as `initlink`).
    void isSys();
    void initlink();
    /// The score sync; an argument of -1 is left out (the friend's uid takes `exp` along).
    void setContent(int score, int gold, int power, int sliver, int userLevel, int gameLevel,
                    int friendUid, int exp);
    /// The new-player gift: granted once per device, then confirmed to the server.
    void getNewbagGift();
    /// Register (`personTab` 0) or edit the profile on the server.
    void sendUserInfo(const std::string& name, int head, const std::string& password,
                      const std::string& sex);
    /// Log in with a nickname and password: the server moves this device to that account.
    void sendLogin(const std::string& name, const std::string& password);
    /// Gives one stamina point to friend `index` (refused locally after ten gifts a day).
    void giveTili(int index);
    /// Asks friend `index` for stamina.
    void getTili(int index);
    /// Adds a friend by the number that player sees (uid followed by the invite code).
    void addFriend(const std::string& number);
    /// Invites friend `index`, who does not play this game yet.
    void yaoqingFriend(int index);
    /// Uploads the profile snapshot (called by `UserContent::updateJson` when it changed).
    void uploadProfile();

    /// Signs and sends a GET of `url` under `tag`; offline (no host set) it fails at once,
    /// delivered on the next frame like any reply.
    void getrequestUrl(const std::string& url, const std::string& tag);
    /// Handles every reply by its tag.
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    /// Applies a successful register or edit to the profile.
    void zhuceOk();
    /// Credits the server's grants (stamina, diamonds, experience) to the profile; true when
    /// anything was credited.
    bool creditGrants();

    // ---- Friend list of the last init reply (an index beyond it reads 0 / "index 越界") ----
    int getFriendUid(int i) const;
    std::string getFriendName(int i) const;
    int getFriendHeadID(int i) const;
    int getFriendHscroe(int i) const;
    int64_t getFriendReTime(int i) const;
    int getFriendTLTime(int i) const;
    int getFriendState(int i) const;
    bool isGame(int i) const;
    /// Index of the friend with `friendUid`, or -1.
    int friendIndexOf(int friendUid) const;

    // ---- Waiting overlay ----
    /// Shows the waiting overlay over `layer` unless one is shown.
    void initLoad(engine::Node* layer);
    /// Starts the overlay's fade, removes it, and in every case asks the server for its time.
    void removeActionLoadUI();

    /// "http://" + host + path, or "" when offline.
    static std::string urlFor(const std::string& path);
    /// The request salt shared with the server (a stored setting, never logged).
    static std::string requestSalt();

    /// Outcome of the last reply per tag ("ok" / "failed" / "refused"), for the report.
    std::map<std::string, std::string> lastResults;
    /// Notice codes shown, in order, for the report.
    std::vector<int> notices;
    /// The client's state as the report shows it.
    Json::Value reportSection() const;

    /// Forgets every reply and field (tests start from a fresh client with it).
    void reset();

  private:
    LinkNewwork() = default;
    /// The path a reply of `tag` signs and that is kept for its resend.
    void send(const std::string& path, const std::string& tag);
    void onInitReply(const engine::HttpResponse& response);
    void applyInit(const Json::Value& reply);
    void onSyncReply(const engine::HttpResponse& response);
    void onFriendReply(const engine::HttpResponse& response);
    void onUserInfoReply(const engine::HttpResponse& response);
    void notice(int code);
    const Json::Value& friendAt(int i) const;
    /// Resends of a pending score sync since the last one that got through; bounds the
    /// init / sync loop against a server that takes inits but refuses syncs.
    int syncResends_ = 0;
};
