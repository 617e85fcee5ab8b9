// The player profile: every saved value of the save file, the sound switches, the daily
// counters, the pet and monster lists, the stamina clock and the flags through which the
// scenes tell each other what is on screen. One per process.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Enemy.h"
#include "engine/Ref.h"

namespace engine {
struct HttpResponse;
class Node;
}  // namespace engine
struct TableResult;
class UserContent;

/// A MyDate column named by the profile member that holds it: `&UserContent::tujian`. Only a
/// member of the column table converts, and the conversion runs while compiling, so a typo or a
/// member that is not saved is a build error rather than a store that quietly goes nowhere.
class MyDateField {
  public:
    consteval MyDateField(int UserContent::*member);
    consteval MyDateField(int64_t UserContent::*member);
    /// Position in `kMyDateColumns` (table order of the save).
    constexpr int index() const { return index_; }
    /// The column's name in the save.
    const char* column() const;
    /// Its key in the upload snapshot; empty for a column never uploaded.
    const char* snapshotKey() const;

  private:
    int index_;
};

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): one object per run; fields stay grouped
class UserContent {
  public:
    /// The process-wide profile (created on first use).
    static UserContent* usercontent();
    /// Second construction step; only logs.
    void init();
    /// Every field back to its value at construction (a profile not yet loaded).
    void resetProfile();

    /// Where the profile stands against the save. Until the start button's load has read it,
    /// the fields hold zeros: a store from them would write those zeros over the player's save.
    enum class ProfileState { NotLoaded, Loading, Loaded };
    ProfileState profileState = ProfileState::NotLoaded;
    /// Whether the save's values are in memory.
    bool profileLoaded() const { return profileState == ProfileState::Loaded; }
    /// The load is done: marks the profile loaded and runs what waited for it, in order.
    void markLoaded();
    /// Runs `change` at once on a loaded profile, else when the load is done (a host credit
    /// that arrives on the start scene).
    void whenLoaded(std::function<void()> change);

    // ---- Saved values: MyDate (0 until loaded) ----
    int GameGold = 0;
    int Diamond = 0;
    int GameBigNumber = 0;
    int Props0 = 0, Props1 = 0, Props2 = 0, Props3 = 0, Props4 = 0, Props5 = 0, Props6 = 0,
        Props7 = 0;
    int Life = 0;
    int LV = 0;
    int EXP = 0;
    int tujian = 0;
    int round = 0;
    int Bullet = 0;
    int Prt0ID = 0, Prt1ID = 0, Prt2ID = 0;
    int TaskID = 0;
    int TaskIDMaxNumber = 0;
    int TaskNumber = 0;
    int TaskIDEnemy = 0;
    int64_t Time = 0;  // milliseconds since the epoch
    int tiliTime = 0;
    int Day = 0;
    int Teaching = 0;

    // ---- Saved values: MyQDDate ----
    int TimeDate = 0;
    std::array<bool, 21> day{};  // day[n] is the column dayN
    int isQD = 0;

    // ---- Other fields ----
    float viewScaleX = 0, viewScaleY = 0;
    int tileAttack = 1;
    int headImg = 0;
    std::string gameVersion = "1.0.5";
    int isTallScreen = 0;
    bool effectsOn = true;
    bool musicOn = true;
    bool noticePending = true;
    int tableRows = 0, tableColumns = 0;
    bool noticeOpen = false;
    int giftsSentToday = 0;
    bool sharedToday = false;
    int teachMode = 0;
    int teachStep = 0;
    /// The pet-list position of the last summoned pet (the tutorial points at its card).
    int summonIndex = -1;
    bool teachReplay = false;
    bool serverTimeValid = false;
    int serverTime = 0;  // seconds since the epoch, from the game server
    bool isSharing = false;
    bool hubShown = false;
    bool settlementShown = false;
    bool purchasePending = false, purchaseSucceeded = false;
    bool noPassword = false;
    bool taskPanelShown = false;
    std::array<std::string, 7> taskTexts = {
        "打倒%s %d次",      "今日累积获得%d分", "今日进行%d局游戏", "累积击败%d只怪物",
        "累积获得%d个萝卜", "消除%d枚方块",     "进入%d次超级模式"};

    // Working values of a battle.
    int comboCount = 0;
    bool energyBarRaised = false, energyBombPending = false;
    int battleScore = 0;
    int battleCarrots = 0;
    std::array<bool, 8> battleProps{};
    bool battlePaused = false, battleHalted = false;
    // A friend's pet is fused into the team for the coming battle, at this fusion level (0..8).
    bool fusionOn = false;
    int fusionLevel = 0;
    int fusionFriendUid = 0;
    std::string fusionFriendName;
    int fusionFriendHead = 0;
    int fusionAtkBonus = 0, fusionLifeBonus = 0;  // percent, as the fusion panel shows them
    int fusionPrice = 0;
    int fusionPriceKind = 0;  // 0 free, 1 carrot coins, 2 diamonds
    int fusionExp = 0;        // sent for the friend with the score sync
    /// Today's free friends ("FreeFriend1".."FreeFriend3"), 0 for an empty slot.
    std::array<int, 3> freeFriends{};
    /// One friend the fusion panel offers.
    struct FusionEntry {
        std::string name;
        int uid = 0;
        int best = 0;
        int kind = 0;  // 0 free, 1 pay carrot coins, 2 pay diamonds
        int head = 0;
        int64_t htTime = -1;  // the friend list's "ht_time": -1 when not fused today
    };
    std::vector<FusionEntry> fusionList;
    /// Highest best score seen per friend uid (decimal text), mirrored in "FriendInfo".
    std::map<int, std::string> friendBestScores;
    bool friendScoresChanged = false;

    // Per friend of the game server's friend list.
    std::vector<int> friendCooldown;
    std::vector<int> friendState;

    // Pets (one per MyPrtDate row) and the monster line (one per creature not skipped).
    std::vector<engine::RefPtr<Enemy>> petList;
    std::vector<engine::RefPtr<Enemy>> enemyList;
    std::vector<int> petIdSlots = std::vector<int>(39, 0);

    // ---- Statics ----
    static constexpr int tilihuifuTime = 720;  // seconds per stamina point
    static bool& isStart;
    static int& jsonType;
    static std::array<std::array<int, 4>, 2>& StudyTestRect3;
    static std::array<std::array<int, 4>, 8>& StudyTestRect4;
    static std::array<std::array<int, 4>, 8>& StudyTestRect5;
    static std::array<std::array<int, 4>, 6>& StudyTestRect6;
    /// The game's id on the game server (part of the upload address).
    static inline const std::string serverGameId = "g01";

    /// Settings key of the game-server host; empty or absent means offline.
    static constexpr const char* kServerHostKey = "serverHost";  // settingkeys::serverHost
    /// The game-server host from the stored settings (empty when offline).
    static std::string serverHost();

    // ---- Stores (each opens the save, runs one statement, closes it) ----
    /// Saves the member's current value in its column through `setMyDate` (`setMyDateL` for
    /// `Time`), so the snapshot mirror and the column allow-list apply as to any store.
    bool store(MyDateField field);
    /// Adds `n` to the member, held at the ends of the int range instead of wrapping, and
    /// stores it.
    bool add(MyDateField field, int n);
    /// The int member behind a column (not `Time`).
    int& field(MyDateField field);
    /// update MyDate set <column> = value; then mirrors it into the upload snapshot.
    bool setMyDate(const std::string& column, int value);
    /// update MyDate set <column> = a 64-bit value (the stamina time stamp); not mirrored.
    bool setMyDateL(const std::string& column, int64_t value);
    /// update MyQDDate set <column> = value.
    bool setMyQDDate(const std::string& column, int value);
    /// Writes "lv" or "isShow" of the first MyPrtDate row of `prtId`; mode 1 also refreshes the
    /// pet-list text of the snapshot. 0 when the save cannot be opened, else 1.
    int setMyPetDate(const std::string& column, int value, int prtId, int mode);
    /// Appends a MyPrtDate row (a capture, or a pet the server knows of); false on failure.
    bool saveMyPetDate(int prtId, int lv, int isShow);
    /// One pet row, by its position in `petList`, with the level and owned flag it gets.
    struct PetRowStore {
        int index = 0;
        int lv = 1;
        bool owned = false;
    };
    /// MyDate columns and, when given, one pet row written in one transaction: all of it
    /// lands or nothing does (false; the save and the profile keep what they had). On success
    /// the profile's fields take the values and the upload snapshot mirrors them, as
    /// `setMyDate` and `setMyPetDate` with mode 1 do; the pet record itself is the caller's.
    /// `signIn` columns of MyQDDate land in the same transaction and, on success, in the
    /// sign-in fields.
    bool storeTogether(const std::vector<std::pair<std::string, int>>& columns,
                       const PetRowStore* pet = nullptr,
                       const std::vector<std::pair<std::string, int>>& signIn = {});

    /// Snapshot key `key` = value.
    void setJson_int(const std::string& key, int value);
    void setJson_str(const std::string& key, const std::string& value);
    /// Hands the snapshot to the upload when it changed; true when it went out.
    bool updateJson();
    /// The game-server client's upload of the snapshot (tag "11"), which records it as sent
    /// (`ProfileSnapshot::markSent`); while unset the upload is only logged.
    std::function<void()> uploadRequest;

    /// Gift and share counters, reset on a new day of the year.
    void updateLocalCount();
    /// Decimal text of `n`.
    static std::string intToStr(int n);
    /// Attack of one cleared tile from `Bullet`; stored in `tileAttack` and returned.
    int getTileAttack();
    /// Today's daily-task target from `TaskID` and `LV`; stored in `TaskIDMaxNumber` and
    /// returned (a `TaskID` outside 0..6 leaves it unchanged).
    int getTaskIDMax();

    // ---- Sound ----
    /// Plays sound effect `id` once when effects are on.
    void ShowKaVideo(int id);
    /// Effect file of `id`; empty for an id without one.
    static std::string effectFile(int id);
    /// Preloads the effects every scene uses.
    void initKaVideo();
    /// Starts looping music `n` (0 menus, 1 battle, 2 super mode, 3 task game) when music is on.
    void initBackVideo(int n);
    /// Music file of `n`; empty for other values.
    static std::string musicFile(int n);
    void stopBackVideo();
    /// 1 resumes every effect, 0 pauses them.
    void setVideoEffect(int flag);
    /// Reads (on the first run: writes) the stored sound switches and starts the menu music.
    void applyStoredSoundSwitches();

    // ---- Stamina clock ----
    /// Credits the time since `Time` (return to the foreground); true when a point was earned,
    /// after telling `staminaChanged` when a stamina indicator is on screen.
    bool setTime();
    /// Stamps the clock (going to the background).
    void DateUpTime();
    /// Called when `setTime` earned a point while the hub or the settlement is shown.
    std::function<void()> staminaChanged;
    /// Device clock, milliseconds since the epoch.
    static int64_t currentTimeNow();
    /// Device clock, whole seconds since the epoch.
    static int64_t currentTimeNow2();
    /// Asks the game server for its time (tag "100"); offline marks the server time invalid.
    void getrequestUrl();
    /// Reply to `getrequestUrl`.
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    // ---- Host calls (a missing host method is logged and skipped) ----
    /// Payment for diamond-shop product `product` ("fufei").
    void diaoyongJavaFunc(int product);
    /// A host method taking nothing ("showWPPopAd", "getDianleMoney", ...).
    void diaoyongJavaFuncAD(const std::string& method);
    /// A host method taking a text ("fenxiang", "FriendMsg").
    void diaoyongJavaFuncWX(const std::string& method, const std::string& text);
    /// The host's purchase result: 0..4 succeeded, anything else failed.
    void goumaiCallBackByJava(int code);

    // ---- Pets and monsters ----
    /// Rebuilds `enemyList` from the creature table.
    void getEnemyContent();
    /// Rebuilds `petList` and `petIdSlots`; mode 1 takes the server's pet-list text as the truth.
    void getMyEnemyContent(int mode);
    /// Splits at every `delimiter`, keeping an empty last piece after a trailing delimiter.
    static std::vector<std::string> split2(const std::string& text, const std::string& delimiter);
    /// "id^lv^owned|" for every pet of `petList`.
    std::string petListString() const;

    // ---- Profile fields by column name ----
    /// The int field of a MyDate column (not `Time`); null for other names.
    int* myDateField(const std::string& column);
    /// Copies the first row of a MyDate query into the profile (`Teaching` only when
    /// `takeTeaching`); `Teaching` 1 starts the tutorial mode.
    void readMyDateRow(const TableResult& row, bool takeTeaching);
    /// Copies the first row of a MyQDDate query into the sign-in fields.
    void readMyQDDateRow(const TableResult& row);
    /// The MyDate column names in table order.
    static const std::vector<std::string>& myDateColumnNames();

    /// Writes report["pets"]: every owned pet with its id, save row, level, attack and hit
    /// points.
    void writePetsReport(Json::Value& report) const;
    /// Writes report["profile"]: every MyDate column, the sign-in fields, the sound switches,
    /// the tutorial mode and the server clock.
    void writeProfileReport(Json::Value& report) const;

    // ---- Press feedback of panel buttons (UserContentFeedback.cpp) ----
    /// Tints the button grey at once, squashes it (1.1 x 0.9, 0.9 x 1.1, back to 1; 0.1 s
    /// each), tints it back to white and plays the button sound (effect 8).
    void setSpriteImage(engine::Node* button);
    /// The same squash and sound without the tint.
    void setSpriteImage2(engine::Node* button);
    // ---- End of press feedback ----

    // ---- tutorial ----
    /// A cell of the tutorial board, (column, row).
    struct TeachCell {
        int x, y;
    };
    /// The tutorial battle's board: new tile j of column x takes `teachBoard`[6x + j].
    std::array<int, 36> teachBoard{};
    bool teachBoardLoaded = false;
    /// The scripted cells: the two links in the order they are drawn, the cell of the bomb that
    /// the second link leaves and the cell the colour bomb lands on.
    std::vector<TeachCell> teachFirstLink, teachSecondLink;
    TeachCell teachBombCell{-1, -1}, teachColourBombCell{-1, -1};
    /// Loads the scripted board and cells (UserContentTeach.cpp).
    void setTeachingMap();
    /// Colour of new tile j of column x on the scripted board; -1 when there is none.
    int teachColour(int x, int j) const;
    // ---- end tutorial ----

  private:
    UserContent();
    bool storesAllowed(const char* what) const;
    std::vector<std::function<void()>> waitingForLoad_;
    bool storeOne(const char* table, const std::string& column, int64_t value, bool mirror);
    std::string buildPetStringFromTable();
};

// ---- The MyDate column table ----
// One row per column of the save's MyDate table, in table order: its name, the key it is
// mirrored under in the upload snapshot ("" when never uploaded) and the member that holds it.
struct MyDateColumn {
    const char* column;
    const char* snapshotKey;
    int UserContent::*member;        // null for the 64-bit `Time`
    int64_t UserContent::*member64;  // `Time` only
};

inline constexpr MyDateColumn kMyDateColumns[] = {
    {"GameGold", "GamecurrencyNumber", &UserContent::GameGold, nullptr},
    {"Diamond", "GemNumber", &UserContent::Diamond, nullptr},
    {"GameBigNumber", "GameBigNumber", &UserContent::GameBigNumber, nullptr},
    {"Props0", "Props0", &UserContent::Props0, nullptr},
    {"Props1", "Props1", &UserContent::Props1, nullptr},
    {"Props2", "Props2", &UserContent::Props2, nullptr},
    {"Props3", "Props3", &UserContent::Props3, nullptr},
    {"Props4", "Props4", &UserContent::Props4, nullptr},
    {"Props5", "Props5", &UserContent::Props5, nullptr},
    {"Props6", "Props6", &UserContent::Props6, nullptr},
    {"Props7", "Props7", &UserContent::Props7, nullptr},
    {"Life", "Life", &UserContent::Life, nullptr},
    {"LV", "userLv", &UserContent::LV, nullptr},
    {"EXP", "userExp", &UserContent::EXP, nullptr},
    {"tujian", "tujian", &UserContent::tujian, nullptr},
    {"round", "GameRoundNumber", &UserContent::round, nullptr},
    {"Bullet", "Bullet", &UserContent::Bullet, nullptr},
    {"Prt0ID", "Prt0ID", &UserContent::Prt0ID, nullptr},
    {"Prt1ID", "Prt1ID", &UserContent::Prt1ID, nullptr},
    {"Prt2ID", "Prt2ID", &UserContent::Prt2ID, nullptr},
    {"TaskID", "TaskID", &UserContent::TaskID, nullptr},
    {"TaskIDMaxNumber", "TaskIDMaxNumber", &UserContent::TaskIDMaxNumber, nullptr},
    {"TaskNumber", "TaskNumber", &UserContent::TaskNumber, nullptr},
    {"TaskIDEnemy", "TaskIDEnemy", &UserContent::TaskIDEnemy, nullptr},
    {"Time", "", nullptr, &UserContent::Time},
    {"tiliTime", "", &UserContent::tiliTime, nullptr},
    {"Day", "Day", &UserContent::Day, nullptr},
    {"Teaching", "Teaching", &UserContent::Teaching, nullptr},
};

namespace mydate_detail {
// Not constexpr on purpose: reaching it while compiling a `MyDateField` stops the build.
void notAMyDateColumn();
}  // namespace mydate_detail

consteval MyDateField::MyDateField(int UserContent::*member) : index_(-1) {
    for (int i = 0; i < static_cast<int>(std::size(kMyDateColumns)); ++i)
        if (member && kMyDateColumns[i].member == member) index_ = i;
    if (index_ < 0) mydate_detail::notAMyDateColumn();
}

consteval MyDateField::MyDateField(int64_t UserContent::*member) : index_(-1) {
    for (int i = 0; i < static_cast<int>(std::size(kMyDateColumns)); ++i)
        if (member && kMyDateColumns[i].member64 == member) index_ = i;
    if (index_ < 0) mydate_detail::notAMyDateColumn();
}

inline const char* MyDateField::column() const { return kMyDateColumns[index_].column; }
inline const char* MyDateField::snapshotKey() const { return kMyDateColumns[index_].snapshotKey; }

/// The stock columns of prop kinds 0..7.
inline constexpr MyDateField kPropsFields[] = {
    &UserContent::Props0, &UserContent::Props1, &UserContent::Props2, &UserContent::Props3,
    &UserContent::Props4, &UserContent::Props5, &UserContent::Props6, &UserContent::Props7};
