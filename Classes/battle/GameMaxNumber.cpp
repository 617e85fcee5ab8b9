/*
 * Shows a score as atlas digits before an endlessly turning node and hands button releases to the
 * host's callbacks. The share callback may run any number of times, the OK callback once.
 */
#include "battle/GameMaxNumber.h"

#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"

using namespace engine;

void GameMaxNumber::initView(int s) {
    score = s;
    scoreLabel = battleui::digitsInPlaceOf(pMaxNumber.get(), "Numberfenshu.png", 21, 26,
                                           std::to_string(score));
    if (pUpback) pUpback->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
}

void GameMaxNumber::playFanfare() { UserContent::usercontent()->ShowKaVideo(13); }

bool GameMaxNumber::onTouchBegan(Touch* touch) {
    pressFirst({pOKButton.get(), pShare.get()}, touch);
    return true;
}

void GameMaxNumber::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pShare.get()) {
        if (onShare) onShare();
        return;
    }
    // Taken out and cleared before the call, so a second release finds nothing to run, even if the
    // callback leads back here.
    std::function<void()> ok = std::move(onOK);
    onOK = nullptr;
    if (ok) ok();
}
