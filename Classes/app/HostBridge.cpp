#include "app/HostBridge.h"

#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "hub/ShopRules.h"
#include "online/LinkNewwork.h"

using namespace engine;

int& HostBridge::pendingDianle = GameState::current.pendingDianle;
std::function<void()>& HostBridge::onDiamondsChanged = GameState::current.onDiamondsChanged;
std::function<void()>& HostBridge::onOpenDailyTasks = GameState::current.onOpenDailyTasks;

void HostBridge::install() {
    Host* host = services().host;
    if (!host) return;
    host->setCallbacks({goumaiCallBackByJava, dianleCallBackByJava, wpCallBackByJava});
}

namespace {

void addDiamonds(int n) {
    // Added to the zeros of a profile still on the start scene, the credit would be stored over
    // the player's diamonds; it lands once the save is read.
    UserContent::usercontent()->whenLoaded([n] {
        UserContent* uc = UserContent::usercontent();
        uc->add(&UserContent::Diamond, n);
        GameState::current.offerPointsCredited += n;
        if (uc->hubShown && HostBridge::onDiamondsChanged) HostBridge::onDiamondsChanged();
    });
}

}  // namespace

void HostBridge::goumaiCallBackByJava(int code) {
    UserContent* uc = UserContent::usercontent();
    if (code == -2) {
        LinkNewwork::link()->isSys();
    } else if (code == -4) {
        GameState::current.noticeHandedOver = false;  // the notices page is closed
        if (uc->hubShown && onOpenDailyTasks) onOpenDailyTasks();
    } else if (ShopRules::hostAnswered(code) && uc->hubShown && onDiamondsChanged) {
        onDiamondsChanged();
    }
}

void HostBridge::dianleCallBackByJava(int value) {
    if (value >= 1) {
        // A newer amount replaces the waiting one: 30, then 50, then -1 credits 50.
        pendingDianle = value;
    } else if (value == -1) {
        if (pendingDianle > 0) {
            const int points = pendingDianle;
            // Emptied before the credit, so a second -1 finds 0 and adds nothing.
            pendingDianle = 0;
            addDiamonds(points);
        }
    }
    // -2 and -999 report a failure on the host: nothing changes.
}

void HostBridge::wpCallBackByJava(int diamonds) { addDiamonds(diamonds); }
