// One row of the hub's friend list ("UIHaoyouTiao.ccbi"): the action row on top (the WeChat
// invitation), then one friend per row with rank, head, name, best score and the stamina
// gift controls with the wait's countdown.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "friends/FriendRules.h"

class UIhaoyouTiao : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIhaoyouTiao)
    /// Rows sit in a scrolling list: they see a touch but leave it to the list, so dragging
    /// on a row still scrolls.
    bool init() override;
    int touchPriority() const override { return -6; }

    /// Fills the row for table row `row` from the friend list and the profile.
    void initView(int row);
    /// Gives one stamina point to the row's friend (refused after the day's tenth gift).
    void giveTili();
    /// Asks the row's friend for a point.
    void getTili();
    /// Invites the row's friend, who does not play this game yet.
    void yaoqingFriend();
    /// Hands the host the WeChat invitation message.
    static void addWeixinFriend();
    /// A give went through: the friend may now be asked.
    void endGivePower();
    /// An ask went through: the three-hour wait starts.
    void endGetPower();

    /// True when a point is inside the visible part of the list (rows scrolled out of view
    /// take no touches); unset: everywhere.
    std::function<bool(const engine::Vec2&)> insideList;
    /// True when the touch under way scrolled the list (it is then no press).
    std::function<bool()> listScrolled;

    int friendIndex = -1;
    int rowState = FriendRules::kNoGift;
    int rowCooldown = 0;
    int tableRow = -1;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    LAYOUT_MEMBER(engine::LabelTTF, pFName);
    LAYOUT_MEMBER(engine::LabelTTF, pNumber);
    LAYOUT_MEMBER(engine::Node, pFFenshu);
    LAYOUT_MEMBER(engine::Sprite, pHeadImage);
    LAYOUT_MEMBER(engine::Node, pBack);
    LAYOUT_MEMBER(engine::Node, pSelfBack);
    LAYOUT_MEMBER(engine::Node, pTili);
    LAYOUT_MEMBER(engine::Node, pTiliWait);
    LAYOUT_MEMBER(engine::LabelTTF, pWaitTime);
    LAYOUT_MEMBER(engine::Node, pGet);
    LAYOUT_MEMBER(engine::Node, pGive);
    LAYOUT_MEMBER(engine::Node, pWaitMark);
    LAYOUT_MEMBER(engine::Node, pTimeBack);
    LAYOUT_BUTTON(engine::Node, pMail);
    LAYOUT_BUTTON(engine::Node, pYaoqing);
    LAYOUT_MEMBER(engine::Node, weixin);
    LAYOUT_MEMBER(engine::Node, yaoqinghaoyou);
    LAYOUT_BUTTON(engine::Node, addfriend);

    engine::LabelAtlas* scoreLabel = nullptr;
    engine::Sprite* rankMark = nullptr;

  private:
    void showGiftControls();
    void startCountdown();
    void countSecond(float dt);
    /// Readies the list for a give or ask: false while another one is under way.
    bool beginRequest();
    bool waitShowing() const;
    engine::Node* pressed_ = nullptr;
};
ENGINE_LOADER(UIhaoyouTiao);
