// The end-of-battle notice: "UIChongwuZhanbai.ccbi" when the pets are beaten, or
// "UIDaojuJiangli.ccbi" when the special tiles left on the board are about to fire. The host
// takes it away after a moment.
#pragma once

#include "app/LayoutPanel.h"

class JieshuView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(JieshuView)
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Layout file of a notice kind: 1 the pets are beaten, otherwise the prop reward.
    static const char* fileForKind(int kind);
    /// Plays the notice's sound: the game-over one for kind 1, the prop one otherwise.
    void initView(int kind);

    int kind = 0;
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
};
ENGINE_LOADER(JieshuView);
