// The ordered list of tiles the next clearing takes, as both boards keep it: the link in finger
// order, then whatever a special gathered.
#pragma once

#include <array>
#include <vector>

#include "board/BoardModel.h"
#include "board/GameTile.h"
#include "engine/Ref.h"

class TileList {
  public:
    /// Marks the tile busy and appends it to the removal list.
    void addRemoveTile(GameTile* tile);
    /// Clears the tile's busy flag and takes it out of the removal list.
    void RemoveTile(GameTile* tile);
    /// True when a tile of the same cell is in the removal list.
    bool isHaveTile(const GameTile* tile) const;
    /// True when the list holds two or more tiles and the second-to-last is the tile's cell.
    bool tilsIsNumberTwo(const GameTile* tile) const;
    /// Cells of the removal list in order, as (x, y).
    std::vector<std::array<int, 2>> removalCells() const;

    std::vector<engine::RefPtr<GameTile>> readyToRemoveTiles;

  protected:
    std::vector<BoardPos> listCells() const;
};
