#include "hub/ShopZuanshiUI.h"

#include <string>

#include "app/GameState.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "hub/HSpriteCPP.h"
#include "hub/ShopRules.h"
#include "hub/ShopZSLoadLayer.h"
#include "online/LinkNewwork.h"

using namespace engine;

ShopZuanshiUI* ShopZuanshiUI::ShopZuanshiUIIntance = nullptr;

ShopZuanshiUI::ShopZuanshiUI() { ShopZuanshiUIIntance = this; }

ShopZuanshiUI::~ShopZuanshiUI() {
    if (ShopZuanshiUIIntance == this) ShopZuanshiUIIntance = nullptr;
}

bool ShopZuanshiUI::bindMembers(const std::string& name, Node* node) {
    for (int k = 0; k < kProducts; ++k)
        if (panels::bindLayoutButton(name, ("plbButton" + std::to_string(k)).c_str(), node,
                                     plbButton[static_cast<size_t>(k)]))
            return true;
    return false;
}

void ShopZuanshiUI::showMianfei(bool on) {
    for (Node* n : {mianfei_bg.get(), mianfei_mfzs.get(), mianfei_zs.get()})
        if (n) n->setVisible(on);
}

namespace {

void hide(std::initializer_list<Node*> nodes) {
    for (Node* n : nodes)
        if (n) n->setVisible(false);
}

}  // namespace

void ShopZuanshiUI::initView(int from) {
    origin = from;
    LinkNewwork* net = LinkNewwork::link();
    UserContent* uc = UserContent::usercontent();
    // Offline (no switches from the server) none of the free offers can be kept.
    if (!net->switchOn || (!net->rateSwitch && !net->addFriendSwitch && !uc->noPassword) ||
        origin == kBattle) {
        hide({beijingFree.get(), pGetFreeWords.get(), pPinglun.get(), star1.get(),
              pYaoqingFriend.get(), star2.get(), pGetFree.get(), star3.get(), zhuce.get()});
        showMianfei(false);
    }
    if (net->switchOn && origin == kHub) {
        showMianfei(true);
        if (pGetFree) pGetFree->setVisible(true);
    }
    Settings* s = services().settings;
    const bool commended = s && s->getBool(settingkeys::isGuideCommend, false);
    if (!net->rateSwitch || net->ratedMark != 0 || commended) hide({pPinglun.get(), star1.get()});
    if (!net->addFriendSwitch) hide({pYaoqingFriend.get(), star2.get()});
    if (!net->adSwitch) {
        hide({pGetFree.get()});
        showMianfei(false);
    }
    if (!uc->noPassword) hide({zhuce.get(), star3.get()});
    // An offer whose panel this scene cannot open is not shown: nothing on screen is dead.
    if (!onFreeDiamonds) {
        hide({pGetFree.get(), pGetFreeWords.get(), beijingFree.get()});
        showMianfei(false);
    }
    if (!onAddFriend) hide({pYaoqingFriend.get(), star2.get()});
    if (!onRegister) hide({zhuce.get(), star3.get()});
}

void ShopZuanshiUI::buy(int k) {
    if (polling_ || k < 0 || k >= kProducts) return;
    UserContent* uc = UserContent::usercontent();
    selectedProduct = k;
    // An answer left over from an earlier purchase must not count for this one.
    uc->purchaseSucceeded = false;
    uc->purchasePending = true;
    polling_ = true;
    waited_ = 0;
    GameState::current.purchases.started += 1;
    // The host's answers carry no purchase: from now on an answer is this purchase's, and
    // nothing else may be paid for by it or by a second copy of it.
    GameState::current.purchases.overdueProduct = -1;
    drawLoading();
    if (HSpriteCPP* call = HSpriteCPP::hspritewithFile("Icon.png", HSpriteCPP::kPurchase, k))
        addChild(call);
    scheduleUpdate();
}

void ShopZuanshiUI::setZuanshiDate(float dt) {
    if (!polling_) return;
    UserContent* uc = UserContent::usercontent();
    PurchaseRecord& record = GameState::current.purchases;
    if (uc->purchasePending) {
        waited_ += dt;
        if (waited_ >= kAnswerTimeout) {
            log("shop: no answer for product %d after %.0f s", selectedProduct, waited_);
            record.timedOut += 1;
            stopWaiting();
        }
        return;
    }
    polling_ = false;
    unscheduleUpdate();
    if (uc->purchaseSucceeded) {
        record.succeeded += 1;
        getFirstRechargeReward();
        const int n = ShopRules::grantDiamondProduct(selectedProduct);
        log("shop: product %d bought, %d diamonds", selectedProduct, n);
        if (onDiamondsAdded) onDiamondsAdded();
    } else {
        record.failed += 1;
        log("shop: purchase of product %d failed", selectedProduct);
    }
    setLoading();
    uc->purchaseSucceeded = false;
}

void ShopZuanshiUI::getFirstRechargeReward() {
    if (ShopRules::giveFirstRechargeReward() && origin == kHub && onFirstRecharge)
        onFirstRecharge();
}

void ShopZuanshiUI::drawLoading() {
    if (wait_) return;
    Node* host = waitHost ? waitHost : getParent();
    if (!host) return;
    wait_ = ShopZSLoadLayer::create();
    if (!wait_) return;
    wait_->setTag(ShopZSLoadLayer::kTag);
    host->addChild(wait_.get(), ShopZSLoadLayer::kZOrder);
}

void ShopZuanshiUI::setLoading() {
    if (!wait_) return;
    if (wait_->getParent()) wait_->removeFromParent();
    wait_ = nullptr;
}

void ShopZuanshiUI::stopWaiting() {
    if (!polling_) return;
    polling_ = false;
    unscheduleUpdate();
    setLoading();
    // The host may still answer; that answer is the overdue purchase's, not a new one's.
    UserContent* uc = UserContent::usercontent();
    uc->purchasePending = false;
    uc->purchaseSucceeded = false;
    GameState::current.purchases.overdueProduct = selectedProduct;
}

void ShopZuanshiUI::onExit() {
    // The poll lives on the shop: once it has gone, the wait layer would never be taken away.
    if (polling_) {
        GameState::current.purchases.abandoned += 1;
        stopWaiting();
    }
    LayoutPanel::onExit();
}

bool ShopZuanshiUI::onTouchBegan(Touch* touch) {
    // The wait layer takes the touches; one that reached the shop anyway does nothing.
    if (polling_) return true;
    return ShopPanel::onTouchBegan(touch);
}

void ShopZuanshiUI::onTouchEnded(Touch* touch) {
    if (polling_) {
        releasedButton(touch);
        return;
    }
    ShopPanel::onTouchEnded(touch);
}

void ShopZuanshiUI::otherTouched(Node* b) {
    if (b == pGetFree.get()) {
        if (onFreeDiamonds) onFreeDiamonds();
    } else if (b == pYaoqingFriend.get()) {
        if (origin == kHub && onAddFriend) onAddFriend();
    } else if (b == zhuce.get()) {
        if (origin == kHub && onRegister) {
            std::function<void()> toRegister = onRegister;
            requestClose();
            toRegister();
        }
    }
}
