// The slot chooser's list: the owned pets' `PrtGHKaUI` cards, gold first, then silver, then
// bronze, and the empty card last while two or more slots hold pets.
#pragma once

#include <vector>

#include "roster/CardPager.h"

class PrtGHKaUI;

class PrtGHSelectScrollView : public CardPager {
  public:
    ENGINE_CREATE_FUNC(PrtGHSelectScrollView)
    /// Fills a list of `view` points, four by two a page.
    void build(const engine::Size& view);
    /// The card at position `order` of the list (tap results are positions), null if none.
    PrtGHKaUI* cardAtPosition(int order) const;
    std::vector<PrtGHKaUI*> cards;
};
