/*
 * Fills one chooser card from a row of the pet list. A valid row gets its medal, picture, name,
 * three number labels and, when the team holds the pet, its slot number. Anything else becomes the
 * empty card, whose id 0 tells the chooser to clear the slot.
 */
#include "roster/PrtGHKaUI.h"

#include <string>

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/PetTeam.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PrtGHKaUI::initView(int i) {
    index = i;
    // The whole card is what a finger presses.
    setMemberName("card");
    setPressable(true);
    const auto& pets = UserContent::usercontent()->petList;
    const Enemy* pet = i >= 0 && static_cast<size_t>(i) < pets.size()
                           ? pets[static_cast<size_t>(i)].get()
                           : nullptr;
    prtId = pet ? pet->id : 0;
    // A bad index ends here just like -1, and the three number labels stay unset.
    if (!pet) {
        // The empty card: nothing but its name.
        if (pPrtName) pPrtName->setString("卸下宠物");
        for (Node* n :
             {static_cast<Node*>(pPrtAttack.get()), static_cast<Node*>(pPrtHp.get()),
              static_cast<Node*>(pPrtYingzi.get()), static_cast<Node*>(pzhuangbei.get()),
              static_cast<Node*>(pXhao.get()), plvImage.get(), pttf0.get(), pttf1.get(), pLv.get()})
            if (n) n->setVisible(false);
        PetArt::showFrame(pPrtMedal.get(), RosterRules::medalFrame(1));
        return;
    }
    PetArt::showFrame(pPrtMedal.get(), RosterRules::medalFrame(pet->rarity));
    PetArt::showFitted(pPrtYingzi.get(), pet->id, 38);
    if (pPrtName) pPrtName->setString(pet->name);
    // The labels have to be made before the `setNumber` calls that write to them.
    lvLabel = ui::digitsInPlaceOf(pLv.get(), "Numberxiaozi.png", 8, 9, "1");
    attackLabel = ui::digitsInPlaceOf(pPrtAttack.get(), "Numberxiaozi.png", 8, 9, "0");
    hpLabel = ui::digitsInPlaceOf(pPrtHp.get(), "Numberxiaozi.png", 8, 9, "0");
    ui::setNumber(lvLabel, pet->lv);
    ui::setNumber(attackLabel, pet->attack);
    ui::setNumber(hpLabel, pet->hp);
    const RosterRules::Slots slots = PetTeam::shown();
    // Stays -1 when no slot holds the pet, which hides the badge. Slots count from 0 here and from
    // 1 on the card, so slot 0 reads "1".
    int slot = -1;
    for (int k = 0; k < 3; ++k)
        if (slots[static_cast<size_t>(k)] == prtId) slot = k;
    if (pzhuangbei) pzhuangbei->setVisible(slot >= 0);
    if (pXhao) {
        pXhao->setVisible(slot >= 0);
        pXhao->setString(std::to_string(slot + 1));
    }
}
