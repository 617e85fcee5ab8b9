// The message box ("UITishiNotify.ccbi") of the hub and the battle: a title line, a second
// line and a close button. It is also how a button that cannot act now says why.
#pragma once

#include <string>

#include "engine/LabelTTF.h"
#include "ui/CloseBoxPanel.h"

class TishiNotify : public CloseBoxPanel {
  public:
    ENGINE_CREATE_FUNC(TishiNotify)
    int touchPriority() const override { return -12; }

    /// Empty texts keep the layout's own lines.
    void initView(const std::string& title = {}, const std::string& line = {}) {
        if (pTitleText && !title.empty()) pTitleText->setString(title);
        if (pLineText && !line.empty()) pLineText->setString(line);
    }

    LAYOUT_MEMBER(engine::LabelTTF, pTitleText);
    LAYOUT_MEMBER(engine::LabelTTF, pLineText);
};
ENGINE_LOADER(TishiNotify);
