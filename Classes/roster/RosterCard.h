// What the cards of the pet wall and of the monster handbook have in common: the place in their
// list they show, the centred anchor and tint they are drawn with, and the pulse of a tap.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"

class RosterCard : public LayoutPanel {
  public:
    /// The tap's pulse: the card tints, squashes about its middle and comes back; `then` runs
    /// when it is over. A tap during a pulse adds nothing.
    void pulse(std::function<void()> then);

    int index = -1;

  protected:
    /// The card shows entry `i` of its list; the pulse tints every child with the card.
    void prepareCard(int i);
};
