// The hub's main panel ("PH.ccbi"): the team, the stamina with its countdown, the tile-attack
// block with its upgrade, the lucky-draw badge, the way into the props shop and the hub's
// other entries; online also the friends ranking and the community menu.
#pragma once

#include <array>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "hub/HubWidgets.h"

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
    /// The upgrade price shown now.
    int upgradePrice() const { return price_; }

    bool onTouchBegan(engine::Touch* touch) override;

    // Layout members.
    std::array<engine::RefPtr<engine::Sprite>, 3> pPetHead;
    engine::RefPtr<engine::Sprite> pLeader;
    engine::RefPtr<engine::Node> pTiliNumber;
    engine::RefPtr<engine::Node> pTiliTime;
    engine::RefPtr<engine::Node> pAddTili;
    engine::RefPtr<engine::Sprite> pBullet;
    engine::RefPtr<engine::Sprite> pBulletNext;
    engine::RefPtr<engine::Node> pBulletLv;
    engine::RefPtr<engine::Node> pTileAttack;
    engine::RefPtr<engine::Node> pUpPrice;
    engine::RefPtr<engine::Node> pUpButton;
    engine::RefPtr<engine::Node> pChoujiang;
    engine::RefPtr<engine::Sprite> pFreeBadge;
    engine::RefPtr<engine::LabelTTF> pFreeText;
    engine::RefPtr<engine::Node> pPetShop;
    engine::RefPtr<engine::Node> pStart;
    engine::RefPtr<engine::Node> pTujian;
    engine::RefPtr<engine::Node> pSet;
    engine::RefPtr<engine::Node> pAddFriend;
    engine::RefPtr<engine::Node> pFriendList;

    // Digit labels put in the place of the layout's.
    hubui::StaminaIndicator stamina;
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
    void onStartPressed();
    void onUpgradePressed();
    int price_ = 0;
    bool blinkRed_ = true;
    engine::Color3B freeColor_{255, 255, 255};
};
ENGINE_LOADER(StartMenuUI);
