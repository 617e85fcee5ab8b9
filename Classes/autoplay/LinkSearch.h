// What the bot sees of a board and the move it picks on it: the longest link a finger can draw
// (same colour, eight directions, no cell twice) or a special worth tapping instead. Plain
// functions over a 6 x 6 picture of the board, so they are tested on small tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace autoplay {

inline constexpr int kBoardSide = 6;
/// Search steps a link search may take on one board.
inline constexpr int kSearchBudget = 20000;

/// One cell as a player sees it: what it shows and whether a finger can take it now (a tile
/// that is falling, iced, dimmed or on its way out cannot).
struct SeenCell {
    int kind = -1;  // TileKind: 0..4 colours, 5..8 specials, -1 empty, 9 / 10 carried
    bool usable = false;
    bool iced = false;
};

/// The board by (column, row), row 0 at the bottom: `cells[x][y]`.
struct SeenBoard {
    std::array<std::array<SeenCell, kBoardSide>, kBoardSide> cells{};
    const SeenCell& at(int x, int y) const {
        return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    SeenCell& at(int x, int y) {
        return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
};

struct CellPos {
    int x = 0, y = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

/// The longest link on `board`: usable cells of one colour, each the eight-neighbour of the one
/// before, none twice; empty when no link of three exists. `from`, when given, is the only first
/// cell allowed. First cells are tried column by column from the bottom left, beginning at cell
/// number `firstCell` (x * 6 + y) and wrapping round; among links of equal length the first
/// found wins, so the bot's own random number picks between them. The search stops after
/// `budget` steps with the best link so far, so a board of one colour never takes long.
std::vector<CellPos> longestLink(const SeenBoard& board, std::optional<CellPos> from = std::nullopt,
                                 int budget = kSearchBudget, int firstCell = 0);

/// How many tiles tapping the special at `at` would take with it, as far as the board shows:
/// a line bomb its row and column, a super bomb the 5 x 5 square around it (colours only, not
/// iced), a colour bomb the tiles of the scarcest colour there (the colour is drawn when it
/// fires), the element tile a fixed worth of 4. 0 for a cell that is not a usable special.
int specialWorth(const SeenBoard& board, CellPos at);

/// The bot's move: a link to drag, or a special to tap.
struct Move {
    enum class Kind { None, Link, Tap } kind = Kind::None;
    std::vector<CellPos> link;  // for Link
    CellPos tap;                // for Tap
};

/// The longest link, unless a usable special would take more tiles than it (or there is no
/// link at all and some special is usable): then that special. Ties go by `firstCell` as in
/// `longestLink`.
Move chooseMove(const SeenBoard& board, std::optional<CellPos> from = std::nullopt,
                int firstCell = 0);

}  // namespace autoplay
