// The message panel ("UImeirirenwu.ccbi") of the hub and the battle: today's task with its
// title, or, for a code of the game's notice table, one line of news without it.
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"

class TaskViewUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TaskViewUI)
    // Over everything, the waiting overlay included: a reply's notice must be readable.
    int touchPriority() const override { return -512; }
    bool dismissesWaitOverlay() const override { return true; }
    engine::Node* backdrop() const override { return pTaskBack.get(); }
    engine::Node* closeButton() const override { return pTaskButton.get(); }

    /// The notice line of `code`; null for a code the table does not hold (which shows the
    /// daily task).
    static const char* noticeText(int code);

    /// Fills the panel for `code`: a notice (title hidden), or today's task (title shown).
    void initView(int code);
    /// The code the panel was opened with.
    int code() const { return code_; }
    /// Whether it shows today's task rather than a notice.
    bool showsTask() const { return noticeText(code_) == nullptr; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    LAYOUT_MEMBER(engine::Node, pTaskImage);
    LAYOUT_MEMBER(engine::LabelTTF, pTaskTTF);
    LAYOUT_BUTTON(engine::Node, pTaskButton);
    LAYOUT_MEMBER(engine::LayerColor, pTaskBack);
    LAYOUT_MEMBER(engine::Node, pTitle);

  private:
    int code_ = 0;
};
ENGINE_LOADER(TaskViewUI);
