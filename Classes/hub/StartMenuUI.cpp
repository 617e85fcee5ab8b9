/*
 * Runs the hub's start panel: stamina, bullet level and upgrade price, the team's heads and
 * leader, the friends area and the buttons to other panels. The callbacks have to be set before
 * initView(), because it hides the buttons whose callback is empty. After that, reloadUI(),
 * setContent() and the stamina countdown redraw parts from the profile. A touch only calls a
 * callback; the panels behind the buttons are opened elsewhere. initBBSMenu() builds or removes
 * the friends area by the online switch, and a non-null friendList keeps the leader hidden.
 */
#include "hub/StartMenuUI.h"

#include <algorithm>
#include <cstdio>

#include "app/GameState.h"
#include "data/StaminaClock.h"
#include "data/StaminaTick.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "friends/BBSMenuUI.h"
#include "friends/FriendList.h"
#include "friends/UIhaoyouTiao.h"
#include "hub/HubRules.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"

using namespace engine;

// A reference, so this name and GameState::current.startMenu are one and the same pointer.
StartMenuUI*& StartMenuUI::StartMenuUIInstance = GameState::current.startMenu;

namespace {

constexpr const char* kBlinkKey = "freeBlink";
constexpr int kSwingTag = 71;
constexpr int kBobTag = 72;
constexpr int kFreeDraws = 10;

std::string numbered(const char* pattern, int n) {
    char name[64];
    // A name longer than 63 characters is cut, not written past the buffer.
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

StartMenuUI::StartMenuUI() {
    StartMenuUIInstance = this;
    UserContent::usercontent()->hubShown = true;
}

StartMenuUI::~StartMenuUI() {
    // A newer panel may have registered itself in the meantime; its pointer must stay.
    if (StartMenuUIInstance == this) StartMenuUIInstance = nullptr;
    UserContent::usercontent()->hubShown = false;
}

bool StartMenuUI::bindMembers(const std::string& name, Node* node) {
    for (size_t i = 0; i < pPetHead.size(); ++i)
        if (bindLayoutMember(name, numbered("pPetHead%d", static_cast<int>(i)).c_str(), node,
                             pPetHead[i]))
            return true;
    return false;
}

void StartMenuUI::initView() {
    UserContent* uc = UserContent::usercontent();
    UserContent::isStart = true;
    // The time since the last stamp is credited before anything is drawn.
    uc->setTime();

    // Has to come before setTiliImage(), which draws through these two labels.
    stamina.attach(pTiliNumber.get(), pTiliTime.get());
    bulletLabel = ui::digitsInPlaceOf(pBulletLv.get(), "Numberxiaozi.png", 8, 9, "1");
    attackLabel = ui::digitsInPlaceOf(pTileAttack.get(), "Numberxiaozi.png", 8, 9, "1");
    priceLabel = ui::digitsInPlaceOf(pUpPrice.get(), "Numberxiaozi.png", 8, 9, "0");
    // The layout's colour is kept before showButtons() can start the blinking, so that
    // setChoujiangFree() can restore it.
    if (pFreeText) freeColor_ = pFreeText->getColor();
    if (pBulletNext) {
        pBulletNext->setScale(1.2f);
        pBulletNext->runAction(RepeatForever::create(RotateBy::create(5.0f, 360)));
    }

    // Comes before initBBSMenu(): with no list yet this call shows the leader, and the list then
    // hides it again.
    setPetImage();
    setBullet();
    initBBSMenu();
    showButtons();
    setTiliImage();
}

void StartMenuUI::reloadUI() {
    setTiliImage();
    setPetImage();
    setChoujiangFree();
    setBullet();
}

void StartMenuUI::setContent() {
    // The list follows every init reply: online may have come or gone, friends come and go.
    initBBSMenu();
    // Both can be null here, since initBBSMenu() drops them when offline.
    if (friendList) friendList->refresh();
    if (bbsMenu) bbsMenu->setBadges();
    // Only a true result redraws the numbers, here and in the props menu.
    if (!LinkNewwork::link()->creditGrants()) return;
    reloadUI();
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->setPropsMenu();
}

// Ends the request the list was busy with. The row is looked up before selectedRow is cleared. If
// the list has gone in the meantime, or the request failed, only the busy state is reset.
void StartMenuUI::friendReplied(bool give, bool ok) {
    listBusy = false;
    UIhaoyouTiao* row = friendList ? friendList->rowAt(selectedRow) : nullptr;
    selectedRow = -1;
    if (!ok || !row) return;
    if (give)
        row->endGivePower();
    else
        row->endGetPower();
}

void StartMenuUI::showFrame(Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    // An unknown frame leaves the old picture in place and is logged.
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
    // Kept as well as shown: a touch on the upgrade button passes this same price to onUpgrade.
    price_ = HubRules::tileUpgradePrice(level);
    ui::setNumber(bulletLabel, level);
    ui::setNumber(attackLabel, uc->getTileAttack());
    ui::setNumber(priceLabel, price_);
}

void StartMenuUI::swingHead(Sprite* head) {
    // Every redraw comes through here, so a head that already swings must not get a second swing
    // on top.
    if (head->getActionByTag(kSwingTag)) return;
    // 345 degrees is the same angle as -15, so the head leans 15 degrees to either side, in a
    // cycle of two seconds.
    Action* swing = RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 15), DelayTime::create(0.5f),
                         RotateTo::create(0.5f, 345), DelayTime::create(0.5f)));
    swing->setTag(kSwingTag);
    head->runAction(swing);
}

void StartMenuUI::setPetImage() {
    UserContent* uc = UserContent::usercontent();
    // Indexed by head slot below, so pPetHead must not hold more than three heads.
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
            // Stopping the swing leaves the head at the angle it had just reached, so it is set
            // upright by hand.
            head->stopActionByTag(kSwingTag);
            head->setRotation(0);
        }
    }
    if (pLeader) {
        // The first pet of the team stands in the middle of the hub.
        int leader = 0;
        // The first positive id wins: {0, 7, 3} gives 7. With no pet in the team it stays 0 and
        // the leader is hidden.
        for (int id : ids)
            if (leader <= 0) leader = id;
        pLeader->setVisible(leader > 0 && !friendList);
        if (leader > 0) {
            showFrame(pLeader.get(), numbered("PetIDNumber%d.png", leader));
            // Pets differ in size; the stage holds about 100 points.
            const Size s = pLeader->getContentSize();
            // Measured after the picture was set. A 200 by 150 picture gets scale 0.5 and shows as
            // 100 by 75; an empty size is skipped, as it could mean dividing by zero.
            if (s.width > 0 && s.height > 0)
                pLeader->setScale(100.0f / std::max(s.width, s.height));
        }
    }
}

void StartMenuUI::setTiliImage() {
    stamina.showAndFollow(this, [this] { getTimeNumber(); });
}

// One step of the stamina countdown. An earned point goes to onStaminaEarned if that is set,
// otherwise just this panel redraws. A countdown that no longer runs gets its display refreshed
// once more, and a running one needs nothing further here.
void StartMenuUI::getTimeNumber(float) {
    const StaminaTick::Step r = stamina.countSecond(this);
    if (r.earned) {
        // A new point: every stamina display of the hub shows it.
        if (onStaminaEarned)
            onStaminaEarned();
        else
            setTiliImage();
    } else if (!r.running) {
        stamina.show(*UserContent::usercontent());
    }
}

// Switches the wheel's hint at round 10. Round 4 reads "4/10" in the layout's colour, with the
// badge hidden and the blinking off; from 10 on the text calls to the free draw and blinks.
// Repeated calls are fine, because the action tag and freeBlinking prevent a second start.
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
        pFreeBadge->setVisible(bool(onLuckyWheel));
        if (!pFreeBadge->getActionByTag(kBobTag)) {
            // Up 10 and down 10 cancel out, so the badge does not drift over many cycles. 330
            // degrees is the same angle as -30.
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
                // The text starts red, so the first tick, after 0.1 s, turns it yellow.
                blinkRed_ = !blinkRed_;
                if (pFreeText)
                    pFreeText->setColor(blinkRed_ ? Color3B(255, 0, 0) : Color3B(255, 255, 0));
            },
            kBlinkKey, 0.1f);
    }
}

// Brings the friends area in line with the online switch. It can run again at any reply: parts
// that exist are kept, and missing ones are built.
void StartMenuUI::initBBSMenu() {
    const bool online = LinkNewwork::link()->switchOn;
    if (pAddFriend) pAddFriend->setVisible(online && bool(onAddFriend));
    if (!online) {
        // Offline nothing of the friends shows; the layout's list place stays empty.
        if (pFriendList) pFriendList->setVisible(false);
        if (friendList) friendList->removeFromParent(true);
        if (bbsMenu) bbsMenu->removeFromParent(true);
        // The null pointer tells the redraws, a late friendReplied() and the touch handling that
        // there is no list.
        friendList = nullptr;
        bbsMenu = nullptr;
        listBusy = false;
        return;
    }
    // The layout's node only marks the place: the list is added beside it, at the same z-order,
    // and built from it.
    if (!friendList && pFriendList && pFriendList->getParent()) {
        friendList = FriendList::create();
        pFriendList->getParent()->addChild(friendList, pFriendList->getLocalZOrder());
        friendList->build(pFriendList.get());
    }
    if (!bbsMenu) {
        bbsMenu = BBSMenuUI::createMenu();
        if (bbsMenu) addChild(bbsMenu, 4);
    }
    // The leader steps aside for the list.
    if (pLeader) pLeader->setVisible(false);
}

void StartMenuUI::showButtons() {
    // A button whose panel the game does not have is not shown: nothing on screen is dead.
    const std::pair<Node*, bool> buttons[] = {
        {pStart.get(), bool(onStart)},         {pUpButton.get(), bool(onUpgrade)},
        {pSet.get(), bool(onSettings)},        {pPetShop.get(), bool(onPetShop)},
        {pTujian.get(), bool(onHandbook)},     {pChoujiang.get(), bool(onLuckyWheel)},
        {pAddTili.get(), bool(onStaminaShop)},
    };
    for (auto [button, acts] : buttons)
        if (button) button->setVisible(acts);
    if (pAddFriend) pAddFriend->setVisible(bool(onAddFriend) && LinkNewwork::link()->switchOn);
    // The free-draw badge and hint belong to the lucky wheel's button.
    if (pFreeText) pFreeText->setVisible(bool(onLuckyWheel));
    // Also sets the badge, which shows only when a free draw is due and the wheel has a callback.
    setChoujiangFree();
}

bool StartMenuUI::onTouchBegan(Touch* touch) {
    // Until the panel is ready, a touch is taken but does nothing.
    if (!touchReady) return true;
    const Vec2 p = touch->getLocation();
    // The list scrolls under the finger; its rows take their own presses.
    if (friendList && friendList->table() && friendList->table()->isVisible()) {
        // In the table's own space the visible part starts at (0, 0), wherever the table stands on
        // the screen.
        const Vec2 local = friendList->table()->convertToNodeSpace(p);
        const Size view = friendList->table()->getViewSize();
        if (Rect(0, 0, view.width, view.height).containsPoint(local)) return false;
    }
    // Tests and acts in one step. A button without a callback counts as a miss, so the search goes
    // on; the first hit runs its action at the press, not at the release, and ends the search.
    auto pressed = [&p](Node* button, const std::function<void()>& action) {
        if (!action || !ui::touches(button, p)) return false;
        ui::squash(button, ui::kPress);
        action();
        return true;
    };
    if (pressed(pStart.get(), onStart)) return true;
    // onUpgrade is tested here because the lambda around it is never empty and would pass the test
    // inside pressed().
    if (onUpgrade && pressed(pUpButton.get(), [this] { onUpgrade(price_); })) return true;
    // The team's heads lead to the pet shop, where the team is made.
    for (const auto& head : pPetHead)
        if (pressed(head.get(), onPetShop)) return true;
    if (pressed(pPetShop.get(), onPetShop) || pressed(pTujian.get(), onHandbook) ||
        pressed(pSet.get(), onSettings) || pressed(pChoujiang.get(), onLuckyWheel) ||
        pressed(pAddFriend.get(), onAddFriend))
        return true;
    // Unlike the others, this callback is handed to squash() instead of being called here.
    if (onStaminaShop && ui::touches(pAddTili.get(), p))
        ui::squash(pAddTili.get(), ui::kStaminaPlus, onStaminaShop);
    return true;
}
