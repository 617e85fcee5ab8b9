/*
 * Pays out the newbie pack and shows its amounts. A press and release on the button leads to
 * `claim`, which raises `claimed`, calls `grant` and closes the panel whether or not anything was
 * paid. `grant` acts only at tutorial step 2 and moves it to 3 in the same store, so a repeated
 * call finds nothing due.
 */
#include "hub/NewPacksUI.h"

#include "data/UserContent.h"
#include "engine/Log.h"
#include "ui/Widgets.h"

using namespace engine;

bool NewPacksUI::grant() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Teaching != 2) return false;
    // Pack and progress land together: a kill in between can neither lose nor repeat it.
    const bool stored = uc->storeTogether({{"GameGold", uc->GameGold + kCarrots},
                                           {"Diamond", uc->Diamond + kDiamonds},
                                           {"Props0", uc->Props0 + 1},
                                           {"Props1", uc->Props1 + 1},
                                           {"Props2", uc->Props2 + 1},
                                           {"Props4", uc->Props4 + 1},
                                           {"Teaching", 3}});
    if (!stored) log("newbie pack: the save refused it; nothing granted");
    return stored;
}

void NewPacksUI::initView() {
    ui::digitsInPlaceOf(ploboNumber.get(), "Numberjiangli.png", 13, 15, std::to_string(kCarrots));
    ui::digitsInPlaceOf(pZuanshiNumber.get(), "Numberjiangli.png", 13, 15,
                        std::to_string(kDiamonds));
    for (Node* n :
         {pPropsNumber0.get(), pPropsNumber1.get(), pPropsNumber2.get(), pPropsNumber3.get()})
        ui::digitsInPlaceOf(n, "Numberjiangli.png", 13, 15, "1");
}

void NewPacksUI::claim() {
    if (claimed || isClosing()) return;
    // Set before the grant, so a second release while the panel closes does nothing; a refused
    // save is not retried from here.
    claimed = true;
    if (grant() && onClaimed) onClaimed();
    requestClose();
}

bool NewPacksUI::onTouchBegan(Touch* touch) {
    press(pExitPrtOpen.get(), touch);
    return true;
}

void NewPacksUI::onTouchEnded(Touch* touch) {
    if (released(pExitPrtOpen.get(), touch)) claim();
}
