/*
 * Reads the team's slots and the pets from the profile and writes changed slots back. Panels edit
 * a copy taken from `shown` and hand it to `store`.
 */
#include "roster/PetTeam.h"

#include <string>
#include <utility>

#include "data/UserContent.h"

RosterRules::Slots PetTeam::saved() {
    const UserContent* uc = UserContent::usercontent();
    return {uc->Prt0ID, uc->Prt1ID, uc->Prt2ID};
}

RosterRules::Slots PetTeam::shown() {
    return RosterRules::shownSlots(saved(), [](int id) { return owns(id); });
}

Enemy* PetTeam::ownedPet(int prtId) {
    if (prtId <= 0) return nullptr;
    for (const auto& p : UserContent::usercontent()->petList)
        if (p && p->id == prtId && p->isShow) return p.get();
    return nullptr;
}

std::vector<RosterRules::Listed> PetTeam::listed() {
    std::vector<RosterRules::Listed> out;
    // An empty row becomes {0, 0}, so places in the result still match those in `petList`.
    for (const auto& p : UserContent::usercontent()->petList)
        out.push_back({p ? p->id : 0, p ? p->rarity : 0});
    return out;
}

bool PetTeam::store(const RosterRules::Slots& slots) {
    // Compared with the saved slots, not the shown ones, so anything `shown` corrected is written
    // back as well.
    const RosterRules::Slots before = saved();
    std::vector<std::pair<std::string, int>> changed;
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k] != before[k]) changed.emplace_back("Prt" + std::to_string(k) + "ID", slots[k]);
    if (changed.empty()) return true;
    return UserContent::usercontent()->storeTogether(changed);
}
