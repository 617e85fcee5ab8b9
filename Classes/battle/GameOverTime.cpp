/*
 * Runs a countdown beside a revive and a refuse button. initView fills the labels and starts a
 * one-second timer; tick lowers the count and ends in refuse, the same path the exit button takes.
 * holdCount and resumeCount pause and continue it without touching the seconds left.
 */
#include "battle/GameOverTime.h"

#include <algorithm>

#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
const char* const kTickKey = "GameOverTime.tick";
constexpr int kTickSound = -1;
}  // namespace

void GameOverTime::initView(int petId, int score, int best, int price) {
    if (auto* pic = dynamic_cast<Sprite*>(ppetImage.get())) {
        pic->setSpriteFrame("PetIDNumber" + std::to_string(petId) + ".png");
    }
    scoreLabel = battleui::digitsInPlaceOf(pNowNumber.get(), "Numberjiesuan.png", 11, 13,
                                           std::to_string(score));
    bestLabel = battleui::digitsInPlaceOf(pMaxNumber.get(), "Numberjiesuan.png", 11, 13,
                                          std::to_string(best));
    priceLabel = battleui::digitsInPlaceOf(pzsNumber.get(), "Numberanniu.png", 17, 23,
                                           std::to_string(price));
    secondsLeft = kSeconds;
    timeLabel = battleui::digitsInPlaceOf(pTimeNumber.get(), "NumbertimeDJS.png", 44, 52,
                                          std::to_string(secondsLeft));
    // Comes after the seconds are reset, because resumeCount won't start a count that stands at 0.
    resumeCount();
}

void GameOverTime::holdCount() {
    counting_ = false;
    unschedule(kTickKey);
}

void GameOverTime::resumeCount() {
    // Calling this twice is harmless: a running count isn't scheduled again, and a closing panel
    // or a finished count stays stopped.
    if (counting_ || isClosing() || secondsLeft <= 0) return;
    counting_ = true;
    schedule([this](float) { tick(); }, kTickKey, 1.0f);
}

void GameOverTime::tick() {
    if (isClosing()) {
        holdCount();
        return;
    }
    // The first tick comes a second after the start and shows 9; the tenth reaches 0 and refuses.
    secondsLeft = std::max(0, secondsLeft - 1);
    UserContent::usercontent()->ShowKaVideo(kTickSound);
    if (timeLabel) {
        timeLabel->setString(std::to_string(secondsLeft));
        // The pulse restarts from normal size, so ticks that come close together can't leave the
        // digits enlarged.
        timeLabel->stopAllActions();
        timeLabel->setScale(1.0f);
        timeLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), DelayTime::create(0.1f),
                                              ScaleTo::create(0.2f, 1.0f)));
    }
    if (secondsLeft == 0) refuse();
}

void GameOverTime::refuse() {
    holdCount();
    // Both callbacks are cleared before the refusal runs, so a later press of either button does
    // nothing, and the host may close the panel from inside the call.
    std::function<void()> action = std::move(onRefuse);
    onRefuse = nullptr;
    onRevive = nullptr;
    if (action) action();
}

bool GameOverTime::onTouchBegan(Touch* touch) {
    pressFirst({pOkButton.get(), pExitView.get()}, touch);
    return true;
}

void GameOverTime::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pExitView.get()) {
        refuse();
        return;
    }
    // Copied: the host may close the panel (and clear the callbacks) from inside it.
    std::function<void()> revive = onRevive;
    // onRevive is left in place here, unlike in refuse, so the button works again if the offer
    // stays open.
    if (revive) revive();
}
