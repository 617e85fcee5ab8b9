// The tile-attack upgrade refused ("UIshengjibuzu.ccbi"): too few carrot coins; a way to the
// carrot shop and a close button.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class TileNoUpNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TileNoUpNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }

    /// `kind` 1 shows the plain notice banner instead of the upgrade title.
    void initView(int kind);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Sprite> pExitView, pToShopLuobo, pTitle;
    engine::RefPtr<engine::LayerColor> pPrtGHBack;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(TileNoUpNotify);
