// The help box ("UIbangzhutanchu.ccbi"): how to play, and a close button.
#pragma once

#include "ui/CloseBoxPanel.h"

class HelpView : public CloseBoxPanel {
  public:
    ENGINE_CREATE_FUNC(HelpView)
    int touchPriority() const override { return -10; }
};
ENGINE_LOADER(HelpView);
