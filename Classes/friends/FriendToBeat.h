// The friend to beat during a battle: the board shows the next friend whose best score is
// above the running score and the points still missing; passing that friend brings on the
// next better one, until nobody is left.
#pragma once

#include "engine/Node.h"

class GameLayer;
class GameBoxLayerUI;

class FriendToBeat : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(FriendToBeat)
    static constexpr int kTag = 0x46b;

    /// Battle start: picks the friend to chase and follows the score from now on.
    static void startBattle(GameLayer* layer);
    /// The countdown is over: the display comes in (when there is someone to beat).
    static void countdownEnded(GameLayer* layer);
    /// The display of the running battle, or null.
    static FriendToBeat* of(const GameLayer* layer);

    /// Friend index being chased; -1 when nobody is left.
    int friendToBeat = -1;
    /// The gap on screen, and the one it counts towards.
    int shownGap = 0, targetGap = 0;
    bool shown = false;

    /// The score changed to `total`.
    void onScore(int total);
    /// Brings the display in for the friend being chased.
    void setShowFriend();
    /// Shows the chased friend with the gap to `total`; `changed` when it is another friend.
    void showFriendInfo(int total, bool changed);
    /// Nobody is left to beat: the display flies out.
    void closeFriendInfo();
    /// The shown friend's items fly out.
    void preFriendExit();
    /// The chased friend's items slide in showing `gap`.
    void nextFriendEnter(int gap);
    /// The items on screen (null while none are): the head, "即将超越", the name, the gap and
    /// "分".
    engine::Node* card() const { return card_; }
    /// Widest a friend's name is drawn; a longer one is scaled down to it.
    static constexpr float kNameWidth = 60;
    /// Points the items keep from the screen's right edge.
    static constexpr float kEdgeMargin = 3;

  private:
    bool following() const;
    void advance();
    void countTowardsTarget();
    void setGapText(int gap);
    GameBoxLayerUI* board_ = nullptr;
    engine::Node* card_ = nullptr;  // child: the items on screen
    int score_ = 0;
    int step_ = 111;
};
