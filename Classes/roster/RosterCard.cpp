/*
 * Gives list cards their shared set-up and tap animation; `prepareCard` must come first, because
 * the pulse relies on its centred anchor and colour cascade.
 */
#include "roster/RosterCard.h"

#include "data/UserContent.h"
#include "engine/Actions.h"

using namespace engine;

void RosterCard::prepareCard(int i) {
    index = i;
    setCascadeColorEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    // The whole card is what a finger presses.
    setMemberName("card");
    setPressable(true);
}

void RosterCard::pulse(std::function<void()> then) {
    constexpr int kPulseTag = 0x5e1;
    // The tag marks a running pulse; a second tap is dropped together with its `then`.
    if (getActionByTag(kPulseTag)) return;
    UserContent::usercontent()->ShowKaVideo(8);
    setColor({200, 200, 200});
    Action* a = Sequence::create(ScaleTo::create(0.15f, 1.1f, 0.8f),
                                 ScaleTo::create(0.2f, 0.95f, 1.1f), ScaleTo::create(0.2f, 1.0f),
                                 CallFunc::create([this, then = std::move(then)] {
                                     // The colour is restored before `then` runs, so whatever
                                     // `then` does starts from a card that looks normal.
                                     setColor({255, 255, 255});
                                     if (then) then();
                                 }));
    a->setTag(kPulseTag);
    runAction(a);
}
