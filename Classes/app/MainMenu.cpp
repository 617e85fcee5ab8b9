/*
 * Sets up the start scene and takes the player out of it. On init it places the background, the
 * start panel and the frame names, then sends the server request and covers the scene with a wait
 * overlay. The start panel decides what follows: a loaded profile calls removeUI, a first run
 * calls initLoad. The exits meet in moveToOtherScene, which acts once per scene object and picks
 * the next scene.
 */
#include "app/MainMenu.h"

#include "app/LoadDataUI.h"
#include "app/MainMenuUI.h"
#include "app/Network.h"
#include "app/PanelHost.h"
#include "app/Scenes.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

MainMenu* MainMenu::maininstance = nullptr;

MainMenu::MainMenu() { maininstance = this; }

MainMenu::~MainMenu() {
    // A newer start scene may have registered itself before this one is destroyed; without the
    // test its pointer would be lost.
    if (maininstance == this) maininstance = nullptr;
}

Scene* MainMenu::scene() {
    Scene* s = Scene::create();
    if (MainMenu* layer = MainMenu::create()) s->addChild(layer);
    return s;
}

namespace {

// Adds to element 1 of each listed rectangle in place, so running the same moves twice shifts them
// twice.
void moveRects(auto& rects, std::initializer_list<std::pair<int, int>> moves) {
    for (auto [index, dy] : moves) rects[static_cast<size_t>(index)][1] += dy;
}

}  // namespace

bool MainMenu::init() {
    if (!Layer::init()) return false;
    UserContent* uc = UserContent::usercontent();
    if (network::adsOn()) uc->diaoyongJavaFuncAD("showWPPopAd");

    const Size win = Director::getInstance()->getWinSize();
    // Only a frame exactly 1136 high counts as tall; any other height gets the short picture and
    // unshifted rectangles.
    const bool tall = Director::getInstance()->getFrameSize().height == 1136;
    uc->isTallScreen = tall ? 1 : 0;
    if (tall) {
        // The tutorial's highlight rectangles were laid out for the short screen.
        static bool moved = false;
        // The rectangles are static and outlive the scene, so a later start scene must not add the
        // offsets again.
        if (!moved) {
            moved = true;
            moveRects(UserContent::StudyTestRect3, {{0, 44}, {1, 44}});
            moveRects(UserContent::StudyTestRect4,
                      {{0, 44}, {2, 44}, {3, 44}, {4, 44}, {7, 44}, {1, 30}});
            moveRects(UserContent::StudyTestRect5, {{0, 20}, {1, 20}, {6, 20}, {5, 92}});
            moveRects(UserContent::StudyTestRect6, {{0, 44}, {2, 44}, {3, 44}, {4, 44}});
        }
    }
    if (Sprite* back = Sprite::create(tall ? "MenuBack_iphone5.png" : "MenuBack.png")) {
        back->setPosition(win.width / 2, win.height / 2);
        addChild(back, 0, 122);
    }
    initmain();
    getDate();
    // When an overlay is already up, neither a second request nor a second overlay is started.
    if (!network::waitShown()) {
        network::sendInit();
        network::showWait(this);
    }
    uc->applyStoredSoundSwitches();
    schedule([this](float dt) { jishiRemoveLoading(dt); }, "jishiRemoveLoading", 1.0f);
    return true;
}

void MainMenu::initmain() {
    if (pMainMenuUI) return;
    LayoutPanel* loaded =
        panels::loadPanel(this, "MainSceneUI.ccbi", "MainMenuUI", loaderFor<MainMenuUI>());
    // The cast gives null both for a failed load and for a wrong root class; pMainMenuUI then
    // stays null, so a later call can try again.
    auto* panel = dynamic_cast<MainMenuUI*>(loaded);
    if (!panel) return;
    pMainMenuUI = panel;
    panel->initView();
    addChild(panel, 1);
}

void MainMenu::getDate() {
    // Only the frame names are read now: the start scene shows few of these pictures, and
    // decoding them all held back its first frame. Each sheet is read when first used.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"PetHeadImage", "PetIDNumber0", "PetIDNumber1", "ccbResources/JIAOXUE",
          "ccbResources/RENWU", "zidan", "ccbResources/UItongyong", "ccbResources/UIDJshop",
          "ccbResources/UICWshop", "ccbResources/UIgerenxinxi", "shequtouxiang110",
          "ccbResources/UIxinjiaanniu"}) {
        frames->addSpriteFramesWhenUsed(std::string(sheet) + ".plist");
    }
    struct Loose {
        std::string frame, file;
        float w, h;
    };
    std::vector<Loose> loose = {{"UIkuang0M.png", "ccbResources/UIkuang0M.png", 616, 790},
                                {"UIkuangL.png", "ccbResources/UIkuangL.png", 634, 818},
                                {"guang.png", "ccbResources/guang.png", 256, 256}};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "shandian" + std::to_string(i) + ".png";
        loose.push_back({name, name, 27, 87});
    }
    // The sizes are the pictures' pixels.
    for (const Loose& l : loose)
        frames->addImageFrameWhenUsed(l.frame, l.file, Rect(0, 0, l.w, l.h));
}

// The timer from init repeats, so it is taken off before a one-shot goes under the same key. Calls
// 1 to 10 each arm another second and call 11 drops the overlay, about 11 seconds after init.
void MainMenu::jishiRemoveLoading(float) {
    unschedule("jishiRemoveLoading");
    ++loadTicks;
    if (loadTicks < 11) {
        scheduleOnce([this](float dt) { jishiRemoveLoading(dt); }, 1.0f, "jishiRemoveLoading");
    } else {
        network::dismissWait();
    }
}

void MainMenu::initLoad() { pLoadDataUI.open(); }

void MainMenu::LoadUIBack() { pLoadDataUI.back(); }

void MainMenu::removeActionLoadUI() {
    // With no loading panel there is nothing to slide, so the scene is left at once.
    if (!pLoadDataUI) {
        moveToOtherScene();
        return;
    }
    LoadDataUI* panel = pLoadDataUI;
    panels::fadeBackdrop(panel, 0, 0.1f);
    const float h = panel->getContentSize().height;
    panel->runAction(Sequence::create(EaseSineOut::create(MoveTo::create(0.2f, Vec2(0, -h))),
                                      CallFunc::create([this] { removeLoadUI(); })));
}

void MainMenu::removeLoadUI() { moveToOtherScene(); }

void MainMenu::removeUI() { moveToOtherScene(); }

void MainMenu::moveToOtherScene() {
    // More than one path can ask to leave; the flag keeps the panels from being removed and the
    // scene from being replaced twice.
    if (leaving_) return;
    leaving_ = true;
    if (pMainMenuUI) pMainMenuUI->unscheduleUpdate();
    if (pLoadDataUI) pLoadDataUI->unscheduleUpdate();
    if (MainMenuUI* start = pMainMenuUI) {
        // The member is cleared first because detaching may destroy the panel.
        pMainMenuUI = nullptr;
        panels::detachPanel(start);
    }
    pLoadDataUI.remove();
    // The scene change comes last, after both panels are gone. Teaching equal to 1 leads to the
    // battle, any other value to the hub.
    scenes::go(UserContent::usercontent()->Teaching == 1 ? scenes::Kind::Battle
                                                         : scenes::Kind::PropsMenu);
}
