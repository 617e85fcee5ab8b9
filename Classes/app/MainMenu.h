// The start scene: title picture, pulsing start button, the wait for the game server and, on
// the very first run, the loading panel while the save is set up.
#pragma once

#include "app/PanelHost.h"
#include "engine/Layer.h"

class MainMenuUI;
class LoadDataUI;

class MainMenu : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(MainMenu)
    /// A new scene holding a new start scene.
    static engine::Scene* scene();
    /// The live start scene, null when none.
    static MainMenu* maininstance;
    MainMenu();
    ~MainMenu() override;
    bool init() override;

    /// Builds the start panel unless it exists.
    void initmain();
    /// Preloads the sprite sheets and the loose pictures used as frames.
    void getDate();
    /// Shows the first-run loading panel unless it exists.
    void initLoad();
    /// Fades the loading panel's backdrop in.
    void LoadUIBack();
    /// Slides the loading panel out, then leaves the scene.
    void removeActionLoadUI();
    void removeLoadUI();
    /// Leaves the start scene after a normal load.
    void removeUI();
    /// Removes the panels and replaces the scene: the tutorial battle or the hub.
    void moveToOtherScene();
    /// One second of the network wait.
    void jishiRemoveLoading(float dt);

    MainMenuUI* pMainMenuUI = nullptr;
    panels::PanelSlot<LoadDataUI> pLoadDataUI{
        this,
        {.file = "UILoadData.ccbi", .className = "LoadDataUI", .zOrder = 2, .backOpacity = 125}};
    int loadTicks = 0;

  private:
    bool leaving_ = false;
};
