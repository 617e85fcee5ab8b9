// The hub's daily task: the `renwu` step of the entry sequence, the message panel (today's
// task or a notice) and the task-unlocked panel that leads into the task game.
#include "data/UserContent.h"
#include "hub/PropsMenu.h"
#include "tasks/DailyTasks.h"
#include "tasks/TaskComplete.h"
#include "ui/TaskViewUI.h"

void PropsMenu::renwu() {
    UserContent* uc = UserContent::usercontent();
    // Zeros of a profile not yet read are no task of the player's.
    if (!uc->profileLoaded()) return;
    switch (DailyTasks::renwuOffer(uc->TaskID, uc->TaskNumber, uc->TaskIDMaxNumber,
                                   uc->taskPanelShown)) {
        case DailyTasks::Offer::TaskPanel:
            initTaskView(0);
            break;
        case DailyTasks::Offer::Unlocked:
            initTaskComplete();
            break;
        case DailyTasks::Offer::Nothing:
            break;
    }
}

void PropsMenu::initTaskView(int code) {
    pTaskViewUI.open([code](TaskViewUI* p) { p->initView(code); });
}
void PropsMenu::TaskViewBack() { pTaskViewUI.back(); }
void PropsMenu::removeTaskViewBack() { pTaskViewUI.close(); }
void PropsMenu::removeTaskView() { pTaskViewUI.remove(); }

void PropsMenu::initTaskComplete() {
    pTaskComplete.open(
        [this](TaskComplete* p) { p->toTaskGame = [this] { removeTaskCompleteBack(); }; });
}
void PropsMenu::TaskCompleteBack() { pTaskComplete.back(); }
void PropsMenu::removeTaskCompleteBack() {
    // The panel goes with its backdrop at once: the scene change follows in the same call.
    if (pTaskComplete) removeTaskComplete();
}
void PropsMenu::removeTaskComplete() {
    pTaskComplete.remove();
    TeachGoToTaskGame();
}
