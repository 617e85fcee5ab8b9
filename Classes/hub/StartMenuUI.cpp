#include "hub/StartMenuUI.h"

#include <algorithm>
#include <cstdio>

#include "data/StaminaClock.h"
#include "data/StaminaTick.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "hub/HubRules.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"

using namespace engine;

StartMenuUI* StartMenuUI::StartMenuUIInstance = nullptr;

namespace {

constexpr const char* kBlinkKey = "freeBlink";
constexpr int kSwingTag = 71;
constexpr int kBobTag = 72;
constexpr int kFreeDraws = 10;

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Opens a panel of another part when that part is in the game.
void openLater(const std::function<void(PropsMenu&)>& open, const char* what) {
    if (PropsMenu* hub = PropsMenu::propsInstance; hub && open)
        open(*hub);
    else
        log("hub: %s is not in this build", what);
}

}  // namespace

StartMenuUI::StartMenuUI() {
    StartMenuUIInstance = this;
    UserContent::usercontent()->hubShown = true;
}

StartMenuUI::~StartMenuUI() {
    if (StartMenuUIInstance == this) StartMenuUIInstance = nullptr;
    UserContent::usercontent()->hubShown = false;
}

bool StartMenuUI::bindMembers(const std::string& name, Node* node) {
    for (size_t i = 0; i < pPetHead.size(); ++i)
        if (bindLayoutMember(name, numbered("pPetHead%d", static_cast<int>(i)).c_str(), node,
                             pPetHead[i]))
            return true;
    return bindLayoutMember(name, "pLeader", node, pLeader) ||
           bindLayoutMember(name, "pTiliNumber", node, pTiliNumber) ||
           bindLayoutMember(name, "pTiliTime", node, pTiliTime) ||
           bindLayoutMember(name, "pAddTili", node, pAddTili) ||
           bindLayoutMember(name, "pBullet", node, pBullet) ||
           bindLayoutMember(name, "pBulletNext", node, pBulletNext) ||
           bindLayoutMember(name, "pBulletLv", node, pBulletLv) ||
           bindLayoutMember(name, "pTileAttack", node, pTileAttack) ||
           bindLayoutMember(name, "pUpPrice", node, pUpPrice) ||
           bindLayoutMember(name, "pUpButton", node, pUpButton) ||
           bindLayoutMember(name, "pChoujiang", node, pChoujiang) ||
           bindLayoutMember(name, "pFreeBadge", node, pFreeBadge) ||
           bindLayoutMember(name, "pFreeText", node, pFreeText) ||
           bindLayoutMember(name, "pPetShop", node, pPetShop) ||
           bindLayoutMember(name, "pStart", node, pStart) ||
           bindLayoutMember(name, "pTujian", node, pTujian) ||
           bindLayoutMember(name, "pSet", node, pSet) ||
           bindLayoutMember(name, "pAddFriend", node, pAddFriend) ||
           bindLayoutMember(name, "pFriendList", node, pFriendList);
}

void StartMenuUI::initView() {
    UserContent* uc = UserContent::usercontent();
    UserContent::isStart = true;
    // The time since the last stamp is credited before anything is drawn.
    uc->setTime();

    stamina.attach(pTiliNumber.get(), pTiliTime.get());
    bulletLabel = hubui::digitsInPlaceOf(pBulletLv.get(), "Numberxiaozi.png", 8, 9, "1");
    attackLabel = hubui::digitsInPlaceOf(pTileAttack.get(), "Numberxiaozi.png", 8, 9, "1");
    priceLabel = hubui::digitsInPlaceOf(pUpPrice.get(), "Numberxiaozi.png", 8, 9, "0");
    if (pFreeText) freeColor_ = pFreeText->getColor();
    if (pBulletNext) {
        pBulletNext->setScale(1.2f);
        pBulletNext->runAction(RepeatForever::create(RotateBy::create(5.0f, 360)));
    }

    setPetImage();
    setBullet();
    setChoujiangFree();
    initBBSMenu();
    setTiliImage();
}

void StartMenuUI::reloadUI() {
    setTiliImage();
    setPetImage();
    setChoujiangFree();
    setBullet();
}

void StartMenuUI::showFrame(Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        sprite->setDisplayFrame(f);
    else
        log("start panel: no picture %s", frame.c_str());
}

void StartMenuUI::setBullet() {
    UserContent* uc = UserContent::usercontent();
    const int level = uc->Bullet;
    showFrame(pBullet.get(), numbered("shuiguo%d.png", HubRules::bulletPicture(level)));
    showFrame(pBulletNext.get(), numbered("shuiguo%d.png", HubRules::bulletPicture(level + 1)));
    price_ = HubRules::tileUpgradePrice(level);
    hubui::setNumber(bulletLabel, level);
    hubui::setNumber(attackLabel, uc->getTileAttack());
    hubui::setNumber(priceLabel, price_);
}

void StartMenuUI::swingHead(Sprite* head) {
    if (head->getActionByTag(kSwingTag)) return;
    Action* swing = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 15), DelayTime::create(0.5f),
                         RotateTo::create(0.5f, 345), DelayTime::create(0.5f)));
    swing->setTag(kSwingTag);
    head->runAction(swing);
}

void StartMenuUI::setPetImage() {
    UserContent* uc = UserContent::usercontent();
    const std::array<int, 3> ids = {uc->Prt0ID, uc->Prt1ID, uc->Prt2ID};
    for (size_t i = 0; i < pPetHead.size(); ++i) {
        Sprite* head = pPetHead[i].get();
        if (!head) continue;
        if (ids[i] > 0) {
            showFrame(head, numbered("PetHeadImage%d.png", ids[i]));
            swingHead(head);
        } else {
            // An empty or closed slot.
            showFrame(head, "TOU00.png");
            head->stopActionByTag(kSwingTag);
            head->setRotation(0);
        }
    }
    if (pLeader) {
        // The first pet of the team stands in the middle of the hub.
        int leader = 0;
        for (int id : ids)
            if (leader <= 0) leader = id;
        pLeader->setVisible(leader > 0 && !(pFriendList && pFriendList->isVisible()));
        if (leader > 0) {
            showFrame(pLeader.get(), numbered("PetIDNumber%d.png", leader));
            // Pets differ in size; the stage holds about 100 points.
            const Size s = pLeader->getContentSize();
            if (s.width > 0 && s.height > 0)
                pLeader->setScale(100.0f / std::max(s.width, s.height));
        }
    }
}

void StartMenuUI::setTiliImage() {
    stamina.showAndFollow(this, [this] { getTimeNumber(); });
}

void StartMenuUI::getTimeNumber(float) {
    const StaminaTick::Step r = stamina.countSecond(this);
    if (r.earned) {
        // A new point: every stamina display of the hub shows it.
        if (PropsMenu::propsInstance)
            PropsMenu::propsInstance->setTiliNumber();
        else
            setTiliImage();
    } else if (!r.running) {
        stamina.show(*UserContent::usercontent());
    }
}

void StartMenuUI::setChoujiangFree() {
    UserContent* uc = UserContent::usercontent();
    char text[96];
    if (uc->round < kFreeDraws) {
        std::snprintf(text, sizeof text, "(剩余%d/10次可免费抽奖)", uc->round);
        if (pFreeText) {
            pFreeText->setString(text);
            pFreeText->setColor(freeColor_);
        }
        if (pFreeBadge) {
            pFreeBadge->stopActionByTag(kBobTag);
            pFreeBadge->setVisible(false);
        }
        unschedule(kBlinkKey);
        freeBlinking = false;
        return;
    }
    if (pFreeText) pFreeText->setString("赶快去免费抽奖吧！");
    if (pFreeBadge) {
        pFreeBadge->setVisible(true);
        if (!pFreeBadge->getActionByTag(kBobTag)) {
            Action* bob = RepeatForever::create(Sequence::create(
                Spawn::create(MoveBy::create(0.5f, Vec2(0, 10)), RotateTo::create(0.5f, 10)),
                Spawn::create(MoveBy::create(0.5f, Vec2(0, -10)), RotateTo::create(0.5f, 330))));
            bob->setTag(kBobTag);
            pFreeBadge->runAction(bob);
        }
    }
    if (!freeBlinking) {
        freeBlinking = true;
        blinkRed_ = true;
        if (pFreeText) pFreeText->setColor({255, 0, 0});
        schedule(
            [this](float) {
                blinkRed_ = !blinkRed_;
                if (pFreeText)
                    pFreeText->setColor(blinkRed_ ? Color3B(255, 0, 0) : Color3B(255, 255, 0));
            },
            kBlinkKey, 0.1f);
    }
}

void StartMenuUI::initBBSMenu() {
    const bool online = LinkNewwork::link()->switchOn;
    if (pAddFriend) pAddFriend->setVisible(online);
    if (pFriendList) pFriendList->setVisible(online);
    if (pLeader && online) pLeader->setVisible(false);
    if (online) openLater(PropsMenu::laterPanels.friendList, "the friends ranking");
}

void StartMenuUI::onStartPressed() {
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return;
    const UserContent* uc = UserContent::usercontent();
    if (LinkNewwork::link()->switchOn && uc->Teaching > 5 && PropsMenu::laterPanels.fusion) {
        PropsMenu::laterPanels.fusion(*hub);
        return;
    }
    hub->initPropsMenuUI();
}

void StartMenuUI::onUpgradePressed() {
    PropsMenu* hub = PropsMenu::propsInstance;
    if (!hub) return;
    if (UserContent::usercontent()->GameGold < price_) {
        // The notice's button leads on to the carrot shop.
        hub->initTileUpNo(0);
        return;
    }
    hub->initTileUpYes(price_);
}

bool StartMenuUI::onTouchBegan(Touch* touch) {
    if (!touchReady) return true;
    const Vec2 p = touch->getLocation();
    const HubPanels& later = PropsMenu::laterPanels;
    if (LinkNewwork::link()->switchOn && hubui::touches(pFriendList.get(), p)) return false;
    if (hubui::touches(pStart.get(), p)) {
        hubui::squash(pStart.get(), hubui::kPress);
        onStartPressed();
    } else if (hubui::touches(pUpButton.get(), p)) {
        hubui::squash(pUpButton.get(), hubui::kPress);
        onUpgradePressed();
    } else if (hubui::touches(pPetShop.get(), p)) {
        hubui::squash(pPetShop.get(), hubui::kPress);
        openLater(later.petShop, "the pet shop");
    } else if (hubui::touches(pTujian.get(), p)) {
        hubui::squash(pTujian.get(), hubui::kPress);
        if (LinkNewwork::link()->adSwitch)
            openLater(later.freeDiamonds, "the free-diamonds panel");
        else
            openLater(later.handbook, "the handbook");
    } else if (hubui::touches(pSet.get(), p)) {
        hubui::squash(pSet.get(), hubui::kPress);
        if (PropsMenu* hub = PropsMenu::propsInstance) hub->initSetView();
    } else if (hubui::touches(pChoujiang.get(), p)) {
        hubui::squash(pChoujiang.get(), hubui::kPress);
        openLater(later.luckyWheel, "the lucky wheel");
    } else if (hubui::touches(pAddTili.get(), p)) {
        hubui::squash(pAddTili.get(), hubui::kStaminaPlus,
                      [] { openLater(PropsMenu::laterPanels.staminaShop, "the stamina shop"); });
    } else if (hubui::touches(pAddFriend.get(), p)) {
        hubui::squash(pAddFriend.get(), hubui::kPress);
        openLater(later.addFriend, "adding a friend");
    }
    return true;
}
