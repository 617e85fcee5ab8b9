// The start panel: the pulsing start button, which accepts one press.
#pragma once

#include "app/LayoutPanel.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class MainMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(MainMenuUI)
    MainMenuUI();
    ~MainMenuUI() override;
    static MainMenuUI* MainMenuUIinstance;
    int touchPriority() const override { return -9; }

    /// Adds the start button and starts its pulse.
    void initView();
    /// Accepts the press once, then loads.
    void setTouchType();
    /// Loads the profile and leaves the start scene (or starts the first-run set-up).
    void buttonOK();
    /// Save upgrade from the stored data version.
    static void UpUserDate(const std::string& stored);

    bool onTouchBegan(engine::Touch* touch) override;
    std::function<void(engine::Node*)> onResolveCallback(engine::Ref* target,
                                                         const std::string& name) override;

    engine::Sprite* startButton = nullptr;
    bool startPressed = false;
    /// The notice that the save cannot be opened (null until that happened).
    engine::LabelTTF* saveNotice = nullptr;

  private:
    void showSaveUnusable();
};
ENGINE_LOADER(MainMenuUI);
