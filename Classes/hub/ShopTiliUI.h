// The stamina shop ("UICZshoptl.ccbi"): six offers of stamina for diamonds.
#pragma once

#include <array>
#include <functional>

#include "engine/LabelAtlas.h"
#include "hub/ShopPanel.h"

class ShopTiliUI : public ShopPanel {
  public:
    ENGINE_CREATE_FUNC(ShopTiliUI)
    static constexpr int kOffers = 6;
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }

    /// Puts the prices in "Numberjiangli.png" digits in place of the layout's labels.
    void initView(int origin = 0);
    /// Offer `k` touched: bought, or the diamond shop when diamonds are short.
    void setTiliDate(int k);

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
    engine::Node* exitButton() const override { return pExitButton.get(); }
    std::span<const engine::RefPtr<engine::Node>> offerButtons() const override {
        return plbButton;
    }
    void offerTouched(int k) override { setTiliDate(k); }
};
ENGINE_LOADER(ShopTiliUI);
