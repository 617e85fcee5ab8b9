/*
 * Runs the hub scene: builds the background, top bar and start panel, then opens, closes and
 * connects the other panels. Panels do not call each other. Each gets callbacks here that lead
 * back to hub methods, which open the next panel or redraw numbers. The live hub is reached
 * through `propsInstance`, which the profile and host hooks also use. Once the start panel is in
 * place, the entry sequence begins with the notices or goes straight to `meirirenwu`. Ways out of
 * the scene pass through `leaveFor`, which lets only one change happen.
 */
#include "hub/PropsMenu.h"

#include "app/GameState.h"
#include "app/HostBridge.h"
#include "app/Scenes.h"
#include "data/ProfileSnapshot.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "fusion/HetiView.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenuUI.h"
#include "hub/StartMenuUI.h"
#include "hub/TileYesUpNotify.h"
#include "hub/TilibuzhuNotify.h"
#include "hub/UIPropsShopNotify.h"
#include "online/LinkNewwork.h"
#include "tutorial/PlayerGuide.h"
#include "ui/Widgets.h"

using namespace engine;

// An alias, not a second pointer: assigning `propsInstance` writes `GameState::current.hub`
// itself.
PropsMenu*& PropsMenu::propsInstance = GameState::current.hub;

namespace {

// Marks the spark on its parent so that `goingGonggao` can tell it is already there.
constexpr int kTileSparkTag = 199;

// Builds the hub's section of the report from what the labels show, not from the profile, so a
// number still being animated is reported as displayed. A panel that is not open leaves its keys
// out.
Json::Value hubReport() {
    Json::Value r(Json::objectValue);
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return r;
    // A label that does not exist yet gives a JSON null, which differs from the missing key of a
    // closed panel.
    auto shown = [](const LabelAtlas* l) {
        return l ? Json::Value(ui::shownNumber(l)) : Json::Value();
    };
    if (PropsMenuUI* bar = hub->pPropsMenuUI) {
        r["diamonds"] = shown(bar->diamonds);
        r["carrots"] = shown(bar->carrots);
        r["level"] = shown(bar->level);
        r["expPercent"] = shown(bar->expPercent);
    }
    if (StartMenuUI* start = hub->pStartMenuUI) {
        r["stamina"] = shown(start->stamina.number);
        const LabelAtlas* c = start->stamina.countdown;
        // A hidden countdown is reported as an empty string, so old text left in the label is not
        // taken for a running clock.
        r["countdown"] = c && c->isVisible() ? c->getString() : std::string();
        r["tileAttackLevel"] = shown(start->bulletLabel);
        r["tileAttack"] = shown(start->attackLabel);
        r["upgradePrice"] = shown(start->priceLabel);
    }
    if (PropsMainMenuUI* shop = hub->pPropsMainMenuUI) {
        Json::Value chosen(Json::arrayValue);
        const UserContent* uc = UserContent::usercontent();
        // Lists the indices of the chosen kinds: with kinds 0 and 3 set, `chosen` is [0, 3]; with
        // none it is an empty array.
        for (int k = 0; k < HubRules::kPropKinds; ++k)
            if (uc->battleProps[static_cast<size_t>(k)]) chosen.append(k);
        r["propsShop"]["chosen"] = chosen;
        r["propsShop"]["stamina"] = shown(shop->stamina.number);
    }
    return r;
}

}  // namespace

// Registered before `init` runs, so panels and hooks set up there already find the hub.
PropsMenu::PropsMenu() { propsInstance = this; }

PropsMenu::~PropsMenu() {
    // A new hub may be constructed before the old one is destroyed during a scene change. It has
    // then taken over `propsInstance` and the hooks, and clearing them here would cut off the live
    // hub.
    if (propsInstance == this) {
        propsInstance = nullptr;
        unregisterReportSection("hub");
        UserContent::usercontent()->staminaChanged = nullptr;
        HostBridge::onDiamondsChanged = nullptr;
        HostBridge::onOpenDailyTasks = nullptr;
        ProfileSnapshot::onProfileAdopted = nullptr;
    }
}

Scene* PropsMenu::scene() {
    Scene* s = Scene::create();
    if (PropsMenu* layer = PropsMenu::create()) s->addChild(layer);
    return s;
}

// Hooks are installed before the first panels open, and the top bar is opened before the start
// panel, because the start panel's arrival sets off the entry sequence.
bool PropsMenu::init() {
    UserContent* uc = UserContent::usercontent();
    uc->noticeOpen = false;
    if (!Layer::init()) return false;
    setKeypadEnabled(true);  // the back key closes the topmost panel
    uc->teachReplay = false;
    winSize = Director::getInstance()->getWinSize();

    LinkNewwork::link()->isSys();
    uc->initBackVideo(0);

    pBackground = Sprite::create(uc->isTallScreen == 1 ? "PHbeijingiPhone5.png" : "PHbeijing.png");
    if (pBackground) {
        pBackground->setPosition(winSize.width / 2, winSize.height / 2);
        addChild(pBackground, 0);
    }

    // What other parts change while the hub is up shows at once.
    uc->staminaChanged = [] {
        // Looks the hub up at call time instead of capturing `this`, so the hook acts on whichever
        // hub is live and does nothing when there is none.
        if (propsInstance) propsInstance->setTiliNumber();
    };
    HostBridge::onDiamondsChanged = [] {
        if (propsInstance) propsInstance->addZuanshiNumber();
    };
    HostBridge::onOpenDailyTasks = [] {
        if (propsInstance) propsInstance->meirirenwu();
    };
    // An adopted profile replaces the values behind the display, so the coins, the level and the
    // start panel are all redrawn.
    ProfileSnapshot::onProfileAdopted = [] {
        if (!propsInstance) return;
        propsInstance->setPropsMenu();
        if (propsInstance->pPropsMenuUI) propsInstance->pPropsMenuUI->setLevel();
        if (propsInstance->pStartMenuUI) propsInstance->pStartMenuUI->reloadUI();
    };
    registerReportSection("hub", hubReport);
    wireGuideEvents();
    wireFriends();

    initPropsUI();
    initStartMenuUI();
    return true;
}

// `leaving_` is never reset: the first request wins. Callers test it before they build their
// scene, so a second tap does not construct one for nothing.
void PropsMenu::leaveFor(Scene* next) {
    if (leaving_) return;
    leaving_ = true;
    Director::getInstance()->replaceScene(next);
}

// ---- Panels ----

void PropsMenu::initPropsUI() {
    pPropsMenuUI.open([this](PropsMenuUI* p) {
        p->toDiamondShop = [this] { openDiamondShop(0); };
        p->toCarrotShop = [this] { initShopLuobo(); };
        p->initView();
    });
}

void PropsMenu::initStartMenuUI() {
    // The second callback runs when the panel is in place; the entry sequence needs the start
    // panel's nodes.
    pStartMenuUI.open([this](StartMenuUI* p) { wireStartPanel(p); }, [this] { goingGonggao(); });
}

void PropsMenu::wireStartPanel(StartMenuUI* p) {
    p->onStart = [this] { startPressed(); };
    // The price is compared with the coins at the moment of the tap. Having exactly enough passes:
    // 500 coins with a price of 500 opens the upgrade, a price of 501 the notice.
    p->onUpgrade = [this](int price) {
        // Too few carrot coins: the notice says so.
        if (UserContent::usercontent()->GameGold < price)
            initTileUpNo(0);
        else
            initTileUpYes(price);
    };
    p->onSettings = [this] { initSetView(); };
    p->onStaminaShop = [this] { initShopTili(); };
    p->onPetShop = [this] { addPrtShopView(); };
    p->onHandbook = [this] {
        LinkNewwork::link()->adSwitch ? initFreeJifenqiang() : initPrtCard();
    };
    p->onLuckyWheel = [this] { initCJView(); };
    p->onStaminaEarned = [this] { setTiliNumber(); };
    p->onAddFriend = [this] { initUIAddFriend(); };
    p->initView();
}

void PropsMenu::removeStartMenuUI() { pStartMenuUI.remove(); }

void PropsMenu::initPropsMenuUI() {
    pPropsMainMenuUI.open([this](PropsMainMenuUI* p) {
        p->initView();
        p->onCarrotsChanged = [this](bool up) { up ? addLuoboNumber() : MinLuoboNumber(); };
        p->onNeedCarrots = [this] { initShopLuobo(); };
        p->onNeedOwned = [this] { initShopNotifyView(); };
        p->onNeedStamina = [this] { initTilibuzhuNotify(); };
        p->onEmptyTeam = [this] {
            initTishiNotify("队伍里还没有宠物！", "先去宠物商店挑选宠物吧");
        };
        // The displays are redrawn first, then the target goes back to the shop through
        // `ActionTili`. The scene changes only later, when the shop reports the end of the flight
        // with `onLeave`.
        p->onPaid = [this](const Vec2& start) {
            setTiliNumber();
            ActionTili(start);
        };
        p->onLeave = [this] { removePropsMainMenuUI(); };
    });
    // Called after `open`, because in the props stage the guide is placed over the shop.
    jiaoxue();
}

void PropsMenu::removeActionPropsView() { pPropsMainMenuUI.close(); }

void PropsMenu::removePropsMenuUI() { pPropsMainMenuUI.remove(); }

void PropsMenu::initShopNotifyView() {
    pShopNotifyView.open([this](UIPropsShopNotify* p) {
        p->giveBackChoices = [this] {
            // Tested when called, since the shop under the notice may have gone by then.
            if (pPropsMainMenuUI) pPropsMainMenuUI->undoSelections();
        };
        p->toLuckyWheel = [this] { initCJView(); };
        p->initView();
    });
}

void PropsMenu::setShopViewBack() { pShopNotifyView.back(); }

void PropsMenu::removeShopViewBack() { pShopNotifyView.close(); }

void PropsMenu::removeShopView() { pShopNotifyView.remove(); }

void PropsMenu::initTilibuzhuNotify() {
    pTilibuzhuNotify.open([this](TilibuzhuNotify* p) {
        p->toStaminaShop = [this] { initShopTili(); };
        p->initView();
    });
}

void PropsMenu::TilibuzhuNotifyBack() { pTilibuzhuNotify.back(); }

void PropsMenu::removeActionTilibuzhuNotifyUI() { pTilibuzhuNotify.close(); }

void PropsMenu::removeTilibuzhuNotify() { pTilibuzhuNotify.remove(); }

void PropsMenu::initTileUpYes(int price) {
    pTileUpYes.open(
        [this, price](TileYesUpNotify* p) {
            // Set before `initView`, which receives the price to pay, so an upgrade made while
            // opening is already heard.
            p->onUpgraded = [this] {
                MinLuoboNumber();
                if (pStartMenuUI) pStartMenuUI->setBullet();
            };
            p->initView(price);
        },
        [this] { TileUpYesBack(); });
}

void PropsMenu::TileUpYesBack() {
    pTileUpYes.back();
    // Has an effect only at stage 3, step 1 of the tutorial; at other times the panel just goes
    // back.
    guideEvent(3, 1);
}

void PropsMenu::removeActionTileUpYesUI() { pTileUpYes.close(); }

void PropsMenu::removeTileUpYes() {
    pTileUpYes.remove();
    // The tile-attack stage ended on this panel's close button: the pets' stage follows.
    const UserContent* uc = UserContent::usercontent();
    // The stage must be waiting at step 0 with no guide up; without the `guide()` test a running
    // stage would be started again.
    if (uc->Teaching == 4 && uc->teachMode == 4 && uc->teachStep == 0 && !guide()) initTeachView();
}

void PropsMenu::keyBackClicked() {
    // While the guide leads, only touches in its window move the hub: a panel closed by the
    // back key would leave the stage waiting for an event that never comes.
    if (guide()) return;
    panels::pressTopCloseButton(this);
}

// ---- Numbers ----

void PropsMenu::setPropsMenu() {
    if (pPropsMenuUI) pPropsMenuUI->setNumbers();
}

void PropsMenu::addZuanshiNumber() {
    if (pPropsMenuUI) pPropsMenuUI->animateDiamonds(true);
}

void PropsMenu::MinZuanshiNumber() {
    if (pPropsMenuUI) pPropsMenuUI->animateDiamonds(false);
}

void PropsMenu::addLuoboNumber() {
    if (pPropsMenuUI) pPropsMenuUI->animateCarrots(true);
}

void PropsMenu::MinLuoboNumber() {
    if (pPropsMenuUI) pPropsMenuUI->animateCarrots(false);
}

// Panels that are closed are skipped, so this can be called at any time, also from the stamina
// hook.
void PropsMenu::setTiliNumber() {
    if (pStartMenuUI) pStartMenuUI->setTiliImage();
    if (pPropsMainMenuUI) pPropsMainMenuUI->setTiliImage();
    if (pHetiView) pHetiView->setTiliImage();
}

void PropsMenu::ActionTili(const Vec2& target) {
    if (pPropsMainMenuUI) pPropsMainMenuUI->setTiliAction(target);
}

// ---- Scene changes ----

void PropsMenu::removePropsMainMenuUI() {
    // Checked before the panels are removed, so a repeated call leaves a departure under way
    // untouched.
    if (leaving_) return;
    removePropsMenuUI();
    removeStartMenuUI();
    leaveFor(scenes::make(scenes::Kind::HubBattle));
}

void PropsMenu::TeachGoToGame() {
    if (leaving_) return;
    removeStartMenuUI();
    removeSetView();
    leaveFor(scenes::make(scenes::Kind::Battle));
}

void PropsMenu::TeachGoToTaskGame() {
    if (leaving_) return;
    removeStartMenuUI();
    removeSetView();
    leaveFor(scenes::make(scenes::Kind::TaskGame));
}

// ---- Entry sequence ----
// The notices page is PropsMenuShare.cpp's; `meirirenwu` opens with the tutorial's steps
// (PropsMenuTeach.cpp), then the sign-in (PropsMenuSignIn.cpp) and `renwu` the daily task
// (PropsMenuTasks.cpp).

void PropsMenu::goingGonggao() {
    UserContent* uc = UserContent::usercontent();
    if (pStartMenuUI) {
        pStartMenuUI->setTouchReady();
        Node* tile = pStartMenuUI->pBullet.get();
        // The spark is a child of the tile's parent because it takes the tile's position, which is
        // in the parent's coordinates. The tag test keeps a second run from stacking another
        // spark.
        if (tile && tile->getParent() && !tile->getParent()->getChildByTag(kTileSparkTag)) {
            if (ParticleSystem* spark = ParticleSystem::create("zidangration.plist")) {
                spark->setScale(0.5f);
                spark->setPosition(tile->getPosition());
                tile->getParent()->addChild(spark, 5, kTileSparkTag);
            }
        }
    }
    // The mark is cleared before the page opens, so one hand-over is offered once. With `switchOn`
    // off it stays set and the sequence goes on. The early return leaves it to the notices page to
    // continue the sequence.
    if (uc->noticePending && LinkNewwork::link()->switchOn) {
        uc->noticePending = false;
        initGonggaoView();
        return;
    }
    meirirenwu();
}
