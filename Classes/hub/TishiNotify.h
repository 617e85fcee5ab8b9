// The hub's message box ("UITishiNotify.ccbi"): the picture and text are the layout's; a close
// button takes it away.
#pragma once

#include "hub/CloseBoxPanel.h"

class TishiNotify : public CloseBoxPanel {
  public:
    ENGINE_CREATE_FUNC(TishiNotify)
    int touchPriority() const override { return -12; }

  protected:
    void close() override;
};
ENGINE_LOADER(TishiNotify);
