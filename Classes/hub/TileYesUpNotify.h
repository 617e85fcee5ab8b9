// The tile-attack upgrade ("UIshengjichenggong.ccbi"): opening it buys the next level and
// shows the new fruit, level and attack; its button closes it.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class TileYesUpNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TileYesUpNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Buys the level for `price` carrot coins (once per tutorial) and shows the result.
    void initView(int price);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Node> pExitView;
    engine::RefPtr<engine::LayerColor> pPauseBack;
    engine::RefPtr<engine::Sprite> pBullet;
    engine::RefPtr<engine::Node> pLevel, pAttack;
    engine::LabelAtlas* levelLabel = nullptr;
    engine::LabelAtlas* attackLabel = nullptr;
    /// Whether opening it raised the level.
    bool upgraded = false;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    bool pressed_ = false;
};
ENGINE_LOADER(TileYesUpNotify);
