#include "app/MainMenuUI.h"

#include "app/MainMenu.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

MainMenuUI* MainMenuUI::MainMenuUIinstance = nullptr;

MainMenuUI::MainMenuUI() { MainMenuUIinstance = this; }

MainMenuUI::~MainMenuUI() {
    if (MainMenuUIinstance == this) MainMenuUIinstance = nullptr;
}

void MainMenuUI::initView() {
    startButton = Sprite::create("Button.png");
    if (!startButton) return;
    const Size win = Director::getInstance()->getWinSize();
    startButton->setPosition(win.width / 2,
                             win.height / 2 + startButton->getContentSize().height / 2);
    addChild(startButton);
    startButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f))));
}

bool MainMenuUI::onTouchBegan(Touch* touch) {
    if (startPressed) return true;
    if (startButton && hit(startButton, touch)) {
        startButton->stopAllActions();
        startButton->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f),
                                                CallFunc::create([this] { setTouchType(); })));
    }
    return true;
}

void MainMenuUI::setTouchType() {
    if (startPressed) return;
    startPressed = true;
    buttonOK();
}

std::function<void(Node*)> MainMenuUI::onResolveCallback(Ref*, const std::string& name) {
    if (name == "onPressButton") return [this](Node*) { buttonOK(); };
    return {};
}

void MainMenuUI::buttonOK() {
    UserContent* uc = UserContent::usercontent();
    switch (SaveLoader::loadProfile()) {
        case SaveLoader::LoadResult::CannotOpen:
            // The save cannot be read: stay here with the button pressed, refresh the counters.
            uc->updateLocalCount();
            return;
        case SaveLoader::LoadResult::GameDataBroken:
            return;  // logged by the load: no battle can be fought without the creature table
        case SaveLoader::LoadResult::FirstRun:
            if (MainMenu::maininstance) MainMenu::maininstance->initLoad();
            uc->updateJson();
            uc->updateLocalCount();
            return;
        case SaveLoader::LoadResult::Loaded:
            if (MainMenu::maininstance) MainMenu::maininstance->removeUI();
            SaveLoader::finishStart();
            return;
    }
}

void MainMenuUI::UpUserDate(const std::string& stored) { SaveLoader::UpUserDate(stored); }
