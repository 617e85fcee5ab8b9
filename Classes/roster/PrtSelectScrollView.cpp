/*
 * Turns the profile's pet list into cards laid out on pages, with each card's cell worked out from
 * the pet's index alone. `build` runs first and fills `cards`; `cardOf` and `refresh` then work on
 * that vector and load nothing.
 */
#include "roster/PrtSelectScrollView.h"

#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "roster/PrtKaUI.h"
#include "roster/RosterRules.h"

using namespace engine;

void PrtSelectScrollView::build(const Size& view) {
    if (!initPager(view, view.width)) return;
    const int count = static_cast<int>(UserContent::usercontent()->petList.size());
    const float cellW = view.width / RosterRules::kWallColumns;
    const float cellH = view.height / RosterRules::kWallRows;
    for (int i = 0; i < count; ++i) {
        auto* card = dynamic_cast<PrtKaUI*>(
            panels::loadPanel(this, "UICWKa.ccbi", "PrtKaUI", loaderFor<PrtKaUI>()));
        // A skipped card leaves its cell empty; later cards keep their places because those follow
        // `i`.
        if (!card) continue;
        card->initView(i);
        // Card 9 gets page 1, column 1, row 0: its centre is 1.375 view widths across and 0.75 of
        // the height up.
        const RosterRules::Place at = RosterRules::wallPlace(i);
        const Size s = card->getContentSize();
        // Cards stand in the middle of their cells; the anchor is the card's centre.
        const Vec2 centre(static_cast<float>(at.page) * view.width + (at.column + 0.5f) * cellW,
                          view.height - (at.row + 0.5f) * cellH);
        card->setContentSize(s);
        addCard(card, centre - Vec2(s.width / 2, s.height / 2), i);
        cards.push_back(card);
    }
    const int perPage = RosterRules::kWallColumns * RosterRules::kWallRows;
    // Rounds up: 8 pets need one page, 9 need two, none need zero.
    setPageCount((count + perPage - 1) / perPage);
}

// Searches by `index`, since skipped cards make vector positions differ from pet indices.
PrtKaUI* PrtSelectScrollView::cardOf(int index) const {
    for (PrtKaUI* c : cards)
        if (c->index == index) return c;
    return nullptr;
}

void PrtSelectScrollView::refresh() {
    for (PrtKaUI* c : cards) c->refresh();
}
