/*
 * Runs the countdown one step at a time. showStep plays the sound, animates the picture and
 * reports back through a callback, from which the scene can use afterGap to wait before the next
 * step. The scene holds the picture pointer between calls, and finish removes the picture and
 * clears that pointer.
 */
#include "battle/StartCountdown.h"

#include <utility>

#include "battle/BattleRules.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace engine;

namespace StartCountdown {

void showStep(Node& host, Sprite*& picture, int state, const Size& screen,
              std::function<void()> shown) {
    const BattleRules::CountdownStep step = BattleRules::countdownStep(state);
    UserContent::usercontent()->ShowKaVideo(step.sound);
    if (!picture) {
        picture = Sprite::createWithSpriteFrameName(step.picture);
        // An unknown frame gives an empty sprite, so the step still takes its usual time.
        if (!picture) picture = Sprite::create();
        if (picture) {
            picture->setPosition(screen.width / 2, screen.height * 2 / 3);
            host.addChild(picture, 100);
        }
    } else {
        picture->setDisplayFrameWithName(step.picture);
    }
    if (!picture) {
        if (shown) shown();
        return;
    }
    const float half = BattleRules::kCountdownStepSeconds / 2;
    picture->setOpacity(0);
    // The picture rises 30 in the first half and sinks 30 in the second, so it ends where it began
    // and the next step can reuse it without placing it again.
    picture->runAction(
        Sequence::create(Spawn::create(EaseBounceOut::create(MoveBy::create(half, Vec2(0, 30))),
                                       FadeIn::create(half)),
                         Spawn::create(EaseBounceOut::create(MoveBy::create(half, Vec2(0, -30))),
                                       FadeOut::create(half)),
                         CallFunc::create([shown = std::move(shown)] {
                             if (shown) shown();
                         })));
}

void afterGap(Node& host, std::function<void()> next) {
    // next is called without a check, so it must not be empty.
    host.scheduleOnce([next = std::move(next)](float) { next(); },
                      BattleRules::kCountdownGapSeconds, "ShowGoGame");
}

void finish(Sprite*& picture) {
    if (picture) picture->removeFromParent(true);
    // The pointer is the caller's own. Cleared, it makes a later showStep create a new picture
    // instead of using the removed one.
    picture = nullptr;
}

}  // namespace StartCountdown
