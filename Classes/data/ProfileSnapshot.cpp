#include "data/ProfileSnapshot.h"

#include <climits>
#include <cmath>

#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/Log.h"

Json::Value ProfileSnapshot::json_userInfo;
Json::Value ProfileSnapshot::json_userInfo2;
Json::Value ProfileSnapshot::jsonTemp;
Json::Value ProfileSnapshot::jsonTemp1;
std::function<void()> ProfileSnapshot::onProfileAdopted;

namespace {

// Snapshot key and MyDate column, in the order a server profile is stored.
struct KeyColumn {
    const char* key;
    const char* column;
};
constexpr KeyColumn kAdoptOrder[] = {
    {"GemNumber", "Diamond"},
    {"GamecurrencyNumber", "GameGold"},
    {"GameBigNumber", "GameBigNumber"},
    {"Props0", "Props0"},
    {"Props1", "Props1"},
    {"Props2", "Props2"},
    {"Props3", "Props3"},
    {"Props4", "Props4"},
    {"Props5", "Props5"},
    {"Props6", "Props6"},
    {"Props7", "Props7"},
    {"Life", "Life"},
    {"userLv", "LV"},
    {"userExp", "EXP"},
    {"tujian", "tujian"},
    {"GameRoundNumber", "round"},
    {"Bullet", "Bullet"},
    {"Prt0ID", "Prt0ID"},
    {"Prt1ID", "Prt1ID"},
    {"Prt2ID", "Prt2ID"},
    {"TaskID", "TaskID"},
    {"TaskIDMaxNumber", "TaskIDMaxNumber"},
    {"TaskNumber", "TaskNumber"},
    {"TaskIDEnemy", "TaskIDEnemy"},
    {"Teaching", "Teaching"},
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
        if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) {
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }
    if (v.isString()) {
        const std::string s = v.asString();
        size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
        if (i == s.size() || s.size() > 11) return false;
        for (size_t j = i; j < s.size(); ++j)
            if (s[j] < '0' || s[j] > '9') return false;
        int64_t n = parseDecimal64(s);
        if (n < INT_MIN || n > INT_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

}  // namespace

std::string ProfileSnapshot::keyForColumn(const std::string& column) {
    if (column == "GameGold") return "GamecurrencyNumber";
    if (column == "Diamond") return "GemNumber";
    if (column == "LV") return "userLv";
    if (column == "EXP") return "userExp";
    if (column == "round") return "GameRoundNumber";
    if (column == "tiliTime" || column == "Time") return {};
    return column;
}

void ProfileSnapshot::setUserJson() {
    UserContent* u = UserContent::usercontent();
    for (const auto& kc : kAdoptOrder) json_userInfo[kc.key] = *u->myDateField(kc.column);
    jsonTemp = json_userInfo;
}

void ProfileSnapshot::markSent() {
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
    if (!s.isObject() || s.size() <= 4 || s["GemNumber"].isNull()) {
        engine::log("getUserJson: server profile too small, ignored");
        return false;
    }
    UserContent* u = UserContent::usercontent();
    for (const auto& kc : kAdoptOrder) {
        int v = 0;
        if (intOf(s[kc.key], v))
            *u->myDateField(kc.column) = v;
        else
            engine::log("getUserJson: '%s' missing or not a number; local value kept", kc.key);
    }
    if (u->Life <= 29) u->Life = 30;
    if (u->Prt0ID != -1) u->Teaching = 7;  // a team on the server means the tutorial is behind
    for (const auto& kc : kAdoptOrder) u->setMyDate(kc.column, *u->myDateField(kc.column));

    u->getMyEnemyContent(1);
    u->getEnemyContent();
    if (u->hubShown && onProfileAdopted) onProfileAdopted();
    return true;
}
