// The add-friend panel ("UIjiahaoyou.ccbi"): the player's own number to pass on, a field for
// a friend's number, the request, and the WeChat invitation.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"

class UIAddFriend : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIAddFriend)
    int touchPriority() const override { return -128; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pGoback.get(); }
    static constexpr int kMaxNumber = 12;

    void initView();
    /// Sends the add-friend request for the typed number (nothing while the field is empty).
    void addFriend();
    /// Hands the host the WeChat invitation message.
    static void addWeixinFriend();
    /// The server's answer to the request: a friend added empties the field for the next
    /// number; a refusal keeps it, so one wrong digit can be corrected.
    void endAddFriend(bool added);
    /// The add-friend panel on screen, or null.
    static UIAddFriend* shown();

    void onEnter() override;
    void onExit() override;

    engine::EditBox* numberField = nullptr;
    engine::LabelTTF* myNumber = nullptr;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    LAYOUT_BUTTON(engine::Node, pWeixin);
    LAYOUT_MEMBER(engine::Node, pMyUid);
    LAYOUT_BUTTON(engine::Node, pAddFriend);
    LAYOUT_MEMBER(engine::Node, pFUidInput);
    LAYOUT_MEMBER(engine::LabelTTF, pFUid);
    LAYOUT_BUTTON(engine::Node, pGoback);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
    std::string sentNumber_;  // of the request under way
};
ENGINE_LOADER(UIAddFriend);
