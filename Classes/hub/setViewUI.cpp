/*
 * Switches music and effects, restarts the tutorial and passes the other entries to the host's
 * callbacks. The profile object holds the live switch states, the settings store keeps them, and
 * the pictures are redrawn from the profile after each change. The two switches act as soon as
 * they are touched, the other buttons on release.
 */
#include "hub/setViewUI.h"

#include "app/GameState.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "online/LinkNewwork.h"

using namespace engine;

// A reference to the slot in the game state, not a second pointer: a write through either name
// shows in both.
setViewUI*& setViewUI::setViewUIInstance = GameState::current.settingsPanel;

setViewUI::setViewUI() { setViewUIInstance = this; }

setViewUI::~setViewUI() {
    // If a newer panel has registered itself before this one is destroyed, its entry must survive.
    if (setViewUIInstance == this) setViewUIInstance = nullptr;
}

void setViewUI::initView() {
    // The profile entry is the online account's; the community entry has nothing behind it:
    // a button with nothing to do is not shown.
    if (pHelp) pHelp->setVisible(bool(onProfile) && LinkNewwork::link()->switchOn);
    if (pChangeWords) pChangeWords->setVisible(false);
    if (pBBS) pBBS->setVisible(false);
    showSwitches();
}

void setViewUI::showSwitches() {
    const UserContent* uc = UserContent::usercontent();
    if (pBackgroundM) pBackgroundM->setDisplayFrameWithName(uc->musicOn ? "Set4.png" : "Set5.png");
    if (pSound) pSound->setDisplayFrameWithName(uc->effectsOn ? "Set2.png" : "Set3.png");
}

namespace {

void storeSwitch(const char* key, bool on) {
    // Without a settings service the switch still works, but nothing is stored. The flush follows
    // each change rather than waiting for a later save.
    if (Settings* s = services().settings) {
        s->setBool(key, on);
        s->flush();
    }
}

}  // namespace

void setViewUI::switchMusic() {
    UserContent* uc = UserContent::usercontent();
    if (uc->musicOn) {
        uc->musicOn = false;
        uc->stopBackVideo();
        storeSwitch(settingkeys::isOpenBackgroundMusic, false);
    } else {
        uc->musicOn = true;
        storeSwitch(settingkeys::isOpenBackgroundMusic, true);
        uc->initBackVideo(0);
    }
    // Picks the pictures from the profile's flags, so it has to follow the change.
    showSwitches();
}

void setViewUI::switchEffects() {
    UserContent* uc = UserContent::usercontent();
    if (uc->effectsOn) {
        uc->effectsOn = false;
        uc->setVideoEffect(0);
        storeSwitch(settingkeys::isOpenEffectMusic, false);
    } else {
        uc->setVideoEffect(1);
        storeSwitch(settingkeys::isOpenEffectMusic, true);
        uc->effectsOn = true;
    }
    showSwitches();
}

void setViewUI::replayTutorial() {
    UserContent* uc = UserContent::usercontent();
    // The tutorial state is set up in full before `onReplay` hands control to the host.
    uc->setTeachingMap();
    uc->teachStep = 0;
    uc->teachMode = 1;
    uc->teachReplay = true;
    if (onReplay) onReplay();
}

bool setViewUI::onTouchBegan(Touch* touch) {
    // A closing panel still claims the touch but does nothing with it.
    if (isClosing()) return true;
    UserContent* uc = UserContent::usercontent();
    if (hit(pBackgroundM.get(), touch)) {
        uc->setSpriteImage(pBackgroundM.get());
        switchMusic();
    } else if (hit(pSound.get(), touch)) {
        // The sound goes after the switch, so turning effects off is silent.
        switchEffects();
        uc->setSpriteImage(pSound.get());
    } else {
        // The chain stops at the first button that takes the press, so one touch presses at most
        // one.
        press(pStudy.get(), touch) || press(pAbout.get(), touch) || press(pHelp.get(), touch) ||
            press(pBBS.get(), touch) || press(pExitView.get(), touch);
    }
    return true;
}

void setViewUI::onTouchEnded(Touch* touch) {
    if (released(pStudy.get(), touch)) {
        replayTutorial();
    } else if (released(pAbout.get(), touch)) {
        if (onAbout) onAbout();
    } else if (released(pHelp.get(), touch)) {
        // Tested again here because the online switch may have changed since `initView` decided
        // whether to show the button.
        if (onProfile && LinkNewwork::link()->switchOn) onProfile();
    } else if (released(pExitView.get(), touch)) {
        requestClose();
    }
}
