// Not enough stamina for a battle ("UItilibuzu.ccbi"): buy stamina or ask friends for some.
#pragma once

#include <functional>
#include <string>

#include "app/LayoutPanel.h"

class TilibuzhuNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TilibuzhuNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    void initView();
    /// Closes and opens the stamina shop.
    void gotoBuyLife();
    /// Hands the host a message inviting friends to send stamina; the panel stays.
    void gotoAskForLife();
    /// The invitation text for the player's game-server number.
    static std::string askText(int uid, const std::string& inviteSuffix);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }
    /// The way to the stamina shop; while it is unset the buy button is not shown.
    std::function<void()> toStaminaShop;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Node, pBuyButton);
    LAYOUT_BUTTON(engine::Node, pAskButton);
    LAYOUT_MEMBER(engine::Node, pPet);
    LAYOUT_MEMBER(engine::Node, pSay);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
    engine::Node* pressed_ = nullptr;
};
ENGINE_LOADER(TilibuzhuNotify);
