/*
 * Starts the sequence on entering if nothing is playing, then counts its ends in callback; the
 * node goes after the last run, or earlier if a replay cannot start.
 */
#include "battle/ShengmingbuZu.h"

using namespace engine;

void ShengmingbuZu::onEnter() {
    LayoutEffect::onEnter();
    LayoutAnimationManager* m = getAnimationManager();
    if (m && !m->isPlaying() && runs == 0) m->runAnimationsForSequenceNamed(kSequence);
}

void ShengmingbuZu::callback() {
    if (++runs < kRuns) {
        if (LayoutAnimationManager* m = getAnimationManager())
            if (m->runAnimationsForSequenceNamed(kSequence)) return;
    }
    removeThis();
}
