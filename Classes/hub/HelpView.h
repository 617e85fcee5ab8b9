// The help box ("UIbangzhutanchu.ccbi"): how to play, and a close button.
#pragma once

#include "hub/CloseBoxPanel.h"

class HelpView : public CloseBoxPanel {
  public:
    ENGINE_CREATE_FUNC(HelpView)
    int touchPriority() const override { return -10; }

  protected:
    void close() override;
};
ENGINE_LOADER(HelpView);
