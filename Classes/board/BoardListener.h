// What the battle board asks of the game it is played in, and what it tells it after each step.
// Every call has a do-nothing default, so a board runs on its own (tests, a game without a
// fight).
#pragma once

#include "board/BoardModel.h"
#include "engine/Types.h"

namespace engine {
class Node;
}

class BoardListener {
  public:
    virtual ~BoardListener() = default;

    /// Pet number of the first (0) or second (1) extra team pet, -1 when none.
    virtual int extraPet(int /*i*/) const { return -1; }

    /// Asked as a clearing starts: super mode and how many bullets the monster is worth.
    virtual ClearContext clearContext() { return {}; }
    /// A bullet from `at` (board space), `delay` seconds into the clearing.
    virtual void bulletAsked(const engine::Vec2& /*at*/, float /*delay*/) {}
    /// A cleared tile carried prop `props` (TileProps); `sprite` is its shrinking picture.
    virtual void propCleared(int /*props*/, engine::Node* /*sprite*/, float /*delay*/) {}
    /// The tiles of a clearing are on their way out.
    virtual void clearingApplied(const ClearStep& /*step*/) {}
    /// A clearing after the initial fill is over: the refill is the game's to time.
    virtual void refillDue() {}
    /// The clearing counts (every accepted clearing, the initial fill too).
    virtual void clearingCounted() {}
    /// Asked as a refill starts.
    virtual RefillContext refillStarts() { return {}; }
    /// The new tiles are on their way down.
    virtual void refilled(const RefillStep& /*step*/) {}
    /// A pet tile (kind PetTile, its pet `petIndex`) or a stone slides off row 0 from `from`.
    virtual void carriedTileLeaves(TileKind::Kind /*kind*/, int /*petIndex*/,
                                   const engine::Vec2& /*from*/) {}
    /// A special of `kind` has fired at `at` and gathered its cells.
    virtual void specialFired(int /*kind*/, const engine::Vec2& /*at*/) {}
    /// The colour bomb's last bolt has struck.
    virtual void colourBombStruck() {}
    /// The closing detonation found nothing left to fire.
    virtual void nothingLeftToFire() {}
    /// A refill's last tile has landed and the board is open again.
    virtual void refillLanded() {}

    /// A listener that does nothing, for a board played on its own.
    static BoardListener& nobody() {
        static BoardListener quiet;
        return quiet;
    }
};
