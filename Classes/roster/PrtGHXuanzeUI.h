// The slot chooser ("UICWshopxz.ccbi"), opened from an open team slot of the pet shop: the
// owned pets as cards; a tap puts the pet into the slot (a pet from another slot swaps with
// it), the empty card empties it. A page indicator follows the list.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class PrtGHSelectScrollView;

class PrtGHXuanzeUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtGHXuanzeUI)
    int touchPriority() const override { return -6; }
    engine::Node* backdrop() const override { return pPrtXZBack.get(); }
    engine::Node* closeButton() const override { return pPrtExit.get(); }

    /// For team slot `slot` (0..2).
    void initView(int slot);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onTeamChanged;  // slots were stored

    int slot = 0;
    PrtGHSelectScrollView* list = nullptr;

    LAYOUT_BUTTON(engine::Node, pPrtExit);
    LAYOUT_MEMBER(engine::LayerColor, pPrtXZBack);
    LAYOUT_MEMBER(engine::LabelTTF, pNumber);
    LAYOUT_MEMBER(engine::Node, ptiaoback);
    LAYOUT_MEMBER(engine::Node, pList);

  private:
    void showPage(int page);
    void cardTapped(int position);
};
ENGINE_LOADER(PrtGHXuanzeUI);
