#include "tasks/DailyTasks.h"

#include <array>
#include <cstdio>

#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Services.h"
#include "engine/Settings.h"

namespace DailyTasks {

namespace {

// A corrupt save can hold any id; the last kind is what the settlement has always read.
int clampKind(int taskId) { return taskId > kSuperMode ? kSuperMode : taskId; }

}  // namespace

int namedMonsterIndex(int tujian) { return tujian >= 4 ? tujian - 3 : 0; }

void count(int kind, int n) {
    UserContent* uc = UserContent::usercontent();
    if (n == 0 || uc->TaskID != kind) return;
    uc->add(&UserContent::TaskNumber, n);
}

void monsterDefeated(int monsterIndex) {
    count(kDefeats);
    if (monsterIndex == UserContent::usercontent()->TaskIDEnemy) count(kDefeatNamed);
}

void battleSettled(int score, int carrots) {
    count(kScore, score);
    count(kCarrots, carrots);
}

std::string panelText(int taskId, int target, const std::string& monsterName) {
    if (taskId < 0) return "今天的任务完成了。明天更精彩！";
    const UserContent* uc = UserContent::usercontent();
    const int kind = clampKind(taskId);
    char text[160];
    if (kind == kDefeatNamed)
        std::snprintf(text, sizeof text, uc->taskTexts[0].c_str(), monsterName.c_str(), 3);
    else
        std::snprintf(text, sizeof text, uc->taskTexts[static_cast<size_t>(kind)].c_str(), target);
    return text;
}

std::string panelText() {
    const UserContent* uc = UserContent::usercontent();
    // The monster the count watches, fixed at the reset: a handbook that grows during the day
    // must not make the panel name another one.
    std::string name;
    const int i = uc->TaskIDEnemy;
    if (i >= 0 && i < static_cast<int>(uc->enemyList.size()) && uc->enemyList[i])
        name = uc->enemyList[static_cast<size_t>(i)]->name;
    return panelText(uc->TaskID, uc->TaskIDMaxNumber, name);
}

std::string settlementLine(int taskId, int number, int target) {
    static const std::array<const char*, 7> kLines = {
        "(%d/%d)次",           "(%d/%d)分",     "游戏(%d/%d)次",    "击败(%d/%d)个怪物",
        "获得(%d/%d)个萝卜币", "(%d/%d)个方块", "(%d/%d)次超级模式"};
    if (taskId < 0) return "完成！！";
    char text[96];
    std::snprintf(text, sizeof text, kLines[static_cast<size_t>(clampKind(taskId))], number,
                  target);
    return text;
}

Offer renwuOffer(int taskId, int number, int target, bool& panelShown) {
    if (taskId == kDone) return Offer::Nothing;
    // A target of 0 (a damaged or foreign save) is no task that could be reached.
    const bool reached = target > 0 && number >= target;
    if (panelShown) return reached ? Offer::Unlocked : Offer::Nothing;
    panelShown = true;
    return reached ? Offer::Unlocked : Offer::TaskPanel;
}

Json::Value report() {
    const UserContent* uc = UserContent::usercontent();
    Json::Value r(Json::objectValue);
    r["TaskID"] = uc->TaskID;
    r["TaskIDMaxNumber"] = uc->TaskIDMaxNumber;
    r["TaskNumber"] = uc->TaskNumber;
    r["TaskIDEnemy"] = uc->TaskIDEnemy;
    const engine::Settings* s = engine::services().settings;
    r["xingqi"] = s ? s->getInt(settingkeys::xingqi, 0) : 0;
    r["taskPanelShown"] = uc->taskPanelShown;
    return r;
}

}  // namespace DailyTasks
