#include "friends/UIhaoyouTiao.h"

#include <algorithm>
#include <cstdio>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "hub/StartMenuUI.h"
#include "hub/TilibuzhuNotify.h"
#include "online/LinkNewwork.h"
#include "ui/Widgets.h"

using namespace engine;
namespace rules = FriendRules;

namespace {

constexpr const char* kCountKey = "rowCountdown";
constexpr int kWaitShowTag = 0x51;

std::vector<int> friendUids(const LinkNewwork* net) {
    std::vector<int> uids;
    uids.reserve(static_cast<size_t>(std::max(0, net->friendCount)));
    for (int i = 0; i < net->friendCount; ++i) uids.push_back(net->getFriendUid(i));
    return uids;
}

std::vector<bool> friendsPlaying(const LinkNewwork* net) {
    std::vector<bool> plays;
    plays.reserve(static_cast<size_t>(std::max(0, net->friendCount)));
    for (int i = 0; i < net->friendCount; ++i) plays.push_back(net->isGame(i));
    return plays;
}

void setShown(Node* n, bool shown) {
    if (n) n->setVisible(shown);
}

}  // namespace

bool UIhaoyouTiao::init() {
    setSwallowsTouches(false);
    return LayoutPanel::init();
}

void UIhaoyouTiao::initView(int row) {
    LinkNewwork* net = LinkNewwork::link();
    UserContent* uc = UserContent::usercontent();
    tableRow = row;
    unschedule(kCountKey);
    for (Node* n :
         {static_cast<Node*>(pFName.get()), static_cast<Node*>(pNumber.get()),
          static_cast<Node*>(pHeadImage.get()), pFFenshu.get(), pBack.get(), pSelfBack.get(),
          pTili.get(), pTiliWait.get(), static_cast<Node*>(pWaitTime.get()), pGet.get(),
          pGive.get(), pWaitMark.get(), pTimeBack.get(), pMail.get(), pYaoqing.get(), weixin.get(),
          yaoqinghaoyou.get(), addfriend.get()})
        setShown(n, false);
    const rules::Row r =
        rules::rowFor(row, net->switchOn, net->friendCount, friendUids(net), net->uid,
                      friendsPlaying(net), uc->friendState, uc->friendCooldown);
    friendIndex = r.friendIndex;
    rowState = r.state;
    rowCooldown = r.cooldown;
    if (rowState == rules::kActionRow) {
        setShown(weixin.get(), true);
        setShown(yaoqinghaoyou.get(), true);
        setShown(addfriend.get(), true);
        return;
    }
    if (scoreLabel) scoreLabel->setVisible(false);
    if (friendIndex < 0 || friendIndex >= net->friendCount) return;

    setShown(pBack.get(), true);
    if (pWaitTime) pWaitTime->setString("Waitting");
    // The top three wear crowns, the others their place in the ranking.
    static const char* const kCrowns[] = {"huangguanjin.png", "huangguanyin.png",
                                          "huangguantong.png"};
    if (rankMark) {
        rankMark->removeFromParent(true);
        rankMark = nullptr;
    }
    if (friendIndex < 3 && pNumber) {
        rankMark = Sprite::createWithSpriteFrameName(kCrowns[friendIndex]);
        if (rankMark) {
            rankMark->setScale(0.5f);
            rankMark->setPosition(pNumber->getPosition());
            pNumber->getParent()->addChild(rankMark, pNumber->getLocalZOrder());
        }
    } else if (pNumber) {
        pNumber->setVisible(true);
        pNumber->setString(std::to_string(friendIndex + 1));
        pNumber->setColor({128, 82, 53});
    }
    if (pFName) {
        pFName->setVisible(true);
        pFName->setColor({195, 54, 25});
    }
    if (!scoreLabel)
        scoreLabel = ui::digitsInPlaceOf(pFFenshu.get(), "Numberzuigaojilu.png", 13, 16, "0");
    ui::setNumber(scoreLabel, net->getFriendHscroe(friendIndex));
    if (scoreLabel) scoreLabel->setVisible(true);
    if (pHeadImage) {
        char head[32];
        std::snprintf(head, sizeof head, "FHandImage%d.png", net->getFriendHeadID(friendIndex));
        pHeadImage->setDisplayFrameWithName(head);
        pHeadImage->setVisible(true);
    }
    const std::string name = net->getFriendName(friendIndex);
    if (net->getFriendUid(friendIndex) == net->uid) {
        if (pFName) pFName->setString("我（" + name + "）");
        setShown(pSelfBack.get(), true);
        return;
    }
    if (pFName) pFName->setString(name);
    if (rowState == rules::kNotPlaying) {
        setShown(pYaoqing.get(), true);
        return;
    }
    showGiftControls();
    if (rowState == rules::kWaiting) startCountdown();
}

void UIhaoyouTiao::showGiftControls() {
    setShown(pMail.get(), true);
    setShown(pTiliWait.get(), rowState == rules::kWaiting);
    setShown(pWaitMark.get(), rowState == rules::kWaiting);
    setShown(pGive.get(), rowState == rules::kCanGive);
    setShown(pGet.get(), rowState == rules::kCanAsk);
    setShown(pTili.get(), rowState == rules::kCanGive || rowState == rules::kCanAsk);
}

void UIhaoyouTiao::startCountdown() {
    countSecond(0);
    if (rowState == rules::kWaiting) schedule([this](float dt) { countSecond(dt); }, kCountKey, 1);
}

void UIhaoyouTiao::countSecond(float) {
    if (rowCooldown >= 1) {
        if (pWaitTime) pWaitTime->setString(rules::countdownText(rowCooldown));
        rowCooldown -= 1;
        return;
    }
    unschedule(kCountKey);
    rowState = rules::kCanGive;
    UserContent* uc = UserContent::usercontent();
    if (friendIndex >= 0 && friendIndex < static_cast<int>(uc->friendState.size()))
        uc->friendState[friendIndex] = rules::kCanGive;
    showGiftControls();
}

bool UIhaoyouTiao::waitShowing() const {
    return pTimeBack && pTimeBack->getActionByTag(kWaitShowTag);
}

bool UIhaoyouTiao::beginRequest() {
    StartMenuUI* start = StartMenuUI::StartMenuUIInstance;
    if (!start || start->listBusy) return false;
    start->listBusy = true;
    start->selectedRow = friendIndex + (LinkNewwork::link()->switchOn ? 1 : 0);
    return true;
}

void UIhaoyouTiao::giveTili() {
    LinkNewwork* net = LinkNewwork::link();
    if (StartMenuUI* start = StartMenuUI::StartMenuUIInstance; start && start->listBusy) return;
    // The client refuses the eleventh gift itself (notice 601); the list stays free.
    if (UserContent::usercontent()->giftsSentToday >= rules::kGiftsPerDay) {
        net->giveTili(friendIndex);
        return;
    }
    if (!beginRequest()) return;
    net->giveTili(friendIndex);
}

void UIhaoyouTiao::getTili() {
    if (!beginRequest()) return;
    LinkNewwork::link()->getTili(friendIndex);
}

void UIhaoyouTiao::yaoqingFriend() { LinkNewwork::link()->yaoqingFriend(friendIndex); }

void UIhaoyouTiao::addWeixinFriend() {
    const LinkNewwork* net = LinkNewwork::link();
    UserContent* uc = UserContent::usercontent();
    // The host takes the screen for the message; coming back must not count as a new visit.
    uc->isSharing = true;
    uc->diaoyongJavaFuncWX("FriendMsg", TilibuzhuNotify::askText(net->uid, net->inviteCode));
}

void UIhaoyouTiao::endGivePower() {
    rowState = rules::kCanAsk;
    UserContent* uc = UserContent::usercontent();
    if (friendIndex >= 0 && friendIndex < static_cast<int>(uc->friendState.size()))
        uc->friendState[friendIndex] = rules::kCanAsk;
    showGiftControls();
}

void UIhaoyouTiao::endGetPower() {
    rowState = rules::kWaiting;
    rowCooldown = rules::kAskWait;
    UserContent* uc = UserContent::usercontent();
    if (friendIndex >= 0 && friendIndex < static_cast<int>(uc->friendState.size())) {
        uc->friendState[friendIndex] = rules::kWaiting;
        uc->friendCooldown[friendIndex] = rules::kAskWait;
    }
    showGiftControls();
    startCountdown();
}

bool UIhaoyouTiao::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    if (!isVisible() || (insideList && !insideList(touch->getLocation()))) return false;
    if (waitShowing()) return false;
    Node* button = nullptr;
    if (rowState == rules::kActionRow)
        button = addfriend.get();
    else if (rowState == rules::kNotPlaying)
        button = pYaoqing.get();
    else if (rowState >= rules::kWaiting)
        button = pMail.get();
    if (!button || !hit(button, touch)) return false;
    pressed_ = button;
    ui::squash(button, ui::kPress);
    return true;
}

void UIhaoyouTiao::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !hit(b, touch) || (listScrolled && listScrolled())) return;
    switch (rowState) {
        case rules::kWaiting:
            if (pTimeBack && pWaitTime) {
                for (Node* n : {pTimeBack.get(), static_cast<Node*>(pWaitTime.get())}) {
                    n->setVisible(true);
                    n->setOpacity(0);
                    Action* a = Sequence::create(FadeIn::create(0.5f), DelayTime::create(2.0f),
                                                 FadeOut::create(0.5f), Hide::create());
                    a->setTag(kWaitShowTag);
                    n->runAction(a);
                }
            }
            break;
        case rules::kCanGive:
            giveTili();
            break;
        case rules::kCanAsk:
            getTili();
            break;
        case rules::kNotPlaying:
            yaoqingFriend();
            break;
        case rules::kActionRow:
            addWeixinFriend();
            break;
        default:
            break;
    }
}
