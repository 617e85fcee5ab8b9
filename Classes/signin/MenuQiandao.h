// The 21-day sign-in calendar ("UIqiandaojiemian.ccbi"): a cell per day showing its prize,
// claimed days stamped, missed days greyed, today ringed; today's claim, and the make-up of
// the missed days for diamonds.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "signin/SignInRules.h"

namespace engine {
class LabelAtlas;
}
class QDPropsView;

class MenuQiandao : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(MenuQiandao)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pExitButton.get(); }

    /// Fills the calendar for day index `n`: cells, missed days and their price, the info
    /// line, the claimed stamps and the face on the last claimed cell, the buttons.
    void initView(int n);
    /// Today's claim (the claim button).
    void claimToday();
    /// The make-up of every missed day (the make-up button).
    void makeUpMissed();
    /// A day's rewards in a preview box beside its cell, in place of any earlier one.
    void previewDay(int day);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int today = 0;
    int makeUpPrice = 0;
    bool makeUpDone = false;
    SignInRules::Rewards todayRewards;
    std::vector<int> missedDays;
    SignInRules::Rewards makeUpBundle;

    /// Something was granted: the host redraws its counters.
    std::function<void()> onGranted;
    /// Too few diamonds for the make-up.
    std::function<void()> toDiamondShop;

    engine::LabelAtlas* priceLabel = nullptr;
    QDPropsView* preview = nullptr;
    std::array<engine::RefPtr<engine::Sprite>, SignInRules::kDays> pbutton;
    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_MEMBER(engine::Node, pLingqu);
    LAYOUT_BUTTON(engine::Node, pbuqianButton);
    LAYOUT_MEMBER(engine::Node, pBuqian);
    LAYOUT_MEMBER(engine::Node, pZhuanshi);
    LAYOUT_MEMBER(engine::Node, buqianHint);  // what the make-up does, shown with it
    LAYOUT_MEMBER(engine::Node, pbuqianNumber);
    LAYOUT_MEMBER(engine::Node, puserFace);
    LAYOUT_MEMBER(engine::LabelTTF, pDayinfo);
    LAYOUT_BUTTON(engine::Node, pExitButton);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void decorateCells();
    void showBox(const SignInRules::Rewards& rewards, const std::string& heading,
                 const engine::Node* beside, bool leftOf);
    bool decorated_ = false;
    engine::Node* todayRing_ = nullptr;
};
ENGINE_LOADER(MenuQiandao);
