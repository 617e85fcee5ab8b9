// The settings panel ("UIshezhi.ccbi"): music and sound switches, the tutorial replay, the
// about and help boxes, and the profile entry while online.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class setViewUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(setViewUI)
    setViewUI();
    ~setViewUI() override;
    static setViewUI*& setViewUIInstance;
    int touchPriority() const override { return -5; }
    engine::Node* backdrop() const override { return pSetBack.get(); }

    /// Online entries only while online; the two switches as they stand.
    void initView();
    /// Turns the menu music off or back on, and stores the choice.
    void switchMusic();
    /// Turns the sound effects off or back on, and stores the choice.
    void switchEffects();
    /// Plays the tutorial battle again.
    void replayTutorial();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return pExitView.get(); }

    std::function<void()> onAbout;   // the about box
    std::function<void()> onReplay;  // the hub leaves for the tutorial battle

    LAYOUT_BUTTON(engine::Sprite, pBackgroundM);
    LAYOUT_BUTTON(engine::Sprite, pSound);  // music and effects switches
    LAYOUT_BUTTON(engine::Sprite, pStudy);
    LAYOUT_BUTTON(engine::Sprite, pAbout);
    LAYOUT_BUTTON(engine::Sprite, pHelp);
    LAYOUT_BUTTON(engine::Sprite, pBBS);
    LAYOUT_BUTTON(engine::Sprite, pExitView);
    LAYOUT_MEMBER(engine::Node, pChangeWords);  // the caption of the profile entry
    LAYOUT_MEMBER(engine::LayerColor, pSetBack);

  private:
    void showSwitches();
};
ENGINE_LOADER(setViewUI);
