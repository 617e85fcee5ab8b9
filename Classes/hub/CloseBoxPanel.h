// A hub box whose only button closes it: the backdrop and the close button, bound by name.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class CloseBoxPanel : public LayoutPanel {
  public:
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    void initView() {}
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::RefPtr<engine::Sprite> pExitView;
    engine::RefPtr<engine::LayerColor> pPauseBack;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
    /// Asks the hub to close this box.
    virtual void close() = 0;
};
