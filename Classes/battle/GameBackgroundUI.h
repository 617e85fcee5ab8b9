// The battle's backdrop ("beijing0.ccbi"): the meadow behind everything and the board's frame;
// the tall picture on a 568-point screen.
#pragma once

#include "app/LayoutPanel.h"

class GameBackgroundUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameBackgroundUI)
    /// Shows the picture that fits the screen height.
    void onNodeLoaded(engine::Node* node, engine::LayoutReader* reader) override;
};
ENGINE_LOADER(GameBackgroundUI);
