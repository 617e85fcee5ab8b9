/*
 * Fills the detail card from one pet record and turns touches on it into a close or a change
 * request. `initView` sets `index` and `owned`, which the touch methods read, so it must run
 * before the change button can work. The change itself is left to `onChange`, which receives the
 * list index and not the pet's id.
 */
#include "roster/PrtShopMenuCallSubUI.h"

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PrtShopMenuCallSubUI::initView(int i) {
    index = i;
    const auto& pets = UserContent::usercontent()->petList;
    // With a bad index or a null record the layout stays as loaded, and `owned` keeps its value,
    // false on a new panel.
    if (i < 0 || static_cast<size_t>(i) >= pets.size() || !pets[static_cast<size_t>(i)]) return;
    const Enemy& pet = *pets[static_cast<size_t>(i)];
    owned = pet.isShow;

    PetArt::showFrame(pPrtMedal.get(), RosterRules::medalFrame(pet.rarity));
    PetArt::showFrame(m_chongwuTou.get(), PetArt::headOf(pet.id));
    PetArt::showFitted(pPrtYingzi.get(), pet.id, 64);
    if (pPrtName) pPrtName->setString(pet.name);
    if (pPrtinfo) pPrtinfo->setString(pet.petInfo);
    hpLabel = ui::digitsInPlaceOf(pPrtHpNumber.get(), "Numberjiesuan.png", 11, 13, "0");
    attackLabel = ui::digitsInPlaceOf(pPrtAttackNumber.get(), "Numberjiesuan.png", 11, 13, "0");
    ui::setNumber(hpLabel, pet.hp);
    ui::setNumber(attackLabel, pet.attack);
    // At level 0 no digits are made and `lvLabel` stays null.
    if (pet.lv > 0) {
        lvLabel = ui::digitsInPlaceOf(pLv.get(), "Numberjiesuan.png", 11, 13, "1");
        ui::setNumber(lvLabel, pet.lv);
    }

    const RosterRules::Talent talent = RosterRules::talentLine(pet.talent);
    if (pPrtjiangliZi) pPrtjiangliZi->setString(talent.label);
    // A talent without a number comes back as -1 and shows its label alone, so the number's node
    // is hidden. Code 13, for example, gives the number 2.
    if (talent.number >= 0) {
        talentLabel =
            ui::digitsInPlaceOf(pPrtjiangliNumber.get(), "Numberjiesuan.png", 11, 13, "0");
        ui::setNumber(talentLabel, talent.number);
    } else if (pPrtjiangliNumber) {
        pPrtjiangliNumber->setVisible(false);
    }

    if (!owned) {
        PetArt::darken(pPrtYingzi.get(), 180);
        PetArt::darken(m_chongwuTou.get(), 180);
        for (LabelTTF* grey : {pPrtjiangliZi.get(), pziti.get()})
            if (grey) grey->setColor({150, 150, 150});
        // The change button stays in its place but takes no part.
        if (pPrtGH) pPrtGH->setColor({150, 150, 150});
    }
}

bool PrtShopMenuCallSubUI::onTouchBegan(Touch* touch) {
    // A null stands in for the change button of a pet not owned, so it can never become the
    // pressed button. The touch is claimed even when no button is hit.
    pressFirst({pPrtCallUIExit.get(), owned ? pPrtGH.get() : nullptr}, touch);
    return true;
}

void PrtShopMenuCallSubUI::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    if (b == pPrtCallUIExit.get()) {
        requestClose();
    } else if (b == pPrtGH.get() && owned && onChange) {
        onChange(index);
    }
}
