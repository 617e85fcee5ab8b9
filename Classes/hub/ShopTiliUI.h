// The stamina shop ("UICZshoptl.ccbi"): six offers of stamina for diamonds.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"

class ShopTiliUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(ShopTiliUI)
    static constexpr int kOffers = 6;
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    engine::Node* closeButton() const override { return pExitButton.get(); }

    /// Puts the prices in "Numberjiangli.png" digits in place of the layout's labels.
    void initView(int origin = 0);
    /// Offer `k` touched: bought, or the diamond shop when diamonds are short.
    void setTiliDate(int k);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int origin = 0;
    /// The diamond shop, for an offer the player cannot pay.
    std::function<void()> onShortOfDiamonds;
    /// An offer was bought and stored: the host shows the success box and redraws.
    std::function<void()> onBought;

    LAYOUT_BUTTON(engine::Node, pExitButton);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
    std::array<engine::RefPtr<engine::Node>, kOffers> plbButton;
    std::array<engine::RefPtr<engine::Node>, kOffers> p_shoptlMoney;
    std::array<engine::LabelAtlas*, kOffers> prices{};

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(ShopTiliUI);
