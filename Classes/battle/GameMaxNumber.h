// The new-best panel ("UIzuixingaofen.ccbi"): a turning light behind the new best score, a
// share button and an OK button after which the settlement opens.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
}

class GameMaxNumber : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameMaxNumber)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Shows `score` and starts the light turning.
    void initView(int score);
    /// The backdrop has faded in: the fanfare.
    void playFanfare();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// The OK button; runs once.
    std::function<void()> onOK;
    /// The share button.
    std::function<void()> onShare;

    int score = 0;
    engine::LabelAtlas* scoreLabel = nullptr;
    LAYOUT_MEMBER(engine::Node, pUpback);
    LAYOUT_MEMBER(engine::Node, pMaxNumber);
    LAYOUT_BUTTON(engine::Node, pShare);
    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
};
ENGINE_LOADER(GameMaxNumber);
