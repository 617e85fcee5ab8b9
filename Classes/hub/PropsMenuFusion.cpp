// The hub's side of friend fusion: where the start button leads and how the fusion panel
// reaches the shops, the add-friend panel and the battle preparation.
#include "data/UserContent.h"
#include "fusion/HetiView.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"

namespace {
// Past this step of the tutorial the start button may offer fusion.
constexpr int kFusionAfterTeaching = 5;
}  // namespace

void PropsMenu::startPressed() {
    UserContent* uc = UserContent::usercontent();
    uc->fusionOn = false;
    if (LinkNewwork::link()->switchOn && uc->Teaching > kFusionAfterTeaching)
        initHetiView();
    else
        initPropsMenuUI();
}

void PropsMenu::initHetiView() {
    pHetiView.setup.file = HetiView::layoutFor(LinkNewwork::link()->friendCount);
    pHetiView.open([this](HetiView* p) {
        p->toCarrotShop = [this] { initShopLuobo(); };
        p->toDiamondShop = [this] { openDiamondShop(0); };
        p->toStaminaShop = [this] { initShopTili(); };
        p->toAddFriend = [this] { initUIAddFriend(); };
        p->toPreparation = [this] { initPropsMenuUI(); };
        p->onBalancesChanged = [this] { setPropsMenu(); };
        p->initView();
    });
}

void PropsMenu::removeActionHetiView() { pHetiView.close(); }

void PropsMenu::removeHetiView() { pHetiView.remove(); }
