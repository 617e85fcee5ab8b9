// The battle board as it shows: the model's rules over the 6 x 6 grid of `GameTile` records,
// the ordered list of tiles the next clearing removes, and the animation of each step (tiles
// shrinking away, falls, new tiles dropping in, the specials' shows). What a step means for
// the battle (bullets, combos, energy) goes to its listener.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/BoardListener.h"
#include "board/BoardModel.h"
#include "board/GameTile.h"
#include "board/TileList.h"
#include "engine/Node.h"
#include "engine/Types.h"

class GameBox : public BoardModel, public TileList {
  public:
    /// Builds the grid of empty records for a board node and the game that listens to it,
    /// asks which extra team pets drop as pet tiles and queues all 36 cells for the initial
    /// fill. The board is locked.
    GameBox(const engine::Size& size, engine::Node* boardNode, BoardListener* listener);
    ~GameBox() override;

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
    /// Selected look: a little larger and see-through.
    static void afterOneShineTrun(engine::Node* sprite);
    /// Normal look.
    static void afterTwoShineTrun(engine::Node* sprite);
    /// The burst where a tile vanished: at `centre` on `board`, `delay` seconds on, with the
    /// removal sound when `sound` is set.
    static void showExplosion(engine::Node* board, const engine::Vec2& centre, float delay,
                              bool sound);
    /// The super bomb's pull on a tile `dx`, `dy` cells from it: toward the bomb, `arrived`,
    /// and back.
    static engine::Action* pullToward(int dx, int dy, std::function<void()> arrived);

    /// Clears the removal list; 0 when the link is refused (too short, or by the tutorial).
    int check();
    /// Gravity and refill of every column; the largest number of new tiles in one column.
    int repair();
    /// Every tile on the board does its little shake.
    static void BoxsetTileMover();
    /// Forgets every record (the battle is over).
    void removeGameTile();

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
    /// Fires the first line, super or colour bomb left, scanning rows from the bottom; false
    /// when none is left.
    bool ShiyongProps();
    /// End of a refill's falls.
    void afterAllMoveDone();

    int pendingMoves = 0;
    int pendingBolts = 0;
    int bombSoundCount = 0;
    int carriedSliding = 0;  // tiles sliding off row 0; the last one starts their clearing
    engine::Node* boardNode = nullptr;
    BoardListener* listener = nullptr;

  private:
    void playEntry(const ClearEntry& e);
    void showRemoval(GameTile* tile, const ClearEntry& e);
    void showBomb(GameTile* tile);
    void showThaw(GameTile* tile);
    void showFall(const TileFall& f, float fallPerRow);
    void showSpawn(const NewTile& s, float fallPerRow);
    void carryOffRowZero(const RefillStep& step);
};
