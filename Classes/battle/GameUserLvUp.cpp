/*
 * Shows the level and the diamond reward with looping animations, then pays out when the button is
 * pressed and released. The profile is updated before onTaken runs, so the callback sees the new
 * values.
 */
#include "battle/GameUserLvUp.h"

#include <algorithm>

#include "battle/GameLayerMenuUI.h"
#include "data/StaminaClock.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "ui/Widgets.h"

using namespace engine;

void GameUserLvUp::initView(int level) {
    UserContent::usercontent()->ShowKaVideo(28);
    ui::digitsInPlaceOf(pZuanshiNumber.get(), "Numberlv.png", 12, 14, std::to_string(kDiamonds));
    battleui::digitsInPlaceOf(pUserLv.get(), "Numberfenshu.png", 21, 26, std::to_string(level),
                              0.9f);
    if (pLight) pLight->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    if (pLingquButton)
        pLingquButton->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f, 1.0f))));
}

void GameUserLvUp::takeReward() {
    UserContent* uc = UserContent::usercontent();
    // Takes the larger value, so life already above the cap isn't lowered: with a cap of 30, 12
    // becomes 30 and 34 stays 34.
    uc->Life = std::max(uc->Life, StaminaClock::kRefillCap);
    uc->Diamond += kDiamonds;
    uc->setMyDate("Life", uc->Life);
    uc->setMyDate("Diamond", uc->Diamond);
}

bool GameUserLvUp::onTouchBegan(Touch* touch) {
    pressed_ = !isClosing() && hit(pLingquButton.get(), touch);
    if (pressed_) UserContent::usercontent()->setSpriteImage(pLingquButton.get());
    return true;
}

void GameUserLvUp::onTouchEnded(Touch* touch) {
    const bool was = pressed_;
    // Any release ends the press; the reward needs both press and release on the button while the
    // panel isn't closing.
    pressed_ = false;
    if (!was || isClosing() || !hit(pLingquButton.get(), touch)) return;
    std::function<void()> taken = std::move(onTaken);
    onTaken = nullptr;
    takeReward();
    rewardGiven = true;
    if (taken) taken();
}
