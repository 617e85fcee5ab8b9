/*
 * Builds the chooser's wall: it gathers the owned pets, lets `chooserCards` order them, then loads
 * and places a card for each entry. Three numberings meet here: the row in `petList`, the place in
 * `owned`, and the position on the wall, which is what a tap returns.
 */
#include "roster/PrtGHSelectScrollView.h"

#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "roster/PetTeam.h"
#include "roster/PrtGHKaUI.h"
#include "roster/RosterRules.h"

using namespace engine;

void PrtGHSelectScrollView::build(const Size& view) {
    if (!initPager(view, view.width)) return;
    const auto& pets = UserContent::usercontent()->petList;
    std::vector<RosterRules::Listed> owned;
    // Leads from a place in `owned` back to the `petList` row: with rows 2 and 5 owned it holds
    // {2, 5}, so place 1 means row 5.
    std::vector<int> ownedIndex;
    for (size_t i = 0; i < pets.size(); ++i)
        if (pets[i] && pets[i]->isShow) {
            owned.push_back({pets[i]->id, pets[i]->rarity});
            ownedIndex.push_back(static_cast<int>(i));
        }
    const std::vector<int> order = RosterRules::chooserCards(owned, PetTeam::shown());
    const float cellW = view.width / RosterRules::kWallColumns;
    const float cellH = view.height / RosterRules::kWallRows;
    int position = 0;
    for (int o : order) {
        auto* card = dynamic_cast<PrtGHKaUI*>(
            panels::loadPanel(this, "UICWXZKa.ccbi", "PrtGHKaUI", loaderFor<PrtGHKaUI>()));
        // A card that fails to load does not use up a position, so `position` keeps matching the
        // index in `cards`.
        if (!card) continue;
        card->initView(o >= 0 ? ownedIndex[static_cast<size_t>(o)] : -1);
        const RosterRules::Place at = RosterRules::wallPlace(position);
        const Size s = card->getContentSize();
        const Vec2 centre(static_cast<float>(at.page) * view.width + (at.column + 0.5f) * cellW,
                          view.height - (at.row + 0.5f) * cellH);
        addCard(card, centre - Vec2(s.width / 2, s.height / 2), position);
        cards.push_back(card);
        ++position;
    }
    const int perPage = RosterRules::kWallColumns * RosterRules::kWallRows;
    // Rounds up: with 8 cards a page, 9 cards give (9 + 7) / 8 = 2 pages.
    setPageCount((position + perPage - 1) / perPage);
}

PrtGHKaUI* PrtGHSelectScrollView::cardAtPosition(int order) const {
    return order >= 0 && static_cast<size_t>(order) < cards.size()
               ? cards[static_cast<size_t>(order)]
               : nullptr;
}
