// A monster's card ("TUJIANgw.ccbi") from the handbook: its picture, name and description.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class EnemyNofityUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(EnemyNofityUI)
    int touchPriority() const override { return -7; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }

    /// Monster `index` of the monster list; `kind` 0 in the hub, 1 in the battle.
    void initView(int index, int kind);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int index = -1;
    int kind = 0;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::Sprite, pPoint);
    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::LabelTTF, pPetInfo);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
};
ENGINE_LOADER(EnemyNofityUI);
