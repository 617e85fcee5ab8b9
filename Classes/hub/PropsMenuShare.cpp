// The hub's notices page and offer walls.
#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"
#include "online/ime.h"
#include "share/UIFreeJifenqiang.h"

namespace {

constexpr const char* kWaitKey = "initGonggaoView";
constexpr const char* kTimeoutKey = "noticesTimeout";
constexpr const char* kHostClass = "com/vexo/pluk/pluk";

}  // namespace

void PropsMenu::initGonggaoView() {
    UserContent* uc = UserContent::usercontent();
    if (!LinkNewwork::link()->addFriendSwitch) {
        meirirenwu();
        return;
    }
    // The page comes a moment after the hub, in three short steps of one counter that lives
    // for the whole run.
    float& wait = GameState::current.noticeWait;
    if (wait < 0.5f) {
        wait += 0.2f;
        scheduleOnce([this](float) { initGonggaoView(); }, 0.2f, kWaitKey);
        return;
    }
    wait = 0;
    if (uc->noticeOpen) return;
    uc->noticeOpen = true;
    if (!ime::newIme()->openHuodong(this, kHostClass)) {
        // Nothing was shown, so nothing will report it closed.
        meirirenwu();
        return;
    }
    // From here the host's -4 moves the entry sequence on. A host that never says so must not
    // leave the player without the sign-in and the daily task for the rest of the visit.
    GameState::current.noticeHandedOver = true;
    scheduleOnce(
        [this](float) {
            if (!GameState::current.noticeHandedOver) return;
            GameState::current.noticeHandedOver = false;
            engine::log("notices: no word from the host; going on");
            meirirenwu();
        },
        kNoticesTimeout, kTimeoutKey);
}

void PropsMenu::initFreeJifenqiang() { pFreeJifenqiang.open(); }

void PropsMenu::removeFreeJifenqiang() { pFreeJifenqiang.remove(); }
