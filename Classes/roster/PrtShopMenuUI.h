// The pet shop ("UICWshop.ccbi"): the three team slots, the wall of every pet with its cards,
// and the two summon buttons with their prices (carrot coins and diamonds).
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"

class PrtSelectScrollView;

class PrtShopMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtShopMenuUI)
    int touchPriority() const override { return -5; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }

    /// Builds the wall, the prices and the slots; the summon buttons pulse.
    void initView();
    /// Redraws the three slots from the profile.
    void setPetImage();
    /// Redraws the wall's cards from their records.
    void refreshCards();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // What the shop asks of its host (set before `initView`).
    std::function<void(int slot)> onChooseSlot;  // an open slot: choose its pet
    std::function<void(int slot)> onOfferSlot;   // a locked slot that can be opened
    std::function<void(int index)> onPetCard;    // a wall card: the pet's details
    std::function<void(int kind)> onSummon;      // a summon that can be paid
    std::function<void()> onNeedDiamonds, onNeedCarrots;
    std::function<void()> onCarrotsGiven;  // the tutorial's top-up

    PrtSelectScrollView* wall = nullptr;
    engine::LabelAtlas* carrotPrice = nullptr;
    engine::LabelAtlas* diamondPrice = nullptr;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Sprite, pPrtNewZS);
    LAYOUT_BUTTON(engine::Sprite, pPrtNewlb);
    LAYOUT_MEMBER(engine::Node, pPrtOpenZS);
    LAYOUT_MEMBER(engine::Node, pPrtOpenlb);
    LAYOUT_MEMBER(engine::Node, pWall);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    std::array<engine::RefPtr<engine::Sprite>, 3> pPrtPoint, pPrtTray, pPrtButton;
    std::array<engine::RefPtr<engine::Node>, 3> pPetB;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void slotPressed(int k);
    void carrotSummon();
    void diamondSummon();
};
ENGINE_LOADER(PrtShopMenuUI);
