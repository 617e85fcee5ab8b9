// Summoning ("UICWshopzh.ccbi"): one paid draw from the pet list that gives a new pet or
// levels up one already owned, shown as a card that is called up and turned over; then the
// new-pet or level-up labels. Summon again pays and draws once more.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/LayoutAnimation.h"
#include "engine/Sprite.h"

class PrtZHUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtZHUI)
    int touchPriority() const override { return -7; }
    engine::Node* backdrop() const override { return pPrtSBack.get(); }
    engine::Node* closeButton() const override { return animating ? nullptr : pButtonjixue.get(); }
    void onNodeLoaded(engine::Node* node, engine::LayoutReader* reader) override;

    /// A summon paid with carrot coins (`kind` 0) or diamonds (1), the price already checked.
    void initView(int kind);
    /// One summon: draw, pay and grant in one store, then the show. False when nothing could
    /// be drawn or the save refused (nothing is paid then).
    bool summon();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void(int index)> onPetChanged;  // paid and granted: displays redraw
    std::function<void()> onNeedDiamonds, onNeedCarrots;
    std::function<void()> onTutorialStep;  // the card has been shown

    enum class Outcome { None, NewPet, LevelUp, Shown };
    int kind = 0;
    int index = -1;
    Outcome outcome = Outcome::None;
    /// The card is being called up and turned over; the buttons wait for it.
    bool animating = false;

    engine::LabelAtlas *lvLabel = nullptr, *attackLabel = nullptr, *hpLabel = nullptr,
                       *attackUpLabel = nullptr, *hpUpLabel = nullptr;

    LAYOUT_BUTTON(engine::Sprite, pOKButton);
    LAYOUT_MEMBER(engine::LayerColor, pPrtSBack);
    LAYOUT_MEMBER(engine::Sprite, pPetPoint);
    LAYOUT_MEMBER(engine::Sprite, pPrtMedal);
    LAYOUT_MEMBER(engine::Node, pUserLv);
    LAYOUT_MEMBER(engine::Node, pchongwushengji);
    LAYOUT_MEMBER(engine::Node, pxinchongwu);
    LAYOUT_MEMBER(engine::LabelTTF, pPetName);
    LAYOUT_BUTTON(engine::Sprite, pButtonjixue);
    LAYOUT_MEMBER(engine::Node, pPrtZHBack);
    LAYOUT_MEMBER(engine::Node, pPrtALvA);
    LAYOUT_MEMBER(engine::Node, pPrtAjiahao);
    LAYOUT_MEMBER(engine::Node, pPrtAttack);
    LAYOUT_MEMBER(engine::Node, pPrtHjiahao);
    LAYOUT_MEMBER(engine::Node, pPrtHLvH);
    LAYOUT_MEMBER(engine::Node, pPrtH);
    LAYOUT_MEMBER(engine::Node, UserLv);
    LAYOUT_MEMBER(engine::Sprite, pShengjila);
    LAYOUT_MEMBER(engine::Sprite, pLight);

  private:
    void showLabels(bool done);
    void play();
    void sequenceEnded();
    void revealed();
    engine::RefPtr<engine::LayoutAnimationManager> animation_;
};
ENGINE_LOADER(PrtZHUI);
