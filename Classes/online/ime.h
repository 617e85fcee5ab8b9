// Builder of the community web-page addresses and the notices hand-over. It sends nothing.
#pragma once

#include <string>

namespace engine {
class Node;
}

class ime {
  public:
    /// The process-wide builder (created on first use).
    static ime* newIme();
    /// Takes the game's id, client version and platform from the game-server client.
    void setGinfo(const std::string& gameId, const std::string& version,
                  const std::string& platform);
    /// Takes the device id.
    void jni_getUUid(const std::string& deviceId);
    /// Percent-encoding of text typed by the player (nicknames) for a URL.
    static std::string URLEncode(const std::string& text);

    /// The community pages, in the order of the community menu's buttons.
    /// The notices page has its own number.
    enum Page {
        Person,
        Friends,
        Messages,
        Ranking,
        MoreGames,
        Redeem,
        Talk,
        FriendSearch,
        Notices = 14
    };
    /// The full address of a community page for this player; "" offline or for no such page.
    std::string getUrl(int page) const;
    /// Shows `url` in the host's full-screen web view (the desktop: the system browser).
    static void showWebView(const std::string& url);
    /// Hands the notices page's address to the host class at `hostClass` ("openHuodong");
    /// false offline or when the host lacks the method. `layer` is the scene asking.
    bool openHuodong(engine::Node* layer, const std::string& hostClass) const;

    std::string gameId, version, platform, deviceId;

  private:
    ime() = default;
};
