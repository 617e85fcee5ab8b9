// The hub's top bar ("UITY.ccbi"): diamonds, carrot coins, level and experience, and the
// buttons of the diamond and carrot shops. It claims only the touches on those buttons.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class PropsMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PropsMenuUI)
    int touchPriority() const override { return -12; }

    /// Puts the digit labels in place and draws every number from the profile.
    void initView();
    /// Diamonds and carrot coins at once.
    void setNumbers();
    /// Level, experience bar and percentage.
    void setLevel();
    /// Moves the diamond or carrot number towards the profile value, a third of the way each
    /// frame (`up`: only while below it; otherwise only while above it).
    void animateDiamonds(bool up);
    void animateCarrots(bool up);

    bool onTouchBegan(engine::Touch* touch) override;

    LAYOUT_MEMBER(engine::Node, pZuanshiNumber);
    LAYOUT_MEMBER(engine::Node, pLuoboNumber);
    LAYOUT_MEMBER(engine::Node, pLvNumber);
    LAYOUT_MEMBER(engine::Node, pExpNumber);
    LAYOUT_MEMBER(engine::Sprite, pExpBar);
    LAYOUT_BUTTON(engine::Node, pZuanshiButton);
    LAYOUT_MEMBER(engine::Node, pZuanshiBack);
    LAYOUT_BUTTON(engine::Node, pLuoboButton);
    LAYOUT_MEMBER(engine::Node, pLuoboBack);

    engine::LabelAtlas* diamonds = nullptr;
    engine::LabelAtlas* carrots = nullptr;
    engine::LabelAtlas* level = nullptr;
    engine::LabelAtlas* expPercent = nullptr;
    /// The two shops' "+" buttons; while one is unset its button is not shown.
    std::function<void()> toDiamondShop, toCarrotShop;

  private:
    void animate(engine::LabelAtlas* label, const int* value, bool up, const std::string& key);
    float expBarScale_ = 1;
};
ENGINE_LOADER(PropsMenuUI);
