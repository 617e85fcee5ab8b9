// The props shop before a battle ("UIDJshop.ccbi"): the eight prop kinds to take along,
// bought with carrot coins or taken from stock, the stamina shown, and the start button that
// pays for the battle and leaves for it.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "hub/HubRules.h"
#include "ui/Widgets.h"

class PropsMainMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PropsMainMenuUI)
    int touchPriority() const override { return -7; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// The tutorial's brush, the start button's pulse, item numbers and stamina.
    void initView();
    /// Redraws every item's number (count, or the price of one not owned) and frame.
    void setPropsNumber();
    /// Redraws the stamina display; keeps its one-second display running below 30.
    void setTiliImage();
    /// One second of the display (the start panel counts the clock itself).
    void getTimeNumber(float dt = 0);
    /// Touching item `kind`: select or deselect it by the shop's rules.
    void touchItem(int kind);
    /// Gives back every choice (counts, refunds), clears `battleProps`, redraws.
    void undoSelections();
    /// The close button: undo everything and close.
    void closeShop();
    /// The start button: the battle starts when the stamina allows it.
    void pressStart();
    /// Pays for the battle (props, coins, rounds, task, stamina) and starts the leaving flight.
    void setMyDate();
    /// The stamina icon flies to `target` (world point), then the hub leaves for the battle.
    void setTiliAction(const engine::Vec2& target);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }

    // What the shop asks of its host.
    std::function<void(bool up)> onCarrotsChanged;          // the carrot count went up or down
    std::function<void()> onNeedCarrots;                    // too few carrot coins for an item
    std::function<void()> onNeedOwned;                      // element power or brush without stock
    std::function<void()> onNeedStamina;                    // too little stamina to start
    std::function<void()> onEmptyTeam;                      // no pet in the team to start with
    std::function<void(const engine::Vec2& start)> onPaid;  // paid: the stamina flight
    std::function<void()> onLeave;                          // the flight is over: to the battle

    /// The start button was accepted; further touches are ignored.
    bool startPressed = false;
    /// Last item touched (its description is shown).
    int selectedItem = -1;
    /// Steps of the way out to the battle done (2 when the scene change was asked for).
    int leaveStep = 0;

    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Node, pStart);
    std::array<engine::RefPtr<engine::Sprite>, HubRules::kPropKinds> pItem;
    std::array<engine::RefPtr<engine::Node>, HubRules::kPropKinds> pNumber, pCarrot;
    LAYOUT_MEMBER(engine::Node, pTiliNumber);
    LAYOUT_MEMBER(engine::Node, pTiliTime);
    LAYOUT_MEMBER(engine::Node, pTiliIcon);
    LAYOUT_MEMBER(engine::LabelTTF, pInfoName);
    LAYOUT_MEMBER(engine::LabelTTF, pInfoLine1);
    LAYOUT_MEMBER(engine::LabelTTF, pInfoLine2);

    std::array<engine::LabelAtlas*, HubRules::kPropKinds> numbers{};
    ui::StaminaIndicator stamina;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    static HubRules::PropsCart cartFromProfile();
    static void cartToProfile(const HubRules::PropsCart& cart);
    void showInfo(int kind);
    void pulseStart();
    engine::Node* pressedButton_ = nullptr;
};
ENGINE_LOADER(PropsMainMenuUI);
