// The hub's message box ("UITishiNotify.ccbi"): the picture and text are the layout's; a close
// button takes it away.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class TishiNotify : public LayoutPanel {
public:
    ENGINE_CREATE_FUNC(TishiNotify)
    int touchPriority() const override { return -12; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Sprite> pExitView;
    engine::RefPtr<engine::LayerColor> pPauseBack;

protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(TishiNotify);
