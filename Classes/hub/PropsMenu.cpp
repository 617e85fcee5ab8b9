#include "hub/PropsMenu.h"

#include "app/GameState.h"
#include "app/HostBridge.h"
#include "app/PanelHost.h"
#include "battle/GameLayer.h"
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
#include "hub/HubWidgets.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/PropsMenuUI.h"
#include "hub/StartMenuUI.h"
#include "hub/TileYesUpNotify.h"
#include "hub/TilibuzhuNotify.h"
#include "hub/UIPropsShopNotify.h"
#include "online/LinkNewwork.h"
#include "task/TaskGameView.h"

using namespace engine;

PropsMenu*& PropsMenu::propsInstance = GameState::current.hub;
HubPanels& PropsMenu::laterPanels = GameState::current.laterPanels;

namespace {

constexpr int kTileSparkTag = 199;

Json::Value hubReport() {
    Json::Value r(Json::objectValue);
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return r;
    auto shown = [](const LabelAtlas* l) {
        return l ? Json::Value(hubui::shownNumber(l)) : Json::Value();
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
        r["countdown"] = c && c->isVisible() ? c->getString() : std::string();
        r["tileAttackLevel"] = shown(start->bulletLabel);
        r["tileAttack"] = shown(start->attackLabel);
        r["upgradePrice"] = shown(start->priceLabel);
    }
    if (PropsMainMenuUI* shop = hub->pPropsMainMenuUI) {
        Json::Value chosen(Json::arrayValue);
        const UserContent* uc = UserContent::usercontent();
        for (int k = 0; k < HubRules::kPropKinds; ++k)
            if (uc->battleProps[static_cast<size_t>(k)]) chosen.append(k);
        r["propsShop"]["chosen"] = chosen;
        r["propsShop"]["stamina"] = shown(shop->stamina.number);
    }
    return r;
}

}  // namespace

PropsMenu::PropsMenu() { propsInstance = this; }

PropsMenu::~PropsMenu() {
    if (propsInstance == this) {
        propsInstance = nullptr;
        unregisterReportSection("hub");
        UserContent::usercontent()->staminaChanged = nullptr;
        HostBridge::onDiamondsChanged = nullptr;
        ProfileSnapshot::onProfileAdopted = nullptr;
    }
}

Scene* PropsMenu::scene() {
    Scene* s = Scene::create();
    if (PropsMenu* layer = PropsMenu::create()) s->addChild(layer);
    return s;
}

bool PropsMenu::init() {
    UserContent* uc = UserContent::usercontent();
    uc->noticeOpen = false;
    if (!Layer::init()) return false;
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
        if (propsInstance) propsInstance->setTiliNumber();
    };
    HostBridge::onDiamondsChanged = [] {
        if (propsInstance) propsInstance->addZuanshiNumber();
    };
    ProfileSnapshot::onProfileAdopted = [] {
        if (!propsInstance) return;
        propsInstance->setPropsMenu();
        if (propsInstance->pPropsMenuUI) propsInstance->pPropsMenuUI->setLevel();
        if (propsInstance->pStartMenuUI) propsInstance->pStartMenuUI->reloadUI();
    };
    registerReportSection("hub", hubReport);

    initPropsUI();
    initStartMenuUI();
    return true;
}

void PropsMenu::leaveFor(Scene* next) {
    if (leaving_) return;
    leaving_ = true;
    Director::getInstance()->replaceScene(next);
}

// ---- Panels ----

void PropsMenu::initPropsUI() {
    panels::PanelSetup setup{"UITY.ccbi", "PropsMenuUI", 10};
    panels::openPanel<PropsMenuUI>(this, pPropsMenuUI, setup,
                                   [](PropsMenuUI* p) { p->initView(); });
}

void PropsMenu::initStartMenuUI() {
    panels::PanelSetup setup{"PH.ccbi", "StartMenuUI", 1};
    panels::openPanel<StartMenuUI>(
        this, pStartMenuUI, setup, [](StartMenuUI* p) { p->initView(); },
        [this] { goingGonggao(); });
}

void PropsMenu::removeStartMenuUI() { panels::removePanel(pStartMenuUI); }

void PropsMenu::initPropsMenuUI() {
    panels::PanelSetup setup{"UIDJshop.ccbi", "PropsMainMenuUI", 5};
    panels::openPanel<PropsMainMenuUI>(
        this, pPropsMainMenuUI, setup, [](PropsMainMenuUI* p) { p->initView(); },
        [this] {
            panels::backPanel(pPropsMainMenuUI);
            jiaoxue();
        });
}

void PropsMenu::removeActionPropsView() {
    panels::closePanel(pPropsMainMenuUI, panels::CloseStyle::Hub, [this] { removePropsMenuUI(); });
}

void PropsMenu::removePropsMenuUI() { panels::removePanel(pPropsMainMenuUI); }

void PropsMenu::initShopNotifyView() {
    panels::PanelSetup setup{"UIDJshoptankuang.ccbi", "UIPropsShopNotify", 5};
    panels::openPanel<UIPropsShopNotify>(
        this, pShopNotifyView, setup, [](UIPropsShopNotify* p) { p->initView(); },
        [this] { setShopViewBack(); });
}

void PropsMenu::setShopViewBack() { panels::backPanel(pShopNotifyView); }

void PropsMenu::removeShopViewBack() {
    panels::closePanel(pShopNotifyView, panels::CloseStyle::Hub, [this] { removeShopView(); });
}

void PropsMenu::removeShopView() { panels::removePanel(pShopNotifyView); }

void PropsMenu::initTilibuzhuNotify() {
    panels::PanelSetup setup{"UItilibuzu.ccbi", "TilibuzhuNotify", 8};
    panels::openPanel<TilibuzhuNotify>(
        this, pTilibuzhuNotify, setup, [](TilibuzhuNotify* p) { p->initView(); },
        [this] { TilibuzhuNotifyBack(); });
}

void PropsMenu::TilibuzhuNotifyBack() { panels::backPanel(pTilibuzhuNotify); }

void PropsMenu::removeActionTilibuzhuNotifyUI() {
    panels::fadeBackdrop(pTilibuzhuNotify, 0, 0.1f);
    removeTilibuzhuNotify();
}

void PropsMenu::removeTilibuzhuNotify() { panels::removePanel(pTilibuzhuNotify); }

void PropsMenu::initTileUpYes(int price) {
    panels::PanelSetup setup{"UIshengjichenggong.ccbi", "TileYesUpNotify", 10, 10};
    panels::openPanel<TileYesUpNotify>(
        this, pTileUpYes, setup, [price](TileYesUpNotify* p) { p->initView(price); },
        [this] { TileUpYesBack(); });
}

void PropsMenu::TileUpYesBack() {
    panels::backPanel(pTileUpYes);
    const UserContent* uc = UserContent::usercontent();
    if (uc->Teaching == 3 && uc->teachStep == 1 && laterPanels.tutorialOverlay)
        laterPanels.tutorialOverlay(*this);
}

void PropsMenu::removeActionTileUpYesUI() {
    panels::closePanel(pTileUpYes, panels::CloseStyle::Hub, [this] { removeTileUpYes(); });
}

void PropsMenu::removeTileUpYes() { panels::removePanel(pTileUpYes); }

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

void PropsMenu::setTiliNumber() {
    if (pStartMenuUI) pStartMenuUI->setTiliImage();
    if (pPropsMainMenuUI) pPropsMainMenuUI->setTiliImage();
}

void PropsMenu::ActionTili(const Vec2& target) {
    if (pPropsMainMenuUI) pPropsMainMenuUI->setTiliAction(target);
}

// ---- Scene changes ----

void PropsMenu::removePropsMainMenuUI() {
    if (leaving_) return;
    removePropsMenuUI();
    removeStartMenuUI();
    leaveFor(GameLayer::hubBattleScene());
}

void PropsMenu::TeachGoToGame() {
    if (leaving_) return;
    removeStartMenuUI();
    removeSetView();
    leaveFor(GameLayer::scene());
}

void PropsMenu::TeachGoToTaskGame() {
    if (leaving_) return;
    removeStartMenuUI();
    removeSetView();
    leaveFor(TaskGameView::scene());
}

// ---- Entry sequence ----

void PropsMenu::goingGonggao() {
    UserContent* uc = UserContent::usercontent();
    if (pStartMenuUI) {
        pStartMenuUI->setTouchReady();
        Node* tile = pStartMenuUI->pBullet.get();
        if (tile && tile->getParent() && !tile->getParent()->getChildByTag(kTileSparkTag)) {
            if (ParticleSystem* spark = ParticleSystem::create("zidangration.plist")) {
                spark->setScale(0.5f);
                spark->setPosition(tile->getPosition());
                tile->getParent()->addChild(spark, 5, kTileSparkTag);
            }
        }
    }
    if (uc->noticePending && LinkNewwork::link()->switchOn) {
        uc->noticePending = false;
        if (laterPanels.notices && laterPanels.notices(*this)) return;
    }
    meirirenwu();
}

void PropsMenu::meirirenwu() {
    UserContent* uc = UserContent::usercontent();
    LinkNewwork* net = LinkNewwork::link();
    if (uc->Teaching == 2) {
        if (laterPanels.newbiePack && laterPanels.newbiePack(*this)) return;
    } else if (uc->Teaching >= 3 && uc->Teaching <= 5) {
        if (laterPanels.tutorialStage && laterPanels.tutorialStage(*this)) return;
    } else if (uc->Teaching > 5 && uc->Teaching != 7) {
        uc->Teaching = 7;
        uc->store(&UserContent::Teaching);
        const Settings* s = services().settings;
        const bool offerRegistration = net->switchOn && net->initReply["user"]["passwd"].isNull() &&
                                       s && s->getInt(settingkeys::userInfo, 0) == 1;
        // The profile panel starts the sequence again when it closes.
        if (offerRegistration && laterPanels.registration && laterPanels.registration(*this))
            return;
    }
    if (!uc->taskPanelShown && uc->serverTime > 0 && uc->serverTimeValid && laterPanels.signIn &&
        laterPanels.signIn(*this))
        return;
    renwu();
}

void PropsMenu::renwu() {
    UserContent* uc = UserContent::usercontent();
    if (uc->TaskID == -1) return;
    const bool done = uc->TaskNumber >= uc->TaskIDMaxNumber;
    if (!uc->taskPanelShown) {
        uc->taskPanelShown = true;
        if (!done) {
            if (laterPanels.dailyTask) laterPanels.dailyTask(*this, 0);
        } else if (laterPanels.taskComplete) {
            laterPanels.taskComplete(*this);
        }
        return;
    }
    if (done && laterPanels.taskComplete) laterPanels.taskComplete(*this);
}

void PropsMenu::jiaoxue() {
    if (UserContent::usercontent()->Teaching == 5 && laterPanels.tutorialOverlay)
        laterPanels.tutorialOverlay(*this);
}
