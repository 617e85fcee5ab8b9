// The hub's pet roster: the pet shop and its panels, the monster handbook and its cards. Each
// is one slot of the hub (PropsMenu.h); these are the design's entry points for them and the
// wiring between them.
#include "data/UserContent.h"
#include "engine/Log.h"
#include "hub/PropsMenu.h"
#include "hub/StartMenuUI.h"
#include "roster/EnemyNofityUI.h"
#include "roster/EnemyTujianUI.h"
#include "roster/PrtCWGH.h"
#include "roster/PrtCallViewUI.h"
#include "roster/PrtGHXuanzeUI.h"
#include "roster/PrtSelectScrollView.h"
#include "roster/PrtShopMenuCallSubUI.h"
#include "roster/PrtShopMenuUI.h"
#include "roster/PrtZHUI.h"

void PropsMenu::addPrtShopView() {
    // The first callable sets the panel up before it is used; the second is the shop's back path,
    // PrtShopViewBack, which also reports to the tutorial guide.
    pPrtShopMenuUI.open(
        [this](PrtShopMenuUI* p) {
            p->onChooseSlot = [this](int slot) { initPrtxuanze(slot); };
            p->onOfferSlot = [this](int slot) { addPrtCallView(slot); };
            p->onPetCard = [this](int index) { addPrtCallSubUI(index); };
            p->onSummon = [this](int kind) { initPrtzhaohuan(kind); };
            p->onNeedDiamonds = [this] { openDiamondShop(); };
            p->onNeedCarrots = [this] { openCarrotShop(); };
            p->onCarrotsGiven = [this] { addLuoboNumber(); };
            p->initView();
            // Has to follow initView: it moves cards on the shop's wall and returns early while
            // there is no wall. Outside tutorial stage 6, or with no pets, it changes nothing.
            showCapturedPet(p);
        },
        [this] { PrtShopViewBack(); });
}
void PropsMenu::PrtShopViewBack() {
    pPrtShopMenuUI.back();
    // guideEvent acts only when both teachMode and teachStep match, so unconditional calls are
    // harmless in normal play. With stage 4 at step 1 this call moves the guide on, and the next
    // one is for stage 6.
    guideEvent(4, 1);
    guideEvent(6, 1);
}
void PropsMenu::removeActionPrtShopView() {
    pPrtShopMenuUI.close();
    UserContent::usercontent()->updateJson();  // the team and the pets went up with it
}
// Also runs as the slot's `closed` handler, set in wireGuideEvents. The panel is removed before
// stage 5, still at step 0, is told to show its window.
void PropsMenu::removePrtShowView() {
    pPrtShopMenuUI.remove();
    guideEvent(5, 0);
}

void PropsMenu::initPrtCard() {
    pEnemyTujianUI.open([this](EnemyTujianUI* p) {
        p->onMonster = [this](int index) { initEkaSubUI(index, 0); };
        p->initView(0);
    });
}
void PropsMenu::removeActionPrtCardView() { pEnemyTujianUI.close(); }
void PropsMenu::removePetCardUI() { pEnemyTujianUI.remove(); }

void PropsMenu::addPrtCallView(int slot) {
    pPrtCallViewUI.open([this, slot](PrtCallViewUI* p) {
        // Opening a slot can change both the diamonds and the pets, so the number and the pet
        // pictures are redrawn together.
        p->onOpened = [this] {
            MinZuanshiNumber();
            petsChanged();
        };
        p->onNeedDiamonds = [this] { openDiamondShop(); };
        p->initView(slot);
    });
}
void PropsMenu::removeActionPrtCallView() { pPrtCallViewUI.close(); }
void PropsMenu::removePrtCallView() { pPrtCallViewUI.remove(); }

void PropsMenu::addPrtCallSubUI(int index) {
    pPrtCallSubUI.open(
        [this, index](PrtShopMenuCallSubUI* p) {
            // The card leads on to the team panel for the pet index it reports, which may differ
            // from the index this panel was opened with.
            p->onChange = [this](int i) { initPrtgenghuan(i); };
            p->initView(index);
        },
        [this] { PrtCallSUbUIBack(); });
}
void PropsMenu::PrtCallSUbUIBack() {
    pPrtCallSubUI.back();
    guideEvent(6, 3);
}
void PropsMenu::removeActionPrtCallSubUI() { pPrtCallSubUI.close(); }
void PropsMenu::removePrtCallSubUI() { pPrtCallSubUI.remove(); }

void PropsMenu::initEkaSubUI(int index, int kind) {
    pEnemyNofityUI.open([index, kind](EnemyNofityUI* p) { p->initView(index, kind); },
                        [this] { EkaSUbUIBack(); });
}
void PropsMenu::EkaSUbUIBack() { pEnemyNofityUI.back(); }
void PropsMenu::removeActionEkaSubUI() { pEnemyNofityUI.close(); }
void PropsMenu::removeEkaSubUI() { pEnemyNofityUI.remove(); }

void PropsMenu::initPrtgenghuan(int index) {
    pPrtCWGH.open(
        [this, index](PrtCWGH* p) {
            p->onTeamChanged = [this] { petsChanged(); };
            // Leads to the same slot offer as the pet shop's own onOfferSlot, so a slot opened
            // from here also ends in petsChanged.
            p->onOfferSlot = [this](int slot) { addPrtCallView(slot); };
            p->initView(index);
        },
        [this] { PrtGHBack(); });
}
void PropsMenu::PrtGHBack() {
    pPrtCWGH.back();
    // Stage 6 hears from this panel twice: step 4 when the player goes back, step 5 in
    // removePrtgenghuan once the panel is gone. Merging the two calls would leave the guide
    // waiting at one of the steps.
    guideEvent(6, 4);
}
void PropsMenu::removeActionPrtGHUI() { pPrtCWGH.close(); }
void PropsMenu::removePrtgenghuan() {
    pPrtCWGH.remove();
    guideEvent(6, 5);
}

void PropsMenu::initPrtzhaohuan(int kind) {
    pPrtZHUI.open(
        [this, kind](PrtZHUI* p) {
            // The pet index is ignored because petsChanged redraws everything. `kind` picks the
            // currency to redraw: 1 means diamonds, any other value carrots.
            p->onPetChanged = [this, kind](int) {
                kind == 1 ? MinZuanshiNumber() : MinLuoboNumber();
                petsChanged();
            };
            p->onNeedDiamonds = [this] { openDiamondShop(); };
            p->onNeedCarrots = [this] { openCarrotShop(); };
            // Reports stage 4, step 2. It falls between step 1, sent when the pet shop goes back,
            // and step 3, sent when this panel is removed.
            p->onTutorialStep = [this] { prtTeachTouch(); };
            p->initView(kind);
        },
        [this] { PrtZHBack(); });
}
void PropsMenu::PrtZHBack() { pPrtZHUI.back(); }
void PropsMenu::removeActionPrtZHUI() { pPrtZHUI.close(); }
void PropsMenu::removePrtzhaohuan() {
    pPrtZHUI.remove();
    guideEvent(4, 3);
}

void PropsMenu::initPrtxuanze(int slot) {
    pPrtGHXuanzeUI.open(
        [this, slot](PrtGHXuanzeUI* p) {
            p->onTeamChanged = [this] { petsChanged(); };
            p->initView(slot);
        },
        [this] { PrtXZBack(); });
}
void PropsMenu::PrtXZBack() {
    pPrtGHXuanzeUI.back();
    // Step 4 of stage 4, the one after the summon panel's removal.
    guideEvent(4, 4);
}
void PropsMenu::removeActionPrtXZUI() { pPrtGHXuanzeUI.close(); }
void PropsMenu::removePrtxuanze() { pPrtGHXuanzeUI.remove(); }

// Shared refresh after any change to pets or team, also used by the sign-in calendar and its pet
// offer. Each panel is tested first, since a change can come while some of them are not open. The
// pet shop redraws its cards as well as the team pictures.
void PropsMenu::petsChanged() {
    if (pStartMenuUI) pStartMenuUI->setPetImage();
    if (pPrtShopMenuUI) {
        pPrtShopMenuUI->setPetImage();
        pPrtShopMenuUI->refreshCards();
    }
    if (pPrtCWGH) pPrtCWGH->setPetImage();
}
