// The waiting overlay shown while the game waits for the server: it takes every touch.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Layer.h"

class LinkDataUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(LinkDataUI)
    ~LinkDataUI() override;
    int touchPriority() const override { return -129; }
    engine::Node* backdrop() const override { return pLoadBack.get(); }

    LAYOUT_MEMBER(engine::LayerColor, pLoadBack);
};
ENGINE_LOADER(LinkDataUI);
