/*
 * Moves the player's profile between UserContent and the JSON objects held in GameState. On the
 * way out, the fields are copied into a snapshot, and two older copies of it support the change
 * test and a one-step roll-back. On the way in, a server profile is checked, read field by field,
 * corrected, stored and then announced. Both directions walk the same field list, so a field added
 * there is both uploaded and adopted.
 */
#include "data/ProfileSnapshot.h"

#include <climits>
#include <cmath>

#include "app/GameState.h"
#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/Log.h"

// These are references, so writing through them changes GameState::current directly; no second
// copy exists here.
Json::Value& ProfileSnapshot::json_userInfo = GameState::current.snapshot;
Json::Value& ProfileSnapshot::json_userInfo2 = GameState::current.serverProfile;
Json::Value& ProfileSnapshot::jsonTemp = GameState::current.snapshotSent;
Json::Value& ProfileSnapshot::jsonTemp1 = GameState::current.snapshotSentBefore;
std::function<void()>& ProfileSnapshot::onProfileAdopted = GameState::current.onProfileAdopted;

namespace {

// The uploaded columns, in the order a server profile is stored.
constexpr MyDateField kAdoptOrder[] = {
    &UserContent::Diamond,
    &UserContent::GameGold,
    &UserContent::GameBigNumber,
    &UserContent::Props0,
    &UserContent::Props1,
    &UserContent::Props2,
    &UserContent::Props3,
    &UserContent::Props4,
    &UserContent::Props5,
    &UserContent::Props6,
    &UserContent::Props7,
    &UserContent::Life,
    &UserContent::LV,
    &UserContent::EXP,
    &UserContent::tujian,
    &UserContent::round,
    &UserContent::Bullet,
    &UserContent::Prt0ID,
    &UserContent::Prt1ID,
    &UserContent::Prt2ID,
    &UserContent::TaskID,
    &UserContent::TaskIDMaxNumber,
    &UserContent::TaskNumber,
    &UserContent::TaskIDEnemy,
    &UserContent::Teaching,
};

// An int from a server value: a JSON integer, an integral number or decimal text. Anything else
// is refused, so a malformed member never turns into a 0 that overwrites real progress.
bool intOf(const Json::Value& v, int& out) {
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. 7.0 passes, 7.5 is refused.
        if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) {
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }
    if (v.isString()) {
        const std::string s = v.asString();
        size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
        // Refuses empty text and a lone sign. Eleven characters are enough for "-2147483648", and
        // the limit keeps parseDecimal64 far from its own saturation.
        if (i == s.size() || s.size() > 11) return false;
        for (size_t j = i; j < s.size(); ++j)
            if (s[j] < '0' || s[j] > '9') return false;
        int64_t n = parseDecimal64(s);
        // Ten digits can still be too large: "2147483648" is refused here, not clamped.
        if (n < INT_MIN || n > INT_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

}  // namespace

std::string ProfileSnapshot::keyForColumn(const std::string& column) {
    for (const MyDateColumn& c : kMyDateColumns)
        if (column == c.column) return c.snapshotKey;
    return column;
}

void ProfileSnapshot::setUserJson() {
    UserContent* u = UserContent::usercontent();
    for (MyDateField f : kAdoptOrder) json_userInfo[f.snapshotKey()] = u->field(f);
    // Makes changedSinceUpload false until the snapshot changes again.
    jsonTemp = json_userInfo;
}

void ProfileSnapshot::markSent() {
    // The older copy must be saved first; in the other order both copies would equal the snapshot
    // and rollBack would restore no difference. With A sent earlier and B now, this leaves A in
    // jsonTemp1 and B in jsonTemp.
    jsonTemp1 = jsonTemp;
    jsonTemp = json_userInfo;
}

void ProfileSnapshot::clear() {
    json_userInfo = Json::Value();
    json_userInfo2 = Json::Value();
    jsonTemp = Json::Value();
    jsonTemp1 = Json::Value();
}

bool ProfileSnapshot::getUserJson() {
    const Json::Value& s = json_userInfo2;
    // The object test comes first, since looking up a key is only valid on an object or null. A
    // refusal here leaves the local profile untouched.
    if (!s.isObject() || s.size() <= 4 || s["GemNumber"].isNull()) {
        engine::log("getUserJson: server profile too small, ignored");
        return false;
    }
    UserContent* u = UserContent::usercontent();
    for (MyDateField f : kAdoptOrder) {
        int v = 0;
        if (intOf(s[f.snapshotKey()], v))
            u->field(f) = v;
        else
            engine::log("getUserJson: '%s' missing or not a number; local value kept",
                        f.snapshotKey());
    }
    // Runs after the loop, so it also lifts a local value that was kept: 29 becomes 30, while 45
    // stays.
    if (u->Life <= 29) u->Life = 30;
    if (u->Prt0ID != -1) u->Teaching = 7;  // a team on the server means the tutorial is behind
    // Storing waits for a second pass so that the corrected Life and Teaching are what gets saved.
    for (MyDateField f : kAdoptOrder) u->store(f);

    u->getMyEnemyContent(1);
    u->getEnemyContent();
    // Comes last, so the callback sees the adopted values; it is optional and skipped while the
    // hub is not shown.
    if (u->hubShown && onProfileAdopted) onProfileAdopted();
    return true;
}
