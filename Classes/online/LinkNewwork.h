// The game-server client: builds and signs requests, sends them through the engine's HTTP
// client and handles the replies on their tags; also shows the waiting overlay. One per
// process. Every request may fail: the game then goes on with local data.
#pragma once

#include <json/json.h>

#include <cstdint>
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

    static int &TempLife, &TempJinb, &TempExp;
    /// The snapshot last handed to the upload, and the one before (kept with the snapshot).
    static Json::Value& jsonTemp;
    static Json::Value& jsonTemp1;

    /// Sends the init request (same as `initlink`).
    void isSys();
    void initlink();
    /// Signs and sends a GET of `url` under `tag`; offline (no host set) it fails at once,
    /// delivered on the next frame like any reply.
    void getrequestUrl(const std::string& url, const std::string& tag);
    /// Handles every reply by its tag.
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    /// Shows the waiting overlay over `layer` unless one is shown.
    void initLoad(engine::Node* layer);
    /// Starts the overlay's fade, removes it, and in every case asks the server for its time.
    void removeActionLoadUI();

    /// "http://" + host + path, or "" when offline.
    static std::string urlFor(const std::string& path);
    /// The text a tag's signature covers.
    std::string signedTextFor(const std::string& tag) const;
    /// The two signature header lines for `signedText` at `ts` with `salt`.
    static std::vector<std::string> signatureHeaders(const std::string& signedText, int64_t ts,
                                                     const std::string& salt);
    /// Whether a tag carries signature headers.
    static bool isSignedTag(const std::string& tag);
    /// The request salt shared with the server (a stored setting).
    static std::string requestSalt();

    /// Forgets every reply and field (tests start from a fresh client with it).
    void reset();

  private:
    LinkNewwork() = default;
    void onInitReply(const engine::HttpResponse& response);
};
