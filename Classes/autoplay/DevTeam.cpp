#include "autoplay/DevTeam.h"

#include <algorithm>

#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "hub/StartMenuUI.h"

namespace {

std::vector<int>& requested = GameState::current.devTeam;

}  // namespace

void DevTeam::request(std::vector<int> ids) { requested = std::move(ids); }

bool DevTeam::applyWhenLoaded() {
    if (requested.empty()) return false;
    UserContent* uc = UserContent::usercontent();
    // The pet list is read from the save at the end of every load; before that it is empty.
    if (uc->petList.empty()) return false;
    const std::vector<int> ids = std::move(requested);
    requested.clear();
    for (int id : ids) {
        const bool hasRow = std::any_of(uc->petList.begin(), uc->petList.end(),
                                        [id](const auto& pet) { return pet && pet->id == id; });
        if (hasRow)
            uc->setMyPetDate("isShow", 1, id, 1);
        else
            uc->saveMyPetDate(id, 1, 1);
    }
    constexpr MyDateField slots[] = {&UserContent::Prt0ID, &UserContent::Prt1ID,
                                     &UserContent::Prt2ID};
    // request() takes any list; only the team's three slots are filled.
    for (std::size_t i = 0; i < ids.size() && i < std::size(slots); ++i) {
        uc->field(slots[i]) = ids[i];
        uc->store(slots[i]);
    }
    uc->getMyEnemyContent(0);
    if (StartMenuUI* hub = StartMenuUI::StartMenuUIInstance) hub->setPetImage();
    engine::log("team: %zu pet(s) put into the team for this run's development start", ids.size());
    return true;
}
