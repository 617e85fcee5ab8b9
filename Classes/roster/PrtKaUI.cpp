/*
 * Draws one pet card: `initView` prepares it and makes the level label, then `refresh` fills it
 * from the pet list and can be called again when the pet changes.
 */
#include "roster/PrtKaUI.h"

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PrtKaUI::initView(int i) {
    prepareCard(i);
    lvLabel = ui::digitsInPlaceOf(pLv.get(), "Numberlv.png", 12, 14, "1");
    refresh();
}

void PrtKaUI::refresh() {
    const auto& pets = UserContent::usercontent()->petList;
    if (index < 0 || static_cast<size_t>(index) >= pets.size() || !pets[static_cast<size_t>(index)])
        return;
    const Enemy& pet = *pets[static_cast<size_t>(index)];
    PetArt::showFrame(pPrtMedal.get(), RosterRules::medalFrame(pet.rarity));
    if (pPrtName) pPrtName->setString(pet.name);
    // The negative x scale mirrors the picture.
    if (pPrtYingzi && PetArt::showFrame(pPrtYingzi.get(), PetArt::pictureOf(pet.id)))
        pPrtYingzi->setScale(-0.6f, 0.6f);
    if (pet.isShow) {
        // Undoes the darkening of an earlier `refresh`, for a pet that has become owned since.
        PetArt::lighten(pPrtYingzi.get());
        ui::setNumber(lvLabel, pet.lv);
    } else {
        PetArt::darken(pPrtYingzi.get(), 200);
    }
    if (lvLabel) lvLabel->setVisible(pet.isShow);
    if (plvImage) plvImage->setVisible(pet.isShow);
}
