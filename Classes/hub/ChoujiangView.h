// The lucky wheel ("UICJ.ccbi"): sixteen prizes in a ring, shuffled at every refresh, and a
// spin button. A spin costs 50 diamonds, or nothing once ten battles have been started; the
// prize is drawn first, then the highlight runs round the ring, stops on it and pays it.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "hub/WheelRules.h"

class ChoujiangView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(ChoujiangView)
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    /// The back key closes the wheel only while it stands still.
    engine::Node* closeButton() const override { return spinning ? nullptr : pExitView.get(); }

    /// Fills the ring from `prizeOrder` in the mode `round` gives now.
    void initView();
    /// A new order of the sixteen prizes.
    void getRacRandom();
    /// The prize ID of a spin, by weight.
    int getRandomNumber();
    /// The spin button: the diamond shop when short, else pay (or use the free spin) and spin.
    void spin();
    /// One step of the highlight.
    void choujiangAction();
    /// Where the icon of 0-based `slot` stands, in the highlight's parent.
    engine::Vec2 getPropsPosition(int slot) const;
    /// Grants and stores the prize under the highlight.
    void getPropsName();
    /// Shows the won prize; the ring refreshes 1.2 s later.
    void jieshoule();
    /// The refresh after a prize: a new order, the mode `round` gives now, the prize kept in
    /// the centre.
    void shuaxinyemian();
    /// One blink of the twenty lamps (every 0.1 s while a spin runs).
    void Showdeng();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

    // What the wheel asks of its host.
    std::function<void()> toDiamondShop;    // too few diamonds for a paid spin
    std::function<void()> onDiamondsSpent;  // the price was taken
    std::function<void()> onFreeSpinUsed;   // `round` went back to 0: the hub's badge redraws
    std::function<void()> onDiamondsWon, onCarrotsWon;
    std::function<void()> onPrizeShown;  // the props shop, when open, redraws its numbers

    // ---- State ----
    WheelRules::Ring prizeOrder{};  // prize IDs, slot 1 first
    std::array<engine::LabelAtlas*, WheelRules::kSlots> slotLabels{};
    engine::LabelAtlas* prizeAmountLabel = nullptr;
    engine::LabelAtlas* priceLabel = nullptr;
    std::array<int, 7> propAmounts = WheelRules::kFreePropAmounts;
    int delayIndex = 0;
    int stepsLeft = 0;
    int stepCount = 0;
    bool slowing = false;
    bool spinning = false;
    bool lightsOn = false;
    int lightTick = 0;
    std::string drawnIcon;
    int drawnAmount = 0;
    /// The prize of the last spin (0 before the first) and whether the ring is in free mode.
    int drawnPrize = 0;
    bool freeShown = false;

    // ---- Layout members ----
    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_MEMBER(engine::Sprite, pSceletImage);
    LAYOUT_MEMBER(engine::Node, pImageFree);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_MEMBER(engine::Node, pCJNumber);
    LAYOUT_MEMBER(engine::Node, pGongxi);
    LAYOUT_MEMBER(engine::Sprite, pSImage);
    LAYOUT_MEMBER(engine::Node, pSNumber);
    LAYOUT_MEMBER(engine::Node, pGift);  // fills the middle while no prize shows there
    std::array<engine::RefPtr<engine::Sprite>, WheelRules::kSlots> pImage;  // pImage1..16
    std::array<engine::RefPtr<engine::Node>, WheelRules::kSlots> pNumber;   // pNumber1..16
    std::array<engine::RefPtr<engine::Sprite>, 20> m_pdeng;                 // m_pdeng1..20

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void pulseSpinButton();
    void showGiftUnlessPrize();
    /// Adds the prize of slot `stepCount` to the profile and stores it; the host hears of it
    /// only while it is there to show it.
    void grantPrize(bool tellHost);
    bool prizeDue_ = false;  // a spin has been paid and its prize not granted yet
    int drawnSlot_ = 0;
    engine::Node* pressed_ = nullptr;
};
ENGINE_LOADER(ChoujiangView);
