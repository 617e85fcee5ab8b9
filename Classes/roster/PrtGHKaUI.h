// One card of the slot chooser ("UICWXZKa.ccbi"): an owned pet with its medal, level, attack
// and hit points and, when it is in the team, which slot it holds; or the empty card that
// takes a pet out of its slot.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class PrtGHKaUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtGHKaUI)
    /// Pet `index` of the pet list, or -1 for the empty card.
    void initView(int index);
    /// The pet's id on this card (0 for the empty card).
    int cardId() const { return prtId; }

    int index = -1;
    int prtId = 0;
    engine::LabelAtlas *lvLabel = nullptr, *attackLabel = nullptr, *hpLabel = nullptr;

    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::Node, pPrtAttack);
    LAYOUT_MEMBER(engine::Node, pPrtHp);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
    LAYOUT_MEMBER(engine::Sprite, pPrtMedal);
    LAYOUT_MEMBER(engine::LabelTTF, pXhao);
    LAYOUT_MEMBER(engine::Node, pzhuangbei);
    LAYOUT_MEMBER(engine::Node, plvImage);
    LAYOUT_MEMBER(engine::Node, pttf0);
    LAYOUT_MEMBER(engine::Node, pttf1);
    LAYOUT_MEMBER(engine::Node, pLv);
};
ENGINE_LOADER(PrtGHKaUI);
