#include "app/MainMenuUI.h"

#include "app/GameState.h"
#include "app/MainMenu.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Sprite.h"

using namespace engine;

MainMenuUI*& MainMenuUI::MainMenuUIinstance = GameState::current.mainMenuUI;

MainMenuUI::MainMenuUI() { MainMenuUIinstance = this; }

MainMenuUI::~MainMenuUI() {
    if (MainMenuUIinstance == this) MainMenuUIinstance = nullptr;
}

void MainMenuUI::initView() {
    startButton = Sprite::create("Button.png");
    if (!startButton) return;
    startButton->setMemberName("startButton");  // made here, not by the layout: named for tools
    startButton->setPressable(true);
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
        UserContent::usercontent()->ShowKaVideo(8);  // the button's press sound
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
            // The save cannot be read: stay here with the button pressed, refresh the counters,
            // and tell the player (and whoever runs the game) instead of hanging mutely.
            uc->updateLocalCount();
            showSaveUnusable();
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

void MainMenuUI::showSaveUnusable() {
    const Files* files = services().files;
    const std::string path = files ? files->writablePath("MyZorb.db") : "MyZorb.db";
    log("start: the save %s cannot be opened; the game stays on the start screen", path.c_str());
    reportFault("the save " + path + " cannot be opened");
    if (saveNotice) return;
    const Size win = Director::getInstance()->getWinSize();
    // "The save cannot be opened: check the storage", between the tagline and the tap hint.
    saveNotice = LabelTTF::create("存档无法打开，请检查存储空间", "Arial", 15);
    saveNotice->setColor(Color3B(200, 30, 30));
    saveNotice->setPosition(win.width / 2, win.height * 0.37f);
    addChild(saveNotice, 10);
}

void MainMenuUI::UpUserDate(const std::string& stored) { SaveLoader::UpUserDate(stored); }
