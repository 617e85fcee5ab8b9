#include "friends/UIAddFriend.h"

#include "friends/UIhaoyouTiao.h"
#include "online/LinkNewwork.h"
#include "ui/Widgets.h"

using namespace engine;

void UIAddFriend::initView() {
    const LinkNewwork* net = LinkNewwork::link();
    if (pMyUid && pMyUid->getParent()) {
        myNumber = LabelTTF::create(std::to_string(net->uid) + net->inviteCode, "Arial", 12);
        if (myNumber) {
            myNumber->setPosition(pMyUid->getPosition());
            myNumber->setAnchorPoint(pMyUid->getAnchorPoint());
            myNumber->setColor({90, 50, 20});
            pMyUid->getParent()->addChild(myNumber, pMyUid->getLocalZOrder() + 1);
        }
        pMyUid->setVisible(false);
    }
    if (pFUidInput && pFUidInput->getParent()) {
        const Size s = pFUidInput->getBoundingBox().size;
        numberField = EditBox::create(Size(s.width - 10, s.height), nullptr);
        if (numberField) {
            numberField->setFont("Arial", 10);
            numberField->setFontColor({90, 50, 20});
            numberField->setPlaceHolder(pFUid ? pFUid->getString() : "");
            numberField->setMaxLength(kMaxNumber);
            numberField->setInputMode(EditBox::InputMode::Decimal);
            numberField->setTouchPriority(-129);
            numberField->setPosition(pFUidInput->getPosition());
            // Listed among the panel's controls, so scripts and tools find it by name.
            numberField->setMemberName("numberField");
            numberField->setPressable(true);
            pFUidInput->getParent()->addChild(numberField, pFUidInput->getLocalZOrder() + 1);
        }
        // The field shows the hint itself.
        if (pFUid) pFUid->setVisible(false);
    }
}

void UIAddFriend::addFriend() {
    const std::string number = numberField ? numberField->getText() : "";
    if (number.empty()) return;
    sentNumber_ = number;
    LinkNewwork::link()->addFriend(number);
}

void UIAddFriend::endAddFriend(bool added) {
    // A number typed while the request was under way is the player's next one: keep it.
    if (added && numberField && numberField->getText() == sentNumber_) numberField->setText("");
    sentNumber_.clear();
}

namespace {
UIAddFriend* g_shown = nullptr;
}

UIAddFriend* UIAddFriend::shown() { return g_shown; }

void UIAddFriend::onEnter() {
    LayoutPanel::onEnter();
    g_shown = this;
}

void UIAddFriend::onExit() {
    if (g_shown == this) g_shown = nullptr;
    LayoutPanel::onExit();
}

void UIAddFriend::addWeixinFriend() { UIhaoyouTiao::addWeixinFriend(); }

bool UIAddFriend::onTouchBegan(Touch* touch) {
    pressFirst({pWeixin.get(), pGoback.get(), pAddFriend.get()}, touch);
    return true;
}

void UIAddFriend::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    if (b == pGoback.get())
        requestClose();
    else if (b == pWeixin.get())
        addWeixinFriend();
    else if (b == pAddFriend.get())
        addFriend();
}
