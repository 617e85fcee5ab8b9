/*
 * Builds two JSON snapshots, one of the purchases and one of the lucky wheel. Both mix the run's
 * counters in GameState with the state of the panel that is open at that moment, if there is one.
 * install() hands the two builders to the engine's report registry.
 */
#include "hub/ShopReport.h"

#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Report.h"
#include "hub/ChoujiangView.h"
#include "hub/PropsMenu.h"
#include "hub/ShopZuanshiUI.h"
#include "hub/WheelRules.h"

void ShopReport::install() {
    engine::registerReportSection("purchases", purchases);
    engine::registerReportSection("wheel", wheel);
}

Json::Value ShopReport::purchases() {
    const PurchaseRecord& r = GameState::current.purchases;
    Json::Value out(Json::objectValue);
    out["started"] = r.started;
    out["succeeded"] = r.succeeded;
    out["failed"] = r.failed;
    out["timedOut"] = r.timedOut;
    out["abandoned"] = r.abandoned;
    out["lateGranted"] = r.lateGranted;
    const ShopZuanshiUI* shop = ShopZuanshiUI::ShopZuanshiUIIntance;
    // With no diamond shop open there is no poll, so this is false.
    out["pending"] = shop && shop->waiting();
    // Product 0 is a real product, so "none" is a negative index.
    out["overdue"] = r.overdueProduct >= 0;
    out["odd"] = r.odd;
    return out;
}

Json::Value ShopReport::wheel() {
    const WheelRecord& r = GameState::current.wheel;
    const PropsMenu* hub = PropsMenu::propsInstance;
    const ChoujiangView* w = hub ? hub->pChoujiangView.get() : nullptr;
    Json::Value out(Json::objectValue);
    out["open"] = w != nullptr;
    // With the wheel closed there is no panel flag to read, so the mode follows from the stored
    // round.
    const bool free = w ? w->freeShown : WheelRules::freeMode(UserContent::usercontent()->round);
    out["mode"] = free ? "free" : "paid";
    Json::Value order(Json::arrayValue);
    // A closed wheel leaves an empty array, not null.
    if (w)
        for (int id : w->prizeOrder) order.append(id);
    out["prizeOrder"] = order;
    out["spinning"] = w && w->spinning;
    out["spins"] = r.spins;
    out["lastPrize"] = r.lastPrize;
    out["lastAmount"] = r.lastAmount;
    return out;
}
