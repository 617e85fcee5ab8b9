// One card of the pet wall ("UICWKa.ccbi"): medal by rarity, name, picture and, for an owned
// pet, its level; a pet not owned yet stands in black.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class PrtKaUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtKaUI)
    /// Draws pet `index` of the pet list.
    void initView(int index);
    /// Redraws it from the record (after a summon).
    void refresh();
    /// The tap's pulse; `then` runs when it is over.
    void pulse(std::function<void()> then);

    int index = -1;
    engine::LabelAtlas* lvLabel = nullptr;

    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::Sprite, pPrtMedal);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
    LAYOUT_MEMBER(engine::Node, pLv);
    LAYOUT_MEMBER(engine::Node, plvImage);
};
ENGINE_LOADER(PrtKaUI);
