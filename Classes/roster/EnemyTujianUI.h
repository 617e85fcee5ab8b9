// The monster handbook ("TUJIAN.ccbi"): every monster of the battle line, three cards a page;
// a met monster's card opens its monster card. Opened in the hub (kind 0) and from the
// battle's settlement (kind 1).
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"

class EnemySelectScrollView;

class EnemyTujianUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(EnemyTujianUI)
    int touchPriority() const override { return -6; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }

    void initView(int kind);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// A met monster's card was tapped: its monster card.
    std::function<void(int index)> onMonster;

    int kind = 0;
    EnemySelectScrollView* list = nullptr;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::LabelTTF, pNumber);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
    LAYOUT_MEMBER(engine::Node, pList);

  private:
    void showPage(int page);
};
ENGINE_LOADER(EnemyTujianUI);
