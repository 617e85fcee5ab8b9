// Everything the game keeps for the whole process outside its singletons' own fields: the
// live scene and panel pointers, the profile snapshot, the board, the hooks a scene installs
// while it is up and the small carry-overs between scenes. The classes keep their familiar
// static names (`GameLayer::GameLayerInstance`, `UserContent::isStart`, ...) as references
// into this one object, so `reset` can put the whole process back to its start state without
// a hand-kept list that a new static would slip past.
#pragma once

#include <json/json.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/GameTile.h"
#include "engine/Ref.h"
#include "engine/Types.h"

class GameBox;
class GameLayer;
class MainMenu;
class MainMenuUI;
class PropsMenu;
class StartMenuUI;
class TaskGameView;
class setViewUI;

/// What the report says of the diamond purchases since the start of the process.
struct PurchaseRecord {
    int started = 0, succeeded = 0, failed = 0, timedOut = 0, abandoned = 0, lateGranted = 0;
    Json::Value odd = Json::Value(Json::arrayValue);  // answers that fitted no purchase
    int overdueProduct = -1;  // a purchase given up on, whose answer may still come
};

/// The lucky wheel's last result, kept after the wheel closes.
struct WheelRecord {
    int spins = 0, lastPrize = 0, lastAmount = 0;
};

struct GameState {
    // ---- Scenes and panels on screen (null while absent) ----
    MainMenu* mainMenu = nullptr;
    MainMenuUI* mainMenuUI = nullptr;
    PropsMenu* hub = nullptr;
    StartMenuUI* startMenu = nullptr;
    setViewUI* settingsPanel = nullptr;
    GameLayer* battle = nullptr;
    TaskGameView* taskGame = nullptr;

    // ---- Hooks installed by the scene that is up ----
    std::function<void()> onDiamondsChanged;
    std::function<void()> onOpenDailyTasks;
    std::function<void()> onProfileAdopted;

    // ---- Profile snapshot ----
    Json::Value snapshot;            // `ProfileSnapshot::json_userInfo`
    Json::Value serverProfile;       // `ProfileSnapshot::json_userInfo2`
    Json::Value snapshotSent;        // `ProfileSnapshot::jsonTemp`
    Json::Value snapshotSentBefore;  // `ProfileSnapshot::jsonTemp1`
    bool hubStarted = false;         // `UserContent::isStart`
    int jsonType = 1;                // `UserContent::jsonType`

    // ---- Tutorial highlight rectangles, moved once for the tall screen ----
    std::array<std::array<int, 4>, 2> studyRect3 = {{{229, 82, 130, 85}, {162, 149, 122, 54}}};
    std::array<std::array<int, 4>, 8> studyRect4 = {{{92, 82, 130, 85},
                                                     {84, 16, 115, 47},
                                                     {100, 25, 121, 52},
                                                     {75, 280, 50, 22},
                                                     {64, 220, 60, 88},
                                                     {0, 0, 0, 0},
                                                     {0, 0, 0, 0},
                                                     {299, 415, 38, 34}}};
    std::array<std::array<int, 4>, 8> studyRect5 = {{{160, 15, 145, 48},
                                                     {193, 94, 58, 61},
                                                     {160, 12, 145, 48},
                                                     {0, 0, 0, 0},
                                                     {0, 0, 0, 0},
                                                     {293, 383, 50, 50},
                                                     {159, 99, 121, 50},
                                                     {0, 0, 0, 0}}};
    std::array<std::array<int, 4>, 6> studyRect6 = {{{92, 82, 130, 85},
                                                     {0, 0, 0, 0},
                                                     {252, 100, 60, 80},
                                                     {162, 108, 149, 54},
                                                     {77, 194, 50, 22},
                                                     {0, 0, 0, 0}}};
    bool studyRectsMoved = false;

    // ---- Board ----
    std::vector<std::vector<engine::RefPtr<GameTile>>> boardContent;  // `GameBox::content`
    engine::Size boardSize;                                           // `GameBox::size`
    engine::RefPtr<GameTile> outBorderTile;                           // `GameBox::OutBorderTile`
    GameBox* boardOwner = nullptr;  // the GameBox that owns the grid

    // ---- Battle and its settlement ----
    int scoreAll = 0;                   // `GameLayer::scoreAll`
    bool hubBattleStarting = false;     // `GameLayer::hubBattleStarting`
    bool devBattleRequested = false;    // the development start asked for a battle
    bool devTaskGameRequested = false;  // ... or for a task game
    std::vector<int> devTeam;           // the development start's team, until it is placed
    int settlementLevelBonus = 0;       // `GameJieSuan::lVP`
    int settlementMonsterBonus = 0;     // `GameJieSuan::EMaxNumber`

    // ---- Save, host and server carry-overs ----
    bool saveHeldOpen = false;                    // `SaveLoader::heldOpen_`
    int pendingDianle = 0;                        // `HostBridge::pendingDianle`
    int tempLife = 0, tempJinb = 0, tempExp = 0;  // `LinkNewwork::TempLife` ...
    unsigned offlineReplySeq = 0;                 // keys of the offline replies scheduled so far
    std::vector<std::string> unfilledSeams;       // `seams::reported`

    // ---- Shops and the lucky wheel ----
    PurchaseRecord purchases;
    WheelRecord wheel;

    // ---- Sharing, notices and offer walls ----
    std::string lastShareResult;            // "", "success", "failure", "unavailable"
    float noticeWait = 0;                   // `PropsMenu::initGonggaoView`'s wait counter
    bool noticeHandedOver = false;          // the entry sequence waits for the host's -4
    std::map<std::string, int> offerCalls;  // host calls of the offer walls, by method
    int offerPointsCredited = 0;            // diamonds the host's callbacks credited

    /// The one state of the process.
    static GameState current;
    /// Puts the whole process back to its start state: this object, the profile, the server
    /// client and the save connection. The hooks the profile holds (`uploadRequest`,
    /// `staminaChanged`) stay with the subsystems that installed them.
    static void reset();
};
