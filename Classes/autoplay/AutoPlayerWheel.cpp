// The bot and the lucky wheel: when a free spin is due it goes to the wheel from the hub,
// spins once, waits for the prize and closes the wheel again. Paid spins it leaves alone.
#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "data/UserContent.h"
#include "hub/ChoujiangView.h"
#include "hub/StartMenuUI.h"
#include "hub/WheelRules.h"

std::optional<bool> AutoPlayer::answerLuckyWheel(LayoutPanel* panel) {
    const bool freeSpinDue = WheelRules::freeMode(UserContent::usercontent()->round);
    if (auto* start = dynamic_cast<StartMenuUI*>(panel)) {
        if (!freeSpinDue || !start->touchReady || !start->onLuckyWheel) return std::nullopt;
        return pressButton(start->pChoujiang.get());
    }
    auto* wheel = dynamic_cast<ChoujiangView*>(panel);
    if (!wheel) return std::nullopt;
    // While the highlight runs (and until the ring refreshes) there is nothing to press.
    if (wheel->spinning) return true;
    if (freeSpinDue && wheel->freeShown) return pressButton(wheel->pOKButton.get());
    return pressButton(wheel->pExitView.get());
}
