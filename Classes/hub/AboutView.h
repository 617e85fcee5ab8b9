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

    engine::RefPtr<engine::Sprite> pExitView;
    engine::RefPtr<engine::LayerColor> pPauseBack;
    engine::RefPtr<engine::LabelTTF> UserName;
    engine::RefPtr<engine::Node> pNumber;     // where the best score goes
    engine::LabelAtlas* bestScore = nullptr;  // child of the panel once shown

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(AboutView);
