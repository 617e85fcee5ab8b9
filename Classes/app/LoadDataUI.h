// The first-run loading panel: shows what is being set up while the save is created.
#pragma once

#include <json/json.h>

#include <array>
#include <string>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"

namespace engine {
class LabelTTF;
}

class LoadDataUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(LoadDataUI)
    LoadDataUI();
    ~LoadDataUI() override;
    engine::Node* backdrop() const override { return pLoadBack.get(); }

    /// Backdrop clear, first message, set-up in 1 s.
    void initView();
    /// The first-run set-up of the save, then the start scene is left.
    void Prt(float dt = 0);
    /// Shows one of the loading texts.
    void showMessage(const std::string& text);
    /// Rebuilds the upload snapshot from the profile.
    static void setUserJson();
    /// Adopts the profile received from the game server.
    static bool getUserJson();

    static Json::Value& json_userInfo;
    static Json::Value& json_userInfo2;

    LAYOUT_MEMBER(engine::LabelTTF, pLoadName);
    LAYOUT_MEMBER(engine::LayerColor, pLoadBack);
    static const std::array<std::string, 4> loadMessages;

  private:
    bool ran_ = false;
};
ENGINE_LOADER(LoadDataUI);
