// The daily task: one task a day chosen by the weekday, its progress counted by battles, the
// texts that show it and what the hub offers for it. Plain functions over the profile; the
// battle and the hub call them with one line each.
#pragma once

#include <json/json.h>

#include <string>

namespace DailyTasks {

/// Task kinds: the weekday of the last reset (0 Sunday .. 6 Saturday).
enum Kind : int {
    kDefeatNamed = 0,  // defeat the monster at `TaskIDEnemy` three times
    kScore = 1,        // points of settled battles
    kBattles = 2,      // battles committed in the battle-preparation panel
    kDefeats = 3,      // any monster defeated
    kCarrots = 4,      // carrot coins of settled battles
    kTiles = 5,        // tiles removed by clearings
    kSuperMode = 6,    // starts of super mode
};
/// `TaskID` once today's task game has been played.
inline constexpr int kDone = -1;

/// Index in the monster list of the Sunday monster for handbook progress `tujian`.
int namedMonsterIndex(int tujian);

/// Adds `n` to today's progress when today's task is of `kind`, saved at once. Progress goes
/// on past the target; a finished day (`kDone`) counts nothing.
void count(int kind, int n = 1);
/// A battle felled the monster at `monsterIndex` of its line: the defeat tasks count it.
void monsterDefeated(int monsterIndex);
/// A battle was settled with `score` points and `carrots` carrot coins.
void battleSettled(int score, int carrots);

/// The daily-task panel's text: the done line for a finished day, else the task's text with
/// its target (the Sunday task names `monsterName` and wants 3). Ids above 6 read as 6.
std::string panelText(int taskId, int target, const std::string& monsterName);
/// The same for the profile as it stands (the Sunday monster looked up in the monster list).
std::string panelText();
/// The settlement's progress line: "完成！！" for a finished day, else the task's format with
/// progress and target. Ids above 6 read as 6.
std::string settlementLine(int taskId, int number, int target);

/// What the hub's `renwu` step opens.
enum class Offer { Nothing, TaskPanel, Unlocked };
/// The `renwu` decision: sets `panelShown` when it offers today's task for the first time in
/// the run; afterwards only a reached target is offered again (the unlocked panel).
Offer renwuOffer(int taskId, int number, int target, bool& panelShown);

/// The report's "task" section.
Json::Value report();

}  // namespace DailyTasks
