// The pet shop's wall: one `PrtKaUI` card per pet of the pet list, four by two a page.
#pragma once

#include <vector>

#include "roster/CardPager.h"

class PrtKaUI;

class PrtSelectScrollView : public CardPager {
  public:
    ENGINE_CREATE_FUNC(PrtSelectScrollView)
    /// Fills a wall of `view` points with the pet list's cards (null cards are skipped).
    void build(const engine::Size& view);
    /// Card of pet `index`, null when there is none.
    PrtKaUI* cardOf(int index) const;
    /// Redraws every card from its record.
    void refresh();
    std::vector<PrtKaUI*> cards;
};
