// The battle board: the 6 x 6 grid of tile records, the ordered list of tiles that the next
// clearing removes, the clearing itself, and the refill that lets the columns fall and drops new
// tiles in from above. What a clearing means for the battle (bullets, combos, energy) it only
// hands to the battle layer through a handful of calls.
#pragma once

#include <array>
#include <vector>

#include "board/GameTile.h"
#include "engine/Node.h"
#include "engine/Types.h"

class GameLayer;

class GameBox {
  public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 6;

    /// Builds the grid of empty records for a board node and its battle layer, reads which extra
    /// pets the battle holds and queues all 36 cells for the initial fill. The board is locked.
    GameBox(const engine::Size& size, engine::Node* boardNode, GameLayer* layer);
    ~GameBox();
    GameBox(const GameBox&) = delete;
    GameBox& operator=(const GameBox&) = delete;

    /// The grid as rows from the bottom: `content[y][x]`.
    static std::vector<std::vector<engine::RefPtr<GameTile>>>& content;
    /// Width and height of the grid in cells.
    static engine::Size& size;
    /// The record every read outside the grid returns: empty, not iced, no sprite.
    static engine::RefPtr<GameTile>& OutBorderTile;
    /// The record at (x, y), or `OutBorderTile` outside 0..5 in either direction.
    static GameTile* objectAtXandY(int x, int y);

    void setLock(bool v) { locked = v; }
    bool isLocked() const { return locked; }
    void SetPropsTile(bool v) { propsTile = v; }
    bool isPropsTile() const { return propsTile; }
    /// Marks the tile busy and appends it to the removal list.
    void addRemoveTile(GameTile* tile);
    /// Clears the tile's busy flag and takes it out of the removal list.
    void RemoveTile(GameTile* tile);
    /// True when a tile of the same cell is in the removal list.
    bool isHaveTile(const GameTile* tile) const;
    /// True when the list holds two or more tiles and the second-to-last is the tile's cell.
    bool tilsIsNumberTwo(const GameTile* tile) const;
    /// Selected look: a little larger and see-through.
    static void afterOneShineTrun(engine::Node* sprite);
    /// Normal look.
    static void afterTwoShineTrun(engine::Node* sprite);

    /// Clears the removal list; 0 when the link is refused (too short, or by the tutorial).
    int check();
    /// Gravity and refill of every column; the largest number of new tiles in one column.
    int repair();
    /// Gravity and refill of column x; its number of new tiles.
    int repairSingleColumn(int x);
    /// Whether a line, super or colour bomb is on the board.
    bool isHaveProps() const;
    /// Every tile on the board does its little shake.
    static void BoxsetTileMover();
    /// Forgets every record (the battle is over).
    void removeGameTile();

    /// The last tile of a long link of `n` becomes a line bomb (7, 8) or a super bomb (9+).
    void addPropsImage(int n, GameTile* tile);
    /// Fires the special at (x, y), which is already in the removal list (SpecialTiles.cpp).
    void addPropsEffect(int value, int x, int y);
    /// Super bomb: pulls the gathered tile at (x, y) toward the bomb and back; `removeCheck`
    /// between the two.
    void TilePropsAction(int bombX, int bombY, int x, int y);
    /// One pull has arrived; the last one starts the clearing.
    void removeCheck();
    /// Colour bomb: a bolt of colour `colour` from the bomb to (x, y), at z `z` on the board.
    void addAnimationColor(int bombX, int bombY, int x, int y, int colour, int z);
    /// One bolt has finished; the last one relights the board and starts the clearing.
    void removeShan(engine::Node* bolt);
    /// Thaws the iced neighbours of the cleared cell (x, y).
    void addRemoveBTiles(int x, int y);
    /// Fires the first line, super or colour bomb left, scanning rows from the bottom; false
    /// when none is left.
    bool ShiyongProps();
    /// End of a refill's falls.
    void afterAllMoveDone();

    /// Cells of the removal list in order, as (x, y).
    std::vector<std::array<int, 2>> removalCells() const;

    bool locked = true;
    bool propsTile = false;
    int pendingMoves = 0;
    int pendingBolts = 0;
    int petColumn = 0;
    std::array<bool, 2> petDropPending{};
    double timeScale = 5.0;  // the clearing's base times are divided by it
    int bombSoundCount = 0;
    bool filledOnce = false;
    int checkCount = 0;
    bool linkRejected = false;
    bool autoDetonate = false;
    bool secondPetReady = false;
    bool dropSuperBomb = false, dropColourBomb = false, dropElement = false, dropHpPotion = false,
         dropShield = false, sprint = false, brush = false;
    int superBombColumn = 0, colourBombColumn = 0;
    int elementAtCheck = 0, hpPotionAtCheck = 0, shieldAtCheck = 0, sprintAtCheck = 0;
    float clearDelay = 0;
    int propsKind = 0;
    int ringOneCount = 0;
    std::vector<engine::RefPtr<GameTile>> readyToRemoveTiles;
    engine::Node* boardNode = nullptr;
    GameLayer* layer = nullptr;

  private:
    /// Seconds of a clearing animation whose base time is `base`.
    float scaled(float base) const { return static_cast<float>(base / timeScale); }
    void removeClearedTile(GameTile* tile);
    void fireBullets(int i, int n, int budgetUse, int& budget, GameTile* tile, bool super);
    void updateEnergyBar(int cleared, bool super);
    void gatherForSpecial(int value, int x, int y);
};
