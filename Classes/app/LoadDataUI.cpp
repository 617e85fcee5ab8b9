/*
 * Shows progress messages while a first-run save is set up, then has the main menu remove the
 * loading view. `initView` starts the sequence and `Prt` does the work.
 */
#include "app/LoadDataUI.h"

#include "app/MainMenu.h"
#include "data/ProfileSnapshot.h"
#include "data/SaveLoader.h"
#include "engine/LabelTTF.h"

using namespace engine;

const std::array<std::string, 4> LoadDataUI::loadMessages = {"初始化信息", "初始化道具资源",
                                                             "初始化敌人资源", "初始化游戏"};
Json::Value& LoadDataUI::json_userInfo = ProfileSnapshot::json_userInfo;
Json::Value& LoadDataUI::json_userInfo2 = ProfileSnapshot::json_userInfo2;

LoadDataUI::LoadDataUI() = default;

LoadDataUI::~LoadDataUI() = default;

void LoadDataUI::showMessage(const std::string& text) {
    if (pLoadName) pLoadName->setString(text);
}

void LoadDataUI::initView() {
    if (pLoadBack) pLoadBack->setOpacity(0);
    showMessage(loadMessages[0]);
    // The one-second delay lets the first message be drawn before the set-up starts.
    scheduleOnce([this](float dt) { Prt(dt); }, 1.0f, "Prt");
}

void LoadDataUI::Prt(float) {
    if (ran_) return;
    // Set before the work, so a repeated call cannot run the set-up twice.
    ran_ = true;
    SaveLoader::firstRunSetup([this](const std::string& text) { showMessage(text); });
    // Keep this last: the removal may release this view.
    if (MainMenu::maininstance) MainMenu::maininstance->removeActionLoadUI();
}

void LoadDataUI::setUserJson() { ProfileSnapshot::setUserJson(); }

bool LoadDataUI::getUserJson() { return ProfileSnapshot::getUserJson(); }
