// The props shop before a battle ("UIDJshop.ccbi"): the eight prop kinds to take along,
// bought with carrot coins or taken from stock, the stamina shown, and the start button that
// pays for the battle and leaves for it.
#pragma once

#include <array>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "hub/HubRules.h"
#include "hub/HubWidgets.h"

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

    /// The start button was accepted; further touches are ignored.
    bool startPressed = false;
    /// Last item touched (its description is shown).
    int selectedItem = -1;
    /// Steps of the way out to the battle done (2 when the scene change was asked for).
    int leaveStep = 0;

    engine::RefPtr<engine::LayerColor> pPauseBack;
    engine::RefPtr<engine::Node> pExitView, pStart;
    std::array<engine::RefPtr<engine::Sprite>, HubRules::kPropKinds> pItem;
    std::array<engine::RefPtr<engine::Node>, HubRules::kPropKinds> pNumber, pCarrot;
    engine::RefPtr<engine::Node> pTiliNumber, pTiliTime, pTiliIcon;
    engine::RefPtr<engine::LabelTTF> pInfoName, pInfoLine1, pInfoLine2;

    std::array<engine::LabelAtlas*, HubRules::kPropKinds> numbers{};
    hubui::StaminaIndicator stamina;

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
