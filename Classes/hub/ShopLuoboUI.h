// The carrot shop ("UICZshoplb.ccbi"): five offers of carrot coins for diamonds.
#pragma once

#include <array>
#include <functional>

#include "engine/LabelAtlas.h"
#include "hub/ShopPanel.h"

class ShopLuoboUI : public ShopPanel {
  public:
    ENGINE_CREATE_FUNC(ShopLuoboUI)
    static constexpr int kOffers = 5;
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }

    /// Puts the prices in "Numberjiangli.png" digits in place of the layout's labels.
    void initView();
    /// Offer `k` (0..4) touched: bought, or the way to more diamonds.
    void addluoboNumber(int k);

    /// Diamonds short for offer `k`: the diamond shop (and, for some offers, its notice).
    std::function<void(int k)> onShortOfDiamonds;
    /// An offer was bought and stored.
    std::function<void()> onBought;

    LAYOUT_BUTTON(engine::Node, pExitButton);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
    /// Offer k is "plbButton<k+1>".
    std::array<engine::RefPtr<engine::Node>, kOffers> plbButton;
    std::array<engine::RefPtr<engine::Node>, kOffers> p_shoplbMoney;
    std::array<engine::LabelAtlas*, kOffers> prices{};

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
    engine::Node* exitButton() const override { return pExitButton.get(); }
    std::span<const engine::RefPtr<engine::Node>> offerButtons() const override {
        return plbButton;
    }
    void offerTouched(int k) override { addluoboNumber(k); }
};
ENGINE_LOADER(ShopLuoboUI);
