#include "fusion/FusionReport.h"

#include "data/UserContent.h"
#include "engine/Report.h"
#include "fusion/HetiView.h"
#include "hub/PropsMenu.h"

namespace FusionReport {

Json::Value report() {
    const UserContent* uc = UserContent::usercontent();
    Json::Value out;
    out["fusionOn"] = uc->fusionOn;
    out["friendUid"] = uc->fusionFriendUid;
    out["friendName"] = uc->fusionFriendName;
    out["level"] = uc->fusionLevel;
    out["atkBonus"] = uc->fusionAtkBonus;
    out["lifeBonus"] = uc->fusionLifeBonus;
    out["price"] = uc->fusionPrice;
    out["priceKind"] = uc->fusionPriceKind;
    out["exp"] = uc->fusionExp;
    out["freeFriends"] = Json::arrayValue;
    for (int uid : uc->freeFriends) out["freeFriends"].append(uid);
    const PropsMenu* hub = PropsMenu::propsInstance;
    const HetiView* view = hub ? hub->pHetiView.get() : nullptr;
    out["panelOpen"] = view != nullptr;
    out["selectedRow"] = view ? view->selectedFusionRow : -1;
    out["list"] = Json::arrayValue;
    for (const auto& e : uc->fusionList) {
        Json::Value row;
        row["uid"] = e.uid;
        row["name"] = e.name;
        row["best"] = e.best;
        row["kind"] = e.kind;
        out["list"].append(row);
    }
    return out;
}

void install() { engine::registerReportSection("fusion", report); }

}  // namespace FusionReport
