// A bot that plays battles through the real scenes, as a player would: it looks at what is on
// screen (the board, the open panels and where their buttons are) and answers only with
// touches. It presses start, plays the tutorial when it comes, picks props in the hub, plays
// the battle (the longest link, or a special when that takes more), answers the offers and
// the settlement's panels and goes back to the hub, until it has played its battles.
//
// Split by concern: AutoPlayer.cpp (the frame, the gesture queue, the record of each battle,
// the watchdog, the report), AutoPlayerPanels.cpp (what it answers on each panel),
// AutoPlayerBattle.cpp (the board).
#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/LinkSearch.h"
#include "engine/Random.h"
#include "engine/Types.h"

namespace engine {
class Node;
}
class GameLayer;
class LayoutPanel;

class AutoPlayer {
  public:
    /// Where the bot's finger goes: press, drag and release at design points, and the back
    /// key. The program gives its own touch funnel (so --record sees the bot's input too);
    /// without one the touches go to the director's dispatcher.
    struct TouchSink {
        std::function<void(engine::Vec2)> down, move, up;
        std::function<void()> back;  // the back key; unset: straight to the director
    };

    /// What one battle (one entry into a battle scene) came to.
    struct BattleRecord {
        uint64_t seed = 0;  // the seed of the bot's own choices in this battle
        int score = 0;
        int monstersFelled = 0;
        int carrots = 0;
        double gameSeconds = 0;
        bool tutorial = false;
        bool revived = false;  // a revive was bought after the team fell
        std::string outcome;   // "won", "lost", "left", "ended" (no fight: e.g. an empty team)
    };

    /// A bot for `battles` battles; `seed` drives its own choices (ties, nothing in the game).
    /// Registers the "autoplay" report section for its lifetime.
    AutoPlayer(int battles, uint64_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void setTouchSink(TouchSink sink) { sink_ = std::move(sink); }

    /// One frame of the bot, before the game's step: reads the scene, goes on with a gesture
    /// under way or decides the next one.
    void step();
    /// True once its battles are over and it has left the last one (or it gave up).
    bool done() const;
    /// {"battles": [...], "totals": {...}, "stuck": n, ...}.
    Json::Value report() const;

    /// The first visible node named `name` at or under `root` (a layout member), else null.
    static engine::Node* findNamed(engine::Node* root, const char* name);

    const std::vector<BattleRecord>& battles() const { return records_; }
    /// The report's totals of `records` (score, monsters, carrots, game time).
    static BattleRecord totalOf(const std::vector<BattleRecord>& records);
    int stuckCount() const { return stuck_; }

    /// Frames between two decisions, and per step of a drag or a tap, so a person watching the
    /// window can follow the finger.
    static constexpr int kDecisionFrames = 12;
    static constexpr int kGestureFrames = 4;
    /// Game seconds without any change on screen before the watchdog steps in.
    static constexpr double kStallSeconds = 60;
    /// Watchdog escapes in a row after which the bot stops.
    static constexpr int kMostEscapes = 3;

  private:
    struct TouchEvent {
        enum class Kind { Down, Move, Up, Back } kind;
        engine::Vec2 at;
        int waitFrames;                 // before this event
        bool checkLinkStarted = false;  // after a Down on the board: did the link begin?
    };

    // AutoPlayer.cpp
    void touch(const TouchEvent& e);
    void runGesture();
    void tap(engine::Vec2 at);
    void followBattle();
    void closeBattle();
    void watch();
    void escape();
    std::string progressSignature() const;

    // AutoPlayerPanels.cpp
    /// The panel that takes touches now (lowest touch priority, the later one among equals),
    /// null when none of the known ones is open.
    LayoutPanel* topPanel() const;
    /// True when the bot did something about `panel` (or is waiting for it to settle).
    bool answerPanel(LayoutPanel* panel);
    bool pressButton(engine::Node* button);
    bool answerPropsShop(LayoutPanel* panel);
    /// The sign-in calendar and its pet offer (AutoPlayerSignIn.cpp).
    bool answerSignIn(LayoutPanel* panel);
    bool panelSettled(LayoutPanel* panel);
    /// The new-best panel and the share panel (AutoPlayerShare.cpp): the day's first new best
    /// is shared to the microblog for its diamonds.
    bool answerShare(LayoutPanel* panel);
    const LayoutPanel* bestShared_ = nullptr;  // the new-best panel whose share was opened
    const LayoutPanel* shareSent_ = nullptr;   // the share panel whose share was sent

    // AutoPlayerFusion.cpp
    /// The fusion panel: a free friend when one shows, then on to the battle preparation.
    bool answerFusion(LayoutPanel* panel);
    const LayoutPanel* fusionVisit_ = nullptr;  // the fusion panel a friend was looked for on

    // AutoPlayerWheel.cpp
    /// The hub's way to a free spin and the wheel itself; nothing when `panel` is neither or
    /// no free spin is due.
    std::optional<bool> answerLuckyWheel(LayoutPanel* panel);
    // AutoPlayerTutorial.cpp
    /// True when the tutorial's guide holds the screen (the bot touches inside its window,
    /// or waits for it) or left roster panels open that the bot closes.
    bool answerGuide();
    std::string guideSeen_;  // the window the bot saw at its last decision

    // AutoPlayerTaskGame.cpp
  public:
    /// Whether `cls` is a panel of the task game the bot answers.
    static bool isTaskGamePanel(const std::string& cls);

  private:
    /// Plays the task game's board when it is on stage; true when it did something.
    bool playTaskGame();
    /// Answers the task game's panels (and the hub's way into it); false for any other.
    bool answerTaskGamePanel(LayoutPanel* panel);

    // AutoPlayerBattle.cpp
    /// The board as a player sees it: what each cell shows and whether a finger can take it.
    static autoplay::SeenBoard readBoard();
    bool playBoard(GameLayer* layer);
    bool answerTeachView();
    static engine::Vec2 cellPoint(GameLayer* layer, autoplay::CellPos c);

    int wanted_;
    uint64_t seed_;
    engine::Random choices_;
    TouchSink sink_;
    std::deque<TouchEvent> gesture_;
    int waitFrames_ = 0;
    bool fingerDown_ = false;
    bool reverseNext_ = false;  // the last drag's first cell did not take: try the other end

    std::vector<BattleRecord> records_;
    GameLayer* battle_ = nullptr;  // the battle being followed
    BattleRecord current_;
    double battleStart_ = 0;
    bool sawPlay_ = false, sawWin_ = false, sawLoss_ = false;
    bool leaving_ = false;  // the bot asked the battle to be left (pause, main menu)

    const LayoutPanel* settling_ = nullptr;
    engine::Vec2 settlingAt_;
    int settledFrames_ = 0;
    const LayoutPanel* shopVisit_ = nullptr;
    int shopTaps_ = 0;

    std::string lastSignature_;
    double lastProgress_ = 0;
    int stuck_ = 0;
    int escapesInARow_ = 0;
    bool gaveUp_ = false;
    bool outOfStamina_ = false;
    bool noTeam_ = false;  // the hub said the team is empty: no battle can start
};
