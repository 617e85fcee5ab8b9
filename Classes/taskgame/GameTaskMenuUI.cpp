/*
 * Runs the task game's countdown and shows it, along with the carrot counter and the hopping pets.
 * initView has to come before startClock, as it sets timeLeft and the counter label; from then on
 * upDateshijian reschedules itself every second. At zero it calls onClockOut, waits while
 * carrotsFlying says so, then sets ended and calls onTimeUp once.
 */
#include "taskgame/GameTaskMenuUI.h"

#include <cstdio>
#include <string>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "roster/PetTeam.h"
#include "taskgame/TaskGameRules.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {
constexpr const char* kClockKey = "upDateshijian";
}  // namespace

void GameTaskMenuUI::initView() {
    timeLeft = TaskGameRules::kGameSeconds;
    goldLabel = ui::digitsInPlaceOf(mGoldNumber.get(), "Numbermoney.png", 12, 15, "0");
    showSeconds(timeLeft);
    setBarWidth(timeLeft * TaskGameRules::kBarPointsPerSecond);

    // A slot naming a pet the player does not own is an empty slot, as in the battle.
    const RosterRules::Slots team = PetTeam::shown();
    Sprite* pets[3] = {m_petOne.get(), m_petTwo.get(), m_petThe.get()};
    for (int i = 0; i < 3; ++i) {
        Sprite* pet = pets[i];
        if (!pet) continue;
        const int id = team[static_cast<std::size_t>(i)];
        if (id <= 0) {
            pet->setVisible(false);
            continue;
        }
        pet->setDisplayFrameWithName("PetIDNumber" + std::to_string(id) + ".png");
        // Each pet a little out of step with the one before, so they do not hop as one.
        const float tilt = i % 2 ? -8.0f : 8.0f;
        // The delay of 0, 0.1 or 0.2 seconds runs once; the callback then starts the endless hop,
        // whose up and down moves cancel out.
        pet->runAction(Sequence::create(
            DelayTime::create(0.1f * i), CallFuncN::create([tilt](Node* n) {
                n->runAction(RepeatForever::create(Sequence::create(
                    Spawn::create(MoveBy::create(0.3f, Vec2(0, 20)), RotateTo::create(0.3f, tilt)),
                    Spawn::create(MoveBy::create(0.3f, Vec2(0, -20)), RotateTo::create(0.3f, 0)))));
            })));
    }
}

void GameTaskMenuUI::addNumber(int type, int n) {
    if (type != kCarrots) return;
    carrotTotal += n;
    // carrotTotal is this display's own count, while battleCarrots keeps what it held and grows by
    // the same amount.
    UserContent::usercontent()->battleCarrots += n;
    ui::setNumber(goldLabel, carrotTotal);
}

void GameTaskMenuUI::startClock() { upDateshijian(); }

void GameTaskMenuUI::upDateshijian() {
    // Drops the pending tick, so a direct call cannot leave two clocks running.
    unschedule(kClockKey);
    if (ended) return;
    auto again = [this] { scheduleOnce([this](float) { upDateshijian(); }, 1.0f, kClockKey); };
    // A pause keeps the tick going but takes no time off, so play resumes within a second of its
    // end.
    if (UserContent::usercontent()->battlePaused) {
        again();
        return;
    }
    if (timeLeft > 0) {
        // Shows the value before it is lowered: a start at 30 shows 30 at once and reaches 0
        // thirty seconds later.
        showSeconds(timeLeft);
        setBarWidth(timeLeft * TaskGameRules::kBarPointsPerSecond);
        if (timeLeft == TaskGameRules::kFinalSecondsFrom && onFinalSeconds) onFinalSeconds();
        again();
        --timeLeft;
        return;
    }
    showSeconds(0);
    if (mMiaoImage) mMiaoImage->setVisible(false);
    // Called again on each tick that still waits for carrots, so the handler has to bear repeats.
    if (onClockOut) onClockOut();
    // The carrots of the last links still count: the end waits until they have landed.
    if (carrotsFlying && carrotsFlying()) {
        again();
        return;
    }
    ended = true;
    if (onTimeUp) onTimeUp();
}

void GameTaskMenuUI::showSeconds(int seconds) {
    if (!mdaojishi) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d 秒", seconds);
    mdaojishi->setString(text);
}

void GameTaskMenuUI::setBarWidth(float points) {
    if (!mMiaoImage) return;
    const float w = mMiaoImage->getContentSize().width;
    if (w > 0) mMiaoImage->setScaleX(points / w);
}

bool GameTaskMenuUI::onTouchBegan(Touch* touch) {
    if (!hit(mPauseButton.get(), touch)) return false;  // the board takes the rest
    // The touch is taken even when the game does not pause; only the image change depends on that.
    if (onPause && onPause()) UserContent::usercontent()->setSpriteImage(mPauseButton.get());
    return true;
}
