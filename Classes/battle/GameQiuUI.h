// The capture ball ("QIU.ccbi"): it flies at the monster and wobbles while the capture runs.
// It has no buttons; while it is up it keeps the board and the display from being touched.
#pragma once

#include "app/LayoutPanel.h"

class GameQiuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameQiuUI)
    // Above the notices and the shop (-11) that may open while it flies.
    int touchPriority() const override { return -15; }

    LAYOUT_MEMBER(engine::Node, pQiu);
};
ENGINE_LOADER(GameQiuUI);
