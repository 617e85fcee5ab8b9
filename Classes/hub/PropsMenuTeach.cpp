// The hub's side of the tutorial: the newbie pack after the tutorial battle, the guided stages
// over the hub's own panels, and the panel events that move the guide's window on.
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "hub/NewPacksUI.h"
#include "hub/PropsMenu.h"
#include "hub/TileYesUpNotify.h"
#include "online/LinkNewwork.h"
#include "roster/PrtCWGH.h"
#include "roster/PrtSelectScrollView.h"
#include "roster/PrtShopMenuUI.h"
#include "roster/PrtZHUI.h"
#include "roster/RosterRules.h"
#include "tutorial/GuideRules.h"
#include "tutorial/PlayerGuide.h"

void PropsMenu::wireGuideEvents() {
    pNewPacksUI.closed = [this] { removeNewLibaoView(); };
    pTileUpYes.closed = [this] { removeTileUpYes(); };
    pPrtZHUI.closed = [this] { removePrtzhaohuan(); };
    pPrtShopMenuUI.closed = [this] { removePrtShowView(); };
    pPrtCWGH.closed = [this] { removePrtgenghuan(); };
}

// ---- The newbie pack -------------------------------------------------------------------------

void PropsMenu::initNewLibaoView() {
    pNewPacksUI.open(
        [this](NewPacksUI* p) {
            p->onClaimed = [this] {
                addZuanshiNumber();
                addLuoboNumber();
            };
            p->initView();
        },
        [this] { NewLibaoViewBack(); });
}

void PropsMenu::NewLibaoViewBack() { pNewPacksUI.back(); }

void PropsMenu::removeActionNewLibaoViewUI() { pNewPacksUI.close(); }

void PropsMenu::removeNewLibaoView() {
    pNewPacksUI.remove();
    // The pack moved the tutorial on: its first hub stage follows.
    if (UserContent::usercontent()->Teaching == 3) initTeachView();
}

// ---- The stages ------------------------------------------------------------------------------

PlayerGuide* PropsMenu::guide() const { return PlayerGuide::find(this); }

void PropsMenu::initTeachView() {
    UserContent* uc = UserContent::usercontent();
    const int stage = uc->Teaching == 6 ? uc->teachMode : uc->Teaching;
    if (!GuideRules::isStage(stage) || (uc->Teaching == 6 && stage != 6)) return;
    uc->teachMode = stage;
    uc->teachStep = 0;
    PlayerGuide* g = PlayerGuide::on(this);
    if (!g) {
        engine::log("tutorial: the guide could not be built; stage %d waits for the next hub",
                    stage);
        return;
    }
    g->ShowRectPoint(stage);
}

void PropsMenu::jiaoxue() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Teaching != 5 || uc->teachMode != 5) return;
    if (PlayerGuide* g = PlayerGuide::on(this)) g->ShowRectPoint(5);
}

void PropsMenu::prtTeachTouch() { guideEvent(4, 2); }

void PropsMenu::guideEvent(int stage, int step) {
    const UserContent* uc = UserContent::usercontent();
    if (uc->teachMode != stage || uc->teachStep != step) return;
    if (PlayerGuide* g = guide()) g->ShowRectPoint(stage);
}

void PropsMenu::showCapturedPet(PrtShopMenuUI* shop) {
    const UserContent* uc = UserContent::usercontent();
    if (uc->teachMode != 6 || !shop || !shop->wall || uc->petList.empty()) return;
    // A capture appends its pet: the newest card is the one the stage shows, in the page's
    // last place, where the guide's window is; the card that stood there takes its place.
    const int newest = static_cast<int>(uc->petList.size()) - 1;
    const int perPage = RosterRules::kWallColumns * RosterRules::kWallRows;
    const int page = RosterRules::wallPlace(newest).page;
    engine::Node* pet = shop->wall->card(newest);
    if (!pet) return;
    shop->wall->showPage(page, false);
    const engine::Size view = shop->wall->getContentSize();
    const engine::Size s = pet->getContentSize();
    const engine::Vec2 last(
        static_cast<float>(page) * view.width +
            (RosterRules::kWallColumns - 0.5f) * view.width / RosterRules::kWallColumns -
            s.width / 2,
        view.height / RosterRules::kWallRows / 2 - s.height / 2);
    if (engine::Node* other = shop->wall->card(page * perPage + perPage - 1))
        other->setPosition(pet->getPosition());
    pet->setPosition(last);
}

// ---- Entry sequence --------------------------------------------------------------------------

void PropsMenu::meirirenwu() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Teaching == 2) {
        initNewLibaoView();
        return;
    }
    if (uc->Teaching >= 3 && uc->Teaching <= 5) {
        initTeachView();
        return;
    }
    if (uc->Teaching == 6 && uc->teachMode == 6) {
        initTeachView();  // straight from the props stage's battle: the captured pet's tour
        return;
    }
    if (uc->Teaching > 5 && uc->Teaching != 7) {
        uc->Teaching = 7;
        uc->store(&UserContent::Teaching);
        const engine::Settings* s = engine::services().settings;
        const bool offer =
            LinkNewwork::link()->switchOn && s && s->getInt(settingkeys::userInfo, 0) == 1;
        if (offer && offerRegistration) offerRegistration();
    }
    // Today's sign-in comes first; closing its calendar leads on to `renwu`.
    if (!uc->taskPanelShown && openSignInIfDue()) return;
    renwu();
}
