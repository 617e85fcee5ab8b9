// The task game's display ("UITY3.ccbi"): the carrot counter, the time bar and its seconds,
// three pets of the team hopping along, and the pause button. Its one-second tick is the
// game's clock.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"

namespace engine {
class LabelAtlas;

}  // namespace engine

class GameTaskMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameTaskMenuUI)
    int touchPriority() const override { return -1; }

    static constexpr int kCarrots = 1;  // the counter type of `addNumber`

    /// The carrot number, the full time bar and the team's pets.
    void initView();
    /// Adds `n` carrots (type 1); the profile's `battleCarrots` follows.
    void addNumber(int type, int n);
    int getTypeNumber(int type) const { return type == kCarrots ? carrotTotal : 0; }
    /// Starts the clock: a tick now and every second after.
    void startClock();
    /// One tick of the clock.
    void upDateshijian();

    /// The pause button was pressed; true when the game paused.
    std::function<bool()> onPause;
    /// The tick that shows 11 seconds.
    std::function<void()> onFinalSeconds;
    /// The clock has reached 0: no more links.
    std::function<void()> onClockOut;
    /// The clock has reached 0 and no carrot is in the air: the game's end may go on.
    std::function<void()> onTimeUp;
    /// Whether carrots are still on their way to the counter (or still to come).
    std::function<bool()> carrotsFlying;

    bool onTouchBegan(engine::Touch* touch) override;

    int timeLeft = 30;
    int carrotTotal = 0;
    bool ended = false;  // the clock has run out and handed over
    engine::LabelAtlas* goldLabel = nullptr;

    LAYOUT_MEMBER(engine::Node, mPauseButton);
    LAYOUT_MEMBER(engine::Node, mGoldImage);
    LAYOUT_MEMBER(engine::Node, mGoldNumber);
    LAYOUT_MEMBER(engine::Node, mMiaoImage);
    LAYOUT_MEMBER(engine::LabelTTF, mdaojishi);
    LAYOUT_MEMBER(engine::Node, mMaxWidth);
    LAYOUT_MEMBER(engine::Sprite, m_petOne);
    LAYOUT_MEMBER(engine::Sprite, m_petTwo);
    LAYOUT_MEMBER(engine::Sprite, m_petThe);

  private:
    void showSeconds(int seconds);
    void setBarWidth(float points);
};
ENGINE_LOADER(GameTaskMenuUI);
