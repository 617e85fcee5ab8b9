// The diamond shop ("UICZshopzs.ccbi"): six products paid through the host, the free-diamond
// offers of the online features, and the first-purchase bonus. Opened from the hub (origin 0),
// the battle (1) or the task game (2).
#pragma once

#include <array>
#include <functional>

#include "engine/Sprite.h"
#include "hub/ShopPanel.h"

class ShopZSLoadLayer;

class ShopZuanshiUI : public ShopPanel {
  public:
    ENGINE_CREATE_FUNC(ShopZuanshiUI)
    static constexpr int kHub = 0, kBattle = 1, kTaskGame = 2;
    static constexpr int kProducts = 6;
    /// Game seconds a purchase waits for the host before the wait layer gives way. A payment
    /// screen that asks for a text-message code can take a while; the answer still counts
    /// when it comes later (`ShopRules::hostAnswered`).
    static constexpr float kAnswerTimeout = 60.0f;
    /// The open diamond shop, null when none.
    static ShopZuanshiUI* ShopZuanshiUIIntance;
    ShopZuanshiUI();
    ~ShopZuanshiUI() override;

    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    /// While a purchase waits for the host the back key leaves the shop open: its answer is
    /// only heard here.
    engine::Node* closeButton() const override { return waiting() ? nullptr : pExitButton.get(); }

    /// Shows the offers that the origin and the server's switches allow.
    void initView(int origin);
    /// Starts the purchase of product `k`: wait layer, host call, per-frame poll.
    void buy(int k);
    /// The per-frame poll of the host's answer (and of the time-out, on the engine's clock).
    void setZuanshiDate(float dt = 0);
    /// The first-purchase bonus (once per save), with the hub's message.
    void getFirstRechargeReward();
    /// Shows and removes the wait layer.
    void drawLoading();
    void setLoading();
    /// True from a purchase's start until its answer was taken.
    bool waiting() const { return polling_; }
    ShopZSLoadLayer* waitLayer() const { return wait_.get(); }

    void update(float dt) override { setZuanshiDate(dt); }
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

    int origin = kHub;
    int selectedProduct = -1;

    // ---- The origin scene's side ----
    /// The layer the wait layer covers (the origin scene's layer).
    engine::Node* waitHost = nullptr;
    /// Bought diamonds were added: the origin redraws its diamond count.
    std::function<void()> onDiamondsAdded;
    /// The first-purchase bonus was given while the shop was opened from the hub.
    std::function<void()> onFirstRecharge;
    /// The free-diamond offers; a button whose way is unset is not shown.
    std::function<void()> onFreeDiamonds, onAddFriend, onRegister;

    LAYOUT_BUTTON(engine::Node, pExitButton);
    std::array<engine::RefPtr<engine::Node>, kProducts> plbButton;
    LAYOUT_BUTTON(engine::Node, pGetFree);
    LAYOUT_MEMBER(engine::Node, pGetFreeWords);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
    LAYOUT_BUTTON(engine::Node, pYaoqingFriend);
    LAYOUT_BUTTON(engine::Node, pPinglun);
    LAYOUT_MEMBER(engine::Node, star1);
    LAYOUT_MEMBER(engine::Node, star2);
    LAYOUT_MEMBER(engine::Node, star3);
    LAYOUT_MEMBER(engine::Node, beijingFree);
    LAYOUT_BUTTON(engine::Node, zhuce);
    LAYOUT_MEMBER(engine::Node, mianfei_bg);
    LAYOUT_MEMBER(engine::Node, mianfei_mfzs);
    LAYOUT_MEMBER(engine::Node, mianfei_zs);

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
    engine::Node* exitButton() const override { return pExitButton.get(); }
    std::span<const engine::RefPtr<engine::Node>> offerButtons() const override {
        return plbButton;
    }
    void offerTouched(int k) override { buy(k); }
    std::vector<engine::Node*> otherButtons() const override {
        return {pGetFree.get(), pYaoqingFriend.get(), zhuce.get(), pPinglun.get()};
    }
    void otherTouched(engine::Node* button) override;

  private:
    void showMianfei(bool on);
    /// The wait is given up (time-out, or the shop goes): the purchase stays overdue.
    void stopWaiting();
    bool polling_ = false;
    float waited_ = 0;
    engine::RefPtr<ShopZSLoadLayer> wait_;
};
ENGINE_LOADER(ShopZuanshiUI);
