// One card of the pet wall ("UICWKa.ccbi"): medal by rarity, name, picture and, for an owned
// pet, its level; a pet not owned yet stands in black.
#pragma once

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "roster/RosterCard.h"

class PrtKaUI : public RosterCard {
  public:
    ENGINE_CREATE_FUNC(PrtKaUI)
    /// Draws pet `index` of the pet list.
    void initView(int index);
    /// Redraws it from the record (after a summon).
    void refresh();

    engine::LabelAtlas* lvLabel = nullptr;

    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::Sprite, pPrtMedal);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
    LAYOUT_MEMBER(engine::Node, pLv);
    LAYOUT_MEMBER(engine::Node, plvImage);
};
ENGINE_LOADER(PrtKaUI);
