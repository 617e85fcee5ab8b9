/*
 * Holds the one player profile in memory and carries its values to the save, the upload snapshot,
 * the stored settings and the sound engine. Fields fill from query rows, and markLoaded then runs
 * the changes that whenLoaded queued. The single-column stores end in storeOne, which refuses
 * unknown columns and a profile not yet loaded; setMyDate also mirrors its value into the snapshot
 * that updateJson offers for upload. The kMyDateColumns table links column names to members for
 * reading, storing and reporting.
 */
#include "data/UserContent.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <map>

#include "app/GameState.h"
#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/SettingKeys.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

// These are references into GameState::current, so a write through either name changes the same
// object, and resetProfile leaves them as they are.
bool& UserContent::isStart = GameState::current.hubStarted;
int& UserContent::jsonType = GameState::current.jsonType;
std::array<std::array<int, 4>, 2>& UserContent::StudyTestRect3 = GameState::current.studyRect3;
std::array<std::array<int, 4>, 8>& UserContent::StudyTestRect4 = GameState::current.studyRect4;
std::array<std::array<int, 4>, 8>& UserContent::StudyTestRect5 = GameState::current.studyRect5;
std::array<std::array<int, 4>, 6>& UserContent::StudyTestRect6 = GameState::current.studyRect6;

UserContent::UserContent() { initKaVideo(); }

UserContent* UserContent::usercontent() {
    // A local static, so the first call builds and initialises the profile and later calls return
    // the same pointer.
    static UserContent* profile = [] {
        auto* p = new UserContent();  // lives for the whole run
        p->init();
        return p;
    }();
    return profile;
}

void UserContent::init() { engine::log("UserContent init"); }

void UserContent::resetProfile() {
    // The hooks belong to the subsystems that installed them, not to the profile.
    auto upload = std::move(uploadRequest);
    auto stamina = std::move(staminaChanged);
    // Replacing the whole object also puts profileState back to NotLoaded, so stores are refused
    // again, and drops changes still queued in waitingForLoad_.
    UserContent fresh;
    *this = std::move(fresh);
    uploadRequest = std::move(upload);
    staminaChanged = std::move(stamina);
}

void UserContent::markLoaded() {
    // The state comes first so that a change which calls whenLoaded itself runs at once instead of
    // queueing. The queue is emptied before the loop, so the changes in it run once.
    profileState = ProfileState::Loaded;
    auto waiting = std::move(waitingForLoad_);
    waitingForLoad_.clear();
    for (auto& change : waiting) change();
}

void UserContent::whenLoaded(std::function<void()> change) {
    if (profileLoaded()) {
        change();
        return;
    }
    engine::log("profile not loaded yet: the change waits for the load");
    waitingForLoad_.push_back(std::move(change));
}

bool UserContent::storesAllowed(const char* what) const {
    // Loading counts as allowed, so code that runs during the load can already write.
    if (profileState != ProfileState::NotLoaded) return true;
    engine::log("store refused: %s before the profile is loaded", what);
    return false;
}

std::string UserContent::serverHost() {
    engine::Settings* s = engine::services().settings;
    return s ? s->getString(kServerHostKey, "") : std::string();
}

// ---- Columns ----

const std::vector<std::string>& UserContent::myDateColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const MyDateColumn& c : kMyDateColumns) v.push_back(c.column);
        return v;
    }();
    return names;
}

int* UserContent::myDateField(const std::string& c) {
    // Time has a null int member and so yields nullptr, just like an unknown name; callers that
    // need it handle it before the lookup.
    for (const MyDateColumn& col : kMyDateColumns)
        if (col.member && c == col.column) return &(this->*col.member);
    return nullptr;
}

int& UserContent::field(MyDateField f) {
    const MyDateColumn& col = kMyDateColumns[f.index()];
    assert(col.member && "Time is 64-bit; reach it by name");
    return this->*col.member;
}

void UserContent::readMyDateRow(const TableResult& t, bool takeTeaching) {
    if (t.rows < 1) {
        engine::log("MyDate has no row; profile keeps its defaults");
        return;
    }
    // Read by column name: the values land in the right field even in a file whose columns
    // were declared in another order.
    for (const auto& column : myDateColumnNames()) {
        int c = t.columnIndex(column);
        // A column the result lacks leaves its field at the value it already has.
        if (c < 0) continue;
        if (column == "Time") {
            Time = t.int64At(0, c);
        } else if (column == "Teaching") {
            if (takeTeaching) Teaching = t.intAt(0, c);
        } else if (int* f = myDateField(column)) {
            *f = t.intAt(0, c);
        }
    }
    // Tests the field, not the row, so a Teaching kept because takeTeaching is false counts as
    // well. Other values leave teachMode untouched.
    if (Teaching == 1) teachMode = 1;
}

void UserContent::readMyQDDateRow(const TableResult& t) {
    if (t.rows < 1) {
        engine::log("MyQDDate has no row; sign-in keeps its defaults");
        return;
    }
    int c = t.columnIndex("TimeDate");
    if (c >= 0) TimeDate = t.intAt(0, c);
    for (int i = 0; i < 21; ++i) {
        c = t.columnIndex("day" + std::to_string(i));
        if (c >= 0) day[static_cast<size_t>(i)] = t.intAt(0, c) != 0;
    }
    c = t.columnIndex("isQD");
    if (c >= 0) isQD = t.intAt(0, c);
}

// ---- Stores ----

bool UserContent::storeOne(const char* table, const std::string& column, int64_t value,
                           bool mirror) {
    // The column name is pasted into the SQL text below, since a ? can stand only for a value;
    // this check limits it to names the save knows.
    if (!SQLEngine::isKnownColumn(table, column)) {
        engine::log("store refused: %s has no column '%s'", table, column.c_str());
        return false;
    }
    if (!storesAllowed(table)) return false;
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName("MyZorb.db")) return false;  // the file keeps the old value
    bool done = false;
    if (sql->IsTableExistedWithTableName(table)) {
        done = sql->UpdateTableDataWithContent(
            std::string("update ") + table + " set " + column + "=? where ID = 1", {value});
        // An update that matched no row wrote nothing: the value is not saved.
        if (done && sql->lastChanges() == 0) {
            engine::log("store failed: %s has no row 1; %s not saved", table, column.c_str());
            done = false;
        }
    }
    sql->CloseSQL();
    if (mirror) {
        const std::string key = ProfileSnapshot::keyForColumn(column);
        // The cast loses nothing: setMyDate asks for the mirror with an int, while the 64-bit
        // setMyDateL passes false.
        if (!key.empty()) ProfileSnapshot::json_userInfo[key] = static_cast<int>(value);
    }
    return done;
}

bool UserContent::setMyDate(const std::string& column, int value) {
    return storeOne("MyDate", column, value, true);
}

bool UserContent::store(MyDateField f) {
    const MyDateColumn& col = kMyDateColumns[f.index()];
    // Each table row sets one of the two member pointers, so Time takes the 64-bit path and the
    // other columns the int path.
    if (col.member64) return setMyDateL(col.column, this->*col.member64);
    return setMyDate(col.column, this->*col.member);
}

bool UserContent::add(MyDateField f, int n) {
    int& v = field(f);
    // Summed in 64 bits so that the clamp sees the true total: 2147483640 plus 10 is held at
    // 2147483647. A negative n subtracts, with no stop at 0.
    const int64_t sum = static_cast<int64_t>(v) + n;
    v = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    return store(f);
}

bool UserContent::setMyDateL(const std::string& column, int64_t value) {
    return storeOne("MyDate", column, value, false);
}

bool UserContent::setMyQDDate(const std::string& column, int value) {
    return storeOne("MyQDDate", column, value, false);
}

void UserContent::setJson_int(const std::string& key, int value) {
    ProfileSnapshot::json_userInfo[key] = value;
}

void UserContent::setJson_str(const std::string& key, const std::string& value) {
    ProfileSnapshot::json_userInfo[key] = value;
}

bool UserContent::updateJson() {
    // Nothing goes out unless the snapshot changed, holds a level, the hub has started and
    // jsonType is 1. The level check keeps back a snapshot that has not been filled.
    if (!ProfileSnapshot::changedSinceUpload() ||
        ProfileSnapshot::json_userInfo["userLv"].isNull() || !isStart || jsonType != 1)
        return false;
    // Returns without marking the snapshot as sent, so a later call can still offer it.
    if (serverHost().empty()) {
        engine::log("updateJson: offline, profile kept for a later upload");
        return false;
    }
    if (uploadRequest) {
        uploadRequest();  // the game-server client records the snapshot as sent
    } else {
        ProfileSnapshot::markSent();
        engine::log("updateJson: no game-server client; the upload is dropped");
    }
    return true;
}

// ---- Counters and small computations ----

void UserContent::updateLocalCount() {
    engine::Settings* s = engine::services().settings;
    if (!s) {
        engine::log("updateLocalCount: no stored settings");
        return;
    }
    const int d = engine::localTimeOf(currentTimeNow2()).yearDay;
    // The default -1 matches no day of the year, so a first run takes the reset branch. Gifts and
    // shares keep separate day stamps, so each counter resets on its own.
    if (d == s->getInt(settingkeys::local_day, -1)) {
        giftsSentToday = s->getInt(settingkeys::local_day_givetile_count, 0);
    } else {
        s->setInt(settingkeys::local_day, d);
        s->setInt(settingkeys::local_day_givetile_count, 0);
        s->flush();
        giftsSentToday = 0;
    }
    if (d == s->getInt(settingkeys::local_day_share, -1)) {
        sharedToday = s->getBool(settingkeys::shared_weixin, false);
    } else {
        s->setInt(settingkeys::local_day_share, d);
        s->setBool(settingkeys::shared_weixin, false);
        s->flush();
        sharedToday = false;
    }
}

std::string UserContent::intToStr(int n) { return std::to_string(n); }

// Starts from 1 on each call and adds a step per Bullet level: 2 up to level 10, but 3 at level 6,
// then 2 for odd and 1 for even levels. Level 10 gives 20, 11 gives 22 and 12 gives 23; level 1 or
// lower gives 1.
int UserContent::getTileAttack() {
    int a = 1;
    for (int i = 2; i <= Bullet; ++i) {
        if (i <= 10)
            a += (i == 6) ? 3 : 2;
        else
            a += (i % 2 == 1) ? 2 : 1;
    }
    tileAttack = a;
    return a;
}

// Changes only the field; saving it is left to the caller. At LV 10, TaskID 1 gives 9 * 50000 +
// 300000 = 750000, 3 gives 24, 4 and 5 give 309, and 6 gives 19.
int UserContent::getTaskIDMax() {
    switch (TaskID) {
        case 0:
            TaskIDMaxNumber = 3;
            break;
        case 1:
            TaskIDMaxNumber = (LV - 1) * 50000 + 300000;
            break;
        case 2:
            TaskIDMaxNumber = 7;
            break;
        case 3:
            TaskIDMaxNumber = LV + 14;
            break;
        case 4:
        case 5:
            TaskIDMaxNumber = LV + 299;
            break;
        case 6:
            TaskIDMaxNumber = LV + 9;
            break;
        default:
            break;
    }
    return TaskIDMaxNumber;
}

// ---- Sound ----

std::string UserContent::effectFile(int id) {
    static const std::map<int, const char*> files = {
        {-3, "sound_effect_Time2.mp3"},
        {-2, "sound_effect_Time1.mp3"},
        {-1, "sound_effect_Time.mp3"},
        {0, "sound_effect_Time3.mp3"},
        {1, "sound_effect_luckdraw.mp3"},
        {2, "sound_effect_lost.mp3"},
        {3, "sound_effect_win.mp3"},
        {4, "sound_effect_fight.mp3"},
        {5, "sound_effect_skill.mp3"},
        {6, "sound_effect_takeABeat.mp3"},
        {7, "sound_effect_strick.mp3"},
        {8, "sound_effect_button.mp3"},
        {9, "sound_effect_ColorBomb.mp3"},
        {10, "sound_effect_PetGongji.mp3"},
        {11, "sound_effect_TileRemove.mp3"},
        {12, "sound_effect_PetToTile.mp3"},
        {13, "sound_effect_MaxNumber.mp3"},
        {14, "sound_effect_Bomb.mp3"},
        {15, "sound_effect_Gameover.mp3"},
        {16, "sound_effect_AddHp.mp3"},
        {17, "sound_effect_Lianjie0.mp3"},
        {18, "sound_effect_Lianjie1.mp3"},
        {19, "sound_effect_Lianjie2.mp3"},
        {20, "sound_effect_Lianjie3.mp3"},
        {21, "sound_effect_Lianjie4.mp3"},
        {22, "sound_effect_Lianjie5.mp3"},
        {23, "sound_effect_Lianjie6.mp3"},
        {24, "sound_effect_GameoverNumber.mp3"},
        {25, "sound_effect_GameoverProps.mp3"},
        {26, "sound_effect_SupBomb.mp3"},
        {27, "sound_effect_PetAiDa.mp3"},
        {28, "sound_effect_UpLv.mp3"},
        {29, "sound_effect_zhuanpan.mp3"},
        {30, "sound_effect_zhuanpanjieshu.mp3"},
        {31, "sound_effect_zhuaPet.mp3"},
        {32, "sound_effect_PetOver.mp3"},
        {33, "sound_effect_panSSS.mp3"},
        {34, "sound_effect_superattack.mp3"},
        {35, "sound_effect_heti.mp3"},
        {36, "sound_effect_petsj.mp3"},
    };
    // Ids run from -3 to 36. Any other gives an empty name, which ShowKaVideo takes as nothing to
    // play.
    auto it = files.find(id);
    return it == files.end() ? std::string() : std::string(it->second);
}

std::string UserContent::musicFile(int n) {
    switch (n) {
        case 0:
            return "sound_effect_playBack.mp3";
        case 1:
            return "sound_effect_gamePlay.mp3";
        case 2:
            return "sound_effect_gameSupPlay.mp3";
        case 3:
            return "sound_effect_TaskPlay.mp3";
        default:
            return {};
    }
}

void UserContent::ShowKaVideo(int id) {
    engine::Audio* audio = engine::services().audio;
    const std::string file = effectFile(id);
    if (!effectsOn || !audio || file.empty()) return;
    audio->playEffect(file);
}

void UserContent::initKaVideo() {
    engine::Audio* audio = engine::services().audio;
    if (!audio) return;
    for (int id : {8, -1, 9, 10, 11, 12, 13, 14, 15, 16, 29, 30, 31, 32, 33})
        audio->preloadEffect(effectFile(id));
}

void UserContent::initBackVideo(int n) {
    engine::Audio* audio = engine::services().audio;
    const std::string file = musicFile(n);
    // The switch is read only on entry, so callers set musicOn before asking for music. Clearing
    // it later does not end a running track; stopBackVideo does.
    if (!musicOn || !audio || file.empty()) return;
    audio->playMusic(file, true);
}

void UserContent::stopBackVideo() {
    if (engine::Audio* audio = engine::services().audio) audio->stopMusic();
}

void UserContent::setVideoEffect(int flag) {
    engine::Audio* audio = engine::services().audio;
    if (!audio) return;
    if (flag == 1)
        audio->resumeAllEffects();
    else if (flag == 0)
        audio->pauseAllEffects();
}

void UserContent::applyStoredSoundSwitches() {
    engine::Settings* s = engine::services().settings;
    if (!s) {
        engine::log("stored settings missing; sound stays as it is");
        return;
    }
    using namespace settingkeys;
    // A missing marker reads as false and means a first run, which writes the defaults instead of
    // reading them.
    if (!s->getBool(isFirstUseXml, false)) {
        // One synced write for the first run's defaults, not one each: all of them or none
        // reach the file, and none means the next launch sets them again.
        s->setBool(isFirstUseXml, true);
        s->setBool(isOpenBackgroundMusic, true);
        s->setBool(isOpenEffectMusic, true);
        s->setBool(isFans, false);
        s->setBool(isGuideCommend, false);
        s->setInt(userInfo, 1);
        s->flush();
        // Has to precede initBackVideo, which returns without playing while musicOn is false.
        musicOn = true;
        initBackVideo(0);
        effectsOn = true;
        return;
    }
    if (s->getBool(isOpenBackgroundMusic, false)) {
        musicOn = true;
        initBackVideo(0);
    } else {
        musicOn = false;
    }
    effectsOn = s->getBool(isOpenEffectMusic, false);
    // The effectsOn flag only holds back new effects in ShowKaVideo; this call pauses or resumes
    // those already started.
    setVideoEffect(effectsOn ? 1 : 0);
}

// ---- Report ----

void UserContent::writeProfileReport(Json::Value& report) const {
    // Columns go in under their save names, not their snapshot keys, so the level appears as LV
    // and not userLv. The object is assigned last and replaces an earlier profile entry whole.
    Json::Value p(Json::objectValue);
    auto* self = const_cast<UserContent*>(this);  // field lookup only reads
    for (const auto& column : myDateColumnNames()) {
        // Handled before the lookup because myDateField returns null for Time, which would drop it
        // from the report.
        if (column == "Time")
            p[column] = static_cast<Json::Int64>(Time);
        else if (const int* f = self->myDateField(column))
            p[column] = *f;
    }
    p["TimeDate"] = TimeDate;
    for (int i = 0; i < 21; ++i) p["day" + std::to_string(i)] = day[static_cast<size_t>(i)];
    p["isQD"] = isQD;
    p["musicOn"] = musicOn;
    p["effectsOn"] = effectsOn;
    p["teachMode"] = teachMode;
    p["serverTimeValid"] = serverTimeValid;
    p["serverTime"] = serverTime;
    report["profile"] = p;
}
