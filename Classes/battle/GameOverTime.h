// The revive offer ("UIfuhuo.ccbi"): the fallen pet, the battle's score and best score, the
// price and a ten-second count; revive or refuse. Its host decides what a revive costs and
// whether it can be paid; the panel only counts and reports the presses.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
}

class GameOverTime : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameOverTime)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    static constexpr int kSeconds = 10;

    /// Shows pet `petId`'s picture, the scores and `price`, and starts the count at `kSeconds`.
    void initView(int petId, int score, int best, int price);
    /// The count stops where it is (the diamond shop is over the offer) ...
    void holdCount();
    /// ... and goes on once a second.
    void resumeCount();
    bool counting() const { return counting_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int secondsLeft = kSeconds;
    /// The revive button; may run again while the offer stays open (too few diamonds).
    std::function<void()> onRevive;
    /// The refuse button or the count reaching 0; runs once.
    std::function<void()> onRefuse;

    engine::LabelAtlas* timeLabel = nullptr;
    engine::LabelAtlas* scoreLabel = nullptr;
    engine::LabelAtlas* bestLabel = nullptr;
    engine::LabelAtlas* priceLabel = nullptr;
    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::Node, ppetImage);
    LAYOUT_BUTTON(engine::Node, pOkButton);
    LAYOUT_MEMBER(engine::Node, pNowNumber);
    LAYOUT_MEMBER(engine::Node, pMaxNumber);
    LAYOUT_MEMBER(engine::Node, pTimeNumber);
    LAYOUT_MEMBER(engine::Node, pzsNumber);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
    void tick();
    void refuse();
    bool counting_ = false;
};
ENGINE_LOADER(GameOverTime);
