// The help box ("UIbangzhutanchu.ccbi"): how to play, and a close button.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class HelpView : public LayoutPanel {
public:
    ENGINE_CREATE_FUNC(HelpView)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Sprite> pExitView;
    engine::RefPtr<engine::LayerColor> pPauseBack;

protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(HelpView);
