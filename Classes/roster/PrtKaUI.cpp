#include "roster/PrtKaUI.h"

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"
#include "ui/Widgets.h"

using namespace engine;

void PrtKaUI::initView(int i) {
    index = i;
    // The pulse tints the whole card and squashes it about its middle.
    setCascadeColorEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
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
    if (pPrtYingzi && PetArt::showFrame(pPrtYingzi.get(), PetArt::pictureOf(pet.id)))
        pPrtYingzi->setScale(-0.6f, 0.6f);
    if (pet.isShow) {
        PetArt::lighten(pPrtYingzi.get());
        ui::setNumber(lvLabel, pet.lv);
    } else {
        PetArt::darken(pPrtYingzi.get(), 200);
    }
    if (lvLabel) lvLabel->setVisible(pet.isShow);
    if (plvImage) plvImage->setVisible(pet.isShow);
}

void PrtKaUI::pulse(std::function<void()> then) {
    constexpr int kPulseTag = 0x5e1;
    if (getActionByTag(kPulseTag)) return;
    UserContent::usercontent()->ShowKaVideo(8);
    setColor({200, 200, 200});
    Action* a = Sequence::create(ScaleTo::create(0.15f, 1.1f, 0.8f),
                                 ScaleTo::create(0.2f, 0.95f, 1.1f), ScaleTo::create(0.2f, 1.0f),
                                 CallFunc::create([this, then = std::move(then)] {
                                     setColor({255, 255, 255});
                                     if (then) then();
                                 }));
    a->setTag(kPulseTag);
    runAction(a);
}
