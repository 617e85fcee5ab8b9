// The settings panel ("UIshezhi.ccbi"): music and sound switches, the tutorial replay, the
// about and help boxes, and the profile entry while online.
#pragma once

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

    engine::RefPtr<engine::Sprite> pBackgroundM, pSound;  // music and effects switches
    engine::RefPtr<engine::Sprite> pStudy, pAbout, pHelp, pBBS, pExitView;
    engine::RefPtr<engine::Node> pChangeWords;  // the caption of the profile entry
    engine::RefPtr<engine::LayerColor> pSetBack;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void showSwitches();
};
ENGINE_LOADER(setViewUI);
