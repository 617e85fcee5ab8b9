// The hub's main panel ("PH.ccbi"): the team, the stamina with its countdown, the tile-attack
// block with its upgrade, the lucky-draw badge, the way into the props shop and the hub's
// other entries; online also the friends ranking and the community menu.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "ui/Widgets.h"

class StartMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(StartMenuUI)
    /// The start panel's life is what `hubShown` tells the rest of the game.
    StartMenuUI();
    ~StartMenuUI() override;
    static StartMenuUI*& StartMenuUIInstance;
    int touchPriority() const override { return -5; }

    /// Credits the time away, then draws everything from the profile.
    void initView();
    /// Touches count from now on (the entry sequence has started).
    void setTouchReady() { touchReady = true; }
    /// Redraws stamina, team, free-draw badge and tile attack after the profile changed.
    void reloadUI();
    /// Credits what the game server holds for the player (stamina, diamonds, experience) and
    /// redraws the counters.
    void setContent();
    /// Redraws the tile-attack block (level, attack, pictures, price).
    void setBullet();
    /// Redraws the three team heads.
    void setPetImage();
    /// Redraws the stamina number and countdown; keeps the one-second count running below 30.
    void setTiliImage();
    /// One counting second of the stamina clock.
    void getTimeNumber(float dt = 0);
    /// Redraws the free-draw badge and its hint.
    void setChoujiangFree();
    /// Online: the add-friend button, the friends ranking and the community menu.
    void initBBSMenu();
    /// Shows the buttons that can act (the host has filled their action), hides the others.
    void showButtons();

    // What the buttons do; the host fills them before `initView`.
    std::function<void()> onStart;             // the battle's way in: the props shop
    std::function<void(int price)> onUpgrade;  // the tile-attack upgrade at its price
    std::function<void()> onSettings;
    // Buttons of panels the hub does not have yet; a button stays hidden while its action is
    // unset.
    std::function<void()> onPetShop, onHandbook, onLuckyWheel, onStaminaShop, onAddFriend;
    std::function<void()> onStaminaEarned;  // a stamina point came in: every display shows it
    /// The upgrade price shown now.
    int upgradePrice() const { return price_; }

    bool onTouchBegan(engine::Touch* touch) override;

    // Layout members.
    std::array<engine::RefPtr<engine::Sprite>, 3> pPetHead;
    LAYOUT_MEMBER(engine::Sprite, pLeader);
    LAYOUT_MEMBER(engine::Node, pTiliNumber);
    LAYOUT_MEMBER(engine::Node, pTiliTime);
    LAYOUT_BUTTON(engine::Node, pAddTili);
    LAYOUT_MEMBER(engine::Sprite, pBullet);
    LAYOUT_MEMBER(engine::Sprite, pBulletNext);
    LAYOUT_MEMBER(engine::Node, pBulletLv);
    LAYOUT_MEMBER(engine::Node, pTileAttack);
    LAYOUT_MEMBER(engine::Node, pUpPrice);
    LAYOUT_BUTTON(engine::Node, pUpButton);
    LAYOUT_BUTTON(engine::Node, pChoujiang);
    LAYOUT_MEMBER(engine::Sprite, pFreeBadge);
    LAYOUT_MEMBER(engine::LabelTTF, pFreeText);
    LAYOUT_BUTTON(engine::Node, pPetShop);
    LAYOUT_BUTTON(engine::Node, pStart);
    LAYOUT_BUTTON(engine::Node, pTujian);
    LAYOUT_BUTTON(engine::Node, pSet);
    LAYOUT_BUTTON(engine::Node, pAddFriend);
    LAYOUT_MEMBER(engine::Node, pFriendList);

    // Digit labels put in the place of the layout's.
    ui::StaminaIndicator stamina;
    engine::LabelAtlas* bulletLabel = nullptr;
    engine::LabelAtlas* attackLabel = nullptr;
    engine::LabelAtlas* priceLabel = nullptr;

    bool touchReady = false;
    /// The free-draw hint is alternating red and yellow.
    bool freeBlinking = false;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void swingHead(engine::Sprite* head);
    void showFrame(engine::Sprite* sprite, const std::string& frame);
    int price_ = 0;
    bool blinkRed_ = true;
    engine::Color3B freeColor_{255, 255, 255};
};
ENGINE_LOADER(StartMenuUI);
