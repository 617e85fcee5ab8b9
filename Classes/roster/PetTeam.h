// The profile's pet team and pets as the roster panels see them: the three slots as saved and
// as they may be shown, the owned pets, and the one store of changed slots.
#pragma once

#include <vector>

#include "roster/RosterRules.h"

class Enemy;

class PetTeam {
  public:
    /// `Prt0ID`, `Prt1ID`, `Prt2ID` as the profile holds them.
    static RosterRules::Slots saved();
    /// The same with what a damaged save may hold made harmless: a slot naming no owned pet
    /// is open and empty.
    static RosterRules::Slots shown();
    /// The owned pet record of `prtId` (the first owned row of that id), null when none.
    static Enemy* ownedPet(int prtId);
    static bool owns(int prtId) { return ownedPet(prtId) != nullptr; }
    /// The pet list's ids and rarities, in list order.
    static std::vector<RosterRules::Listed> listed();
    /// Stores the slots that differ from the profile's, together; false (nothing changed)
    /// when the save refused.
    static bool store(const RosterRules::Slots& slots);
};
