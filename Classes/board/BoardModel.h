// The board as rules without pictures: the 6 x 6 grid of cells, the clearing of a removal list,
// gravity and the refill, what each special gathers and the drops the battle props ask for.
// Each step changes the cells and hands back what happened (cells cleared, bombs made, falls,
// new tiles, bullets asked for, tiles that reached row 0), which a view animates and its game
// reads. The random draws come from the game's stream in a fixed order, so a seed gives the
// same board.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/TileKinds.h"

/// What one cell holds. The record keeps its cell for the whole game; only its contents change.
struct BoardCell {
    BoardCell(int x, int y) : x(x), y(y) {}
    /// True when `other` touches this cell in one of the eight directions.
    bool nearTile(const BoardCell* other) const;
    bool isIced() const { return propsType == TileProps::Ice; }

    const int x, y;
    int petIndex = -1;
    int value = TileKind::value(TileKind::Empty);
    int propsType = TileProps::None;
    int savedPropsType = TileProps::None;  // what the ice covers
    bool hintMark = false;
    bool floodMark = false;
    bool queued = false;
    bool busy = true;  // in the link or still falling: refuses touches
};

struct BoardPos {
    int x, y;
    bool operator==(const BoardPos&) const = default;
};

/// What differs between the boards that share these rules.
struct BoardRules {
    int colours = TileKind::ColourCount;  // new tiles draw 0 .. colours-1, evenly
    int lineBombLength = 7;               // a finger link this long leaves a line bomb ...
    int superBombLength = 9;              // ... and this long a super bomb
    bool battle = true;          // bullets, super-mode spread, prop and pet drops, the energy bomb
    double timeScale = 5.0;      // the clearing's base times are divided by it
    float outerRingBase = 0.3f;  // base delay of a super bomb's outer ring
    bool otherPropsByThrees = false;  // a props clearing of another kind paces in threes

    static BoardRules battleBoard() { return {}; }
    /// The task game's board: four colours, no battle, a link of 9 still a line bomb, and its
    /// clearings paced in whole seconds, the outer ring of a super bomb a little later.
    static BoardRules taskBoard() { return {4, 7, 10, false, 1.0, 0.5f, true}; }
};

/// One entry of a clearing, in list order.
struct ClearEntry {
    enum class Outcome { Stays, Removed, BecomesBomb };
    BoardPos at;
    float delay = 0;  // seconds before its tile vanishes
    Outcome outcome = Outcome::Stays;
    TileKind::Kind bombKind = TileKind::Empty;  // for BecomesBomb
    int carried = TileProps::None;              // the prop a removed tile carried
    std::vector<BoardPos> thawed;               // iced neighbours this removal thawed
    bool bullet = false;                        // a bullet is asked for at this tile
    bool bulletAtSprite = false;  // from where its picture is (a finger link), else the cell
    float bulletDelay = 0;
};

/// What the game tells a clearing.
struct ClearContext {
    bool superMode = false;
    int bulletBudget = 1;
};

struct ClearStep {
    bool refused = false;          // too short or refused by the tutorial: nothing else happened
    bool props = false;            // started by a special or a tile at row 0, not by a finger
    bool superMode = false;        // the clearing ran in super mode
    bool rejected = false;         // the tutorial refused the link (a props clearing runs anyway)
    bool initialFill = false;      // the battle's first clearing; the refill follows at once
    int linked = 0;                // entries on entry (the link, or the special's gathering)
    int cleared = 0;               // entries with the super-mode spread
    std::vector<BoardPos> spread;  // cells super mode added, in order
    std::vector<ClearEntry> entries;
};

/// A tile moving down its column by `rows` (0: it stays but still lands).
struct TileFall {
    int x, fromY, toY, rows;
};

/// A new tile dropping in from above the board.
struct NewTile {
    int x, row, j, rows;  // new tile j of `rows` in column x lands in `row`
    int kind;
    int petIndex = -1;
    int props = TileProps::None;
    bool energyBomb = false;  // the energy bar's colour bomb will land on it
};

struct ColumnRefill {
    std::vector<TileFall> falls;
    std::vector<NewTile> spawns;
};

/// What the game tells a refill.
struct RefillContext {
    bool teach = false;  // the scripted tutorial battle: no pet tiles, scripted colours
    std::function<std::optional<int>(int x, int j)> scripted;
    bool energyBombPending = false;
    std::array<int, 2> extraPets{{-1, -1}};  // the pets that pet tiles 1 and 2 bring
};

struct RefillStep {
    std::array<ColumnRefill, 6> columns;
    int most = 0;                        // the largest number of new tiles in one column
    std::optional<BoardPos> energyBomb;  // where the energy bar's colour bomb goes
    std::vector<BoardPos> atRowZero;     // pet tiles and stones now in row 0, left to right
};

/// What a special takes with it.
struct Gathering {
    std::vector<BoardPos> cells;  // in the order they join the clearing
    int ringOne = 0;              // super bomb: how many of them are its inner ring
    int colour = TileKind::value(TileKind::Empty);  // colour bomb: the colour it strikes
};

class BoardModel {
  public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 6;

    /// A board of its own 36 empty cells.
    explicit BoardModel(BoardRules rules = BoardRules::battleBoard());
    virtual ~BoardModel();
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    /// The cell at (x, y), or null outside 0..5 in either direction.
    BoardCell* cell(int x, int y) const;
    const BoardRules& rules() const { return rules_; }
    /// Random integers 0 .. n-1; the game's stream unless a test sets its own.
    std::function<int(int)> roll;

    /// Clears `list` (a link in finger order, a special's gathering, or a tile at row 0).
    ClearStep clear(const std::vector<BoardPos>& list, const ClearContext& context);
    /// Gravity and refill of every column.
    RefillStep refill(const RefillContext& context);
    /// What the special of `kind` at (x, y) takes, leaving out the cells of `taken`.
    Gathering gather(int kind, int x, int y, const std::vector<BoardPos>& taken);
    /// The last tile of a long link of `length` (0 when the link leaves no bomb).
    TileKind::Kind bombForLink(int length) const;
    /// The first special the closing detonation fires, scanning rows from the bottom.
    std::optional<BoardPos> nextToFire() const;
    /// Whether a line, super or colour bomb is on the board.
    bool isHaveProps() const { return nextToFire().has_value(); }

    bool locked = true;
    bool propsTile = false;
    int petColumn = 0;
    std::array<bool, 2> petDropPending{};
    bool filledOnce = false;
    int checkCount = 0;  // clearings so far, the initial fill the first
    bool linkRejected = false;
    bool autoDetonate = false;
    bool secondPetReady = false;
    bool dropSuperBomb = false, dropColourBomb = false, dropElement = false, dropHpPotion = false,
         dropShield = false, sprint = false, brush = false;
    int superBombColumn = 0, colourBombColumn = 0;
    int elementAtCheck = 0, shieldAtCheck = 0, sprintAtCheck = 0;
    /// The clearing after which the HP potion drops; not due until a pet is hurt enough.
    std::optional<int> hpPotionAtCheck;
    float clearDelay = 0;  // the running clearing's delay (the refill waits for it)
    int propsKind = 0;
    int ringOneCount = 0;

  protected:
    /// A board whose cells its owner attaches (`attach`) before any step.
    BoardModel(BoardRules rules, std::nullptr_t);
    void attach(int x, int y, BoardCell* c) { grid_[y][x] = c; }
    /// Seconds of a clearing animation whose base time is `base`.
    float scaled(float base) const { return static_cast<float>(base / rules_.timeScale); }

  private:
    void spreadInSuperMode(std::vector<BoardPos>& list, int linked, ClearStep& step);
    void paceProps(int i, const ClearEntry& e, float& running);
    void askBullet(int i, int linked, const BoardCell& c, bool super, int& budget, ClearEntry& e);
    void removeAt(BoardCell& c, ClearEntry& e);
    ColumnRefill refillColumn(int x, const RefillContext& context, bool& energyBomb,
                              RefillStep& step);
    /// Which new tile of column x (of `e`) each drop due now takes; -1 for none.
    struct DropSlots {
        int colourBomb = -1, superBomb = -1, element = -1, shield = -1, hpPotion = -1;
    };
    DropSlots drawSlots(int x, int e, const RefillContext& context);
    int newTileKind(int x, int j, int e, const RefillContext& context, int& pet);

    BoardRules rules_;
    std::array<std::array<BoardCell*, kColumns>, kRows> grid_{};
    std::vector<std::unique_ptr<BoardCell>> own_;
};
