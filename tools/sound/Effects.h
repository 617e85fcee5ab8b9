// Recipes of the game's sound effects. Each returns a finished mono buffer at kRate.
#pragma once

#include "Dsp.h"

namespace snd::fx {

Mono countdownTick();   // revive offer, once a second
Mono countdownReady();  // battle start, first count
Mono countdownSet();    // battle start, second count
Mono countdownGo();     // battle start, go
Mono luckyDraw();
Mono defeat();
Mono victory();
Mono fight();
Mono skill();
Mono takeABeat();
Mono strike();
Mono button();
Mono colourBomb();
Mono petAttack();
Mono tileRemove();
Mono petToTile();
Mono newBest();
Mono bomb();
Mono teamDown();
Mono heal();
Mono linkNote(int step);  // 0..6, rising with the link's length
Mono scoreCount();
Mono propsLeft();
Mono superBomb();
Mono petHurt();
Mono levelUp();
Mono wheelTick();
Mono wheelStop();
Mono capture();
Mono petFalls();
Mono prizeShown();
Mono superAttack();
Mono fusion();
Mono petUpgrade();

}  // namespace snd::fx
