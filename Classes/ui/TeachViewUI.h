// The tutorial's text panel ("JIAOXUE.ccbi"): the guide character, a speech bubble with the
// lesson's text and a pointing hand. The battle's tutorial and the hub's guide both show it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class RenWuView;

class TeachViewUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TeachViewUI)
    int touchPriority() const override { return -11; }

    /// The lesson's text for a tutorial mode (1 the battle, 3..6 the hub stages) and step;
    /// empty when that step says nothing.
    static std::string textFor(int mode, int step);

    /// Shows the text of the profile's `teachMode` and `teachStep`, puts the guide character at
    /// its point (once) and hides the hand.
    void initView();
    /// The hand taps at `point` (this panel's space) for ever: down 10 points in 0.5 s, a
    /// 0.2 s rest, back up in 0.2 s, another 0.2 s rest.
    void ShouAction(const engine::Vec2& point);
    /// The hand draws a link along `points` for ever: a 0.5 s rest, the tap hint shows, one
    /// 0.72 s slide per cell, the hint hides and the hand jumps back to the first cell.
    void ShouPath(const std::vector<engine::Vec2>& points);
    /// The hand and the tap hint stop and hide.
    void hideShou();

    /// Only touches on the bubble are the panel's, and only when `onTouched` takes them; the
    /// rest reach the board below.
    bool onTouchBegan(engine::Touch* touch) override;
    /// The host's answer to a touch on the bubble: true when it took the touch.
    std::function<bool()> onTouched;

    LAYOUT_MEMBER(engine::LabelTTF, pTTF);
    LAYOUT_MEMBER(engine::Sprite, pShouzhi);
    LAYOUT_BUTTON(engine::Node, pBackImage);
    LAYOUT_MEMBER(engine::Node, pTouch);
    LAYOUT_MEMBER(engine::Node, renwuPoint);
    RenWuView* renwu = nullptr;
};
ENGINE_LOADER(TeachViewUI);
