// Development start (zorb --team): once the save is loaded, the given creatures are owned pets
// and stand in the team's slots, so battles can be played before pets can be won in the game.
#pragma once

#include <vector>

class DevTeam {
  public:
    /// Asks for `ids` to be put into the team of the next save that is loaded.
    static void request(std::vector<int> ids);
    /// Applies the request once the profile has been read from the save; true on the call that
    /// applied it. Cheap to call every frame.
    static bool applyWhenLoaded();
};
