// The task game's board as it shows: the same cells, rules and clearing as the battle board,
// on four colours and without anything of the fight. Its grid is its own (the battle's stays
// untouched), its times are whole seconds, and it stays locked from a link's release until
// the last new tile has landed. What a step means for the game goes to its listener.
#pragma once

#include <vector>

#include "board/BoardListener.h"
#include "board/BoardModel.h"
#include "board/GameTile.h"
#include "board/TileList.h"
#include "engine/Node.h"
#include "engine/Types.h"

class TaskBox : public BoardModel, public TileList {
  public:
    /// Builds the 6 x 6 records for a board node and the game that listens to it and queues
    /// all 36 cells for the initial fill. The board is locked.
    TaskBox(engine::Node* boardNode, BoardListener* listener);
    ~TaskBox() override;

    /// The record at (x, y), or the sentinel outside 0..5 in either direction.
    GameTile* objectAtXandY(int x, int y) const;

    void setLock(bool v) { locked = v; }
    bool isLocked() const { return locked; }
    void SetPropsTile(bool v) { propsTile = v; }
    bool isPropsTile() const { return propsTile; }

    /// Clears the removal list; 0 when the link is refused.
    int check();
    /// Gravity and refill of every column; the largest number of new tiles in one column.
    int repair();
    /// The last tile of a finger link of `n` turns into its bomb.
    void addPropsImage(int n, GameTile* tile);
    /// Fires the special at (x, y), which is already in the removal list.
    void addPropsEffect(int value, int x, int y);
    /// One super-bomb pull has arrived; the last one starts the clearing.
    void removeCheck();
    /// Fires the first line or super bomb left, scanning rows from the bottom; with none left
    /// the listener hears `nothingLeftToFire` and the result is false.
    bool ShiyongProps();
    /// The last tile of a refill has landed: the empty list's clearing opens the board.
    void afterAllMoveDone();
    /// Forgets every record (the game is over).
    void removeGameTile();

    std::vector<std::vector<engine::RefPtr<GameTile>>> content;  // content[y][x]
    engine::RefPtr<GameTile> OutBorderTile;
    engine::Size size{6, 6};
    int pendingMoves = 0;
    int pendingBolts = 0;
    int bombSoundCount = 0;
    engine::Node* boardNode = nullptr;
    BoardListener* listener = nullptr;

    /// Seconds from a refill's start to the landing of its last tile.
    float refillSeconds = 0;

  private:
    void showRemoval(GameTile* tile, const ClearEntry& e);
    float showFall(const TileFall& f);
    float showSpawn(const NewTile& s);
};
