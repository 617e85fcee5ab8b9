// A pet's detail card ("UICWshopcw.ccbi"): medal, head and picture, level, hit points,
// attack, its description and its talent. An owned pet's change button opens the team
// editor; a pet not owned yet is shown in black and cannot be changed in.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class PrtShopMenuCallSubUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtShopMenuCallSubUI)
    int touchPriority() const override { return -6; }
    engine::Node* backdrop() const override { return pCallSubBack.get(); }
    engine::Node* closeButton() const override { return pPrtCallUIExit.get(); }

    /// Shows pet `index` of the pet list.
    void initView(int index);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// The change button of an owned pet: the team editor for this pet.
    std::function<void(int index)> onChange;

    int index = -1;
    bool owned = false;
    engine::LabelAtlas *lvLabel = nullptr, *hpLabel = nullptr, *attackLabel = nullptr,
                       *talentLabel = nullptr;

    LAYOUT_MEMBER(engine::Sprite, m_chongwuTou);
    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_BUTTON(engine::Node, pPrtCallUIExit);
    LAYOUT_BUTTON(engine::Sprite, pPrtGH);
    LAYOUT_MEMBER(engine::LabelTTF, pPrtinfo);
    LAYOUT_MEMBER(engine::Node, pPrtAttackNumber);
    LAYOUT_MEMBER(engine::Sprite, pPrtMedal);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
    LAYOUT_MEMBER(engine::LayerColor, pCallSubBack);
    LAYOUT_MEMBER(engine::Node, pLv);
    LAYOUT_MEMBER(engine::Node, pPrtHpNumber);
    LAYOUT_MEMBER(engine::Node, pPrtjiangliNumber);
    LAYOUT_MEMBER(engine::LabelTTF, pPrtjiangliZi);
    LAYOUT_MEMBER(engine::LabelTTF, pziti);
};
ENGINE_LOADER(PrtShopMenuCallSubUI);
