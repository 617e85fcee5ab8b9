/*
 * Runs the team editor for one pet: `initView` finds the pet's id, `setPetImage` draws the slots,
 * and a button press and release leads to `slotTapped`. That changes a copy of the shown slots,
 * stores it, calls `onTeamChanged` and closes, or for a locked slot may call `onOfferSlot`
 * instead.
 */
#include "roster/PrtCWGH.h"

#include <string>

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/PetTeam.h"
#include "roster/RosterRules.h"

using namespace engine;

bool PrtCWGH::bindMembers(const std::string& name, Node* node) {
    for (size_t k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        if (panels::bindLayoutButton(name, ("pPet" + n + "Button").c_str(), node, pPetButton[k]) ||
            bindLayoutMember(name, ("pPet" + n + "Point").c_str(), node, pPetPoint[k]))
            return true;
    }
    return false;
}

bool PrtCWGH::tutorialPlacing() {
    const UserContent* uc = UserContent::usercontent();
    return uc->Teaching == 6 && uc->teachStep == 5;
}

void PrtCWGH::initView(int i) {
    index = i;
    const auto& pets = UserContent::usercontent()->petList;
    // A bad index leaves `prtId` as it was, 0 on a new panel, and `slotTapped` then places
    // nothing.
    if (i >= 0 && static_cast<size_t>(i) < pets.size() && pets[static_cast<size_t>(i)])
        prtId = pets[static_cast<size_t>(i)]->id;
    setPetImage();
}

void PrtCWGH::setPetImage() {
    const RosterRules::Slots slots = PetTeam::shown();
    for (int k = 0; k < 3; ++k) {
        const int v = slots[static_cast<size_t>(k)];
        Sprite* picture = pPetPoint[static_cast<size_t>(k)].get();
        if (picture) {
            // A value above 0 is drawn as a pet id; for others the picture is hidden and
            // `slotFrame` picks the button's look.
            picture->setVisible(v > 0);
            if (v > 0) PetArt::showFitted(picture, v, 48);
        }
        PetArt::showFrame(pPetButton[static_cast<size_t>(k)].get(),
                          v > 0 ? "CWshop3.png" : RosterRules::slotFrame(slots, k));
    }
}

bool PrtCWGH::onTouchBegan(Touch* touch) {
    if (tutorialPlacing()) {
        // The tutorial waits for the first slot alone, and takes it on the press.
        if (press(pPetButton[0].get(), touch)) slotTapped(0);
        return true;
    }
    pressFirst({pCWGHExit.get(), pPetButton[0].get(), pPetButton[1].get(), pPetButton[2].get()},
               touch);
    return true;
}

void PrtCWGH::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    // Leaving here on null matters, since a button missing from the layout is null too and would
    // match below.
    if (!b) return;
    if (b == pCWGHExit.get()) {
        requestClose();
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (b == pPetButton[static_cast<size_t>(k)].get()) slotTapped(k);
}

void PrtCWGH::slotTapped(int k) {
    // Stops a second tap while the panel closes.
    if (isClosing() || prtId <= 0 || !PetTeam::owns(prtId)) return;
    RosterRules::Slots slots = PetTeam::shown();
    if (slots[static_cast<size_t>(k)] == RosterRules::kLocked) {
        if (RosterRules::offerable(slots, k) && onOfferSlot) onOfferSlot(k);
        return;
    }
    // The changes are in the local copy until `store` succeeds, so a refused placement or save
    // calls nothing and leaves the panel open.
    if (!RosterRules::placeInSlot(slots, k, prtId) || !PetTeam::store(slots)) return;
    if (onTeamChanged) onTeamChanged();
    requestClose();
}
