// A tips panel before the battle ("UIBZbishaji.ccbi" and four others): one hint about the
// game; touching its button ends the tip and the battle starts.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class GameBZView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameBZView)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// The five tips in the order a used-up pick falls through them.
    static const std::array<const char*, 5> kTips;
    /// Times a tip may be shown in the game's life.
    static constexpr int kMaxShown = 3;

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;

    LAYOUT_BUTTON(engine::Sprite, pToShopZuanshi);  // the "got it" button
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    /// What follows the tip (the battle start); run once.
    std::function<void()> onDone;
};
ENGINE_LOADER(GameBZView);
