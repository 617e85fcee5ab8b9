// The about box ("UIguanyu.ccbi"): the game's credits and the player's best score.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class AboutView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(AboutView)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Puts the best score, in level digits, where the layout's number stands.
    void initView();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }

    LAYOUT_BUTTON(engine::Sprite, pExitView);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_MEMBER(engine::LabelTTF, UserName);
    LAYOUT_MEMBER(engine::Node, pNumber);     // where the best score goes
    engine::LabelAtlas* bestScore = nullptr;  // child of the panel once shown
};
ENGINE_LOADER(AboutView);
