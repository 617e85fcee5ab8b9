/*
 * Picks a move from a picture of the board, leaving that picture unchanged. chooseMove gets a
 * chain from longestLink, then lets a special displace it when its worth is greater. longestLink
 * floods the colour group of a start to learn how long a link could be at most, and runs the
 * depth-first search only where that bound beats the best link so far. Both passes walk the cells
 * in the same rotated order from firstCell and replace a candidate only by a strictly better one,
 * so the first of equals wins.
 */
#include "autoplay/LinkSearch.h"

#include <algorithm>
#include <cstdlib>

#include "board/TileKinds.h"

namespace autoplay {

namespace {

bool inside(int x, int y) { return x >= 0 && x < kBoardSide && y >= 0 && y < kBoardSide; }

struct Search {
    const SeenBoard& board;
    int colour;
    int budget;
    // Marks the cells on the current path only: extend sets a mark on entry and clears it on
    // return, so sibling branches start from the same state.
    std::array<std::array<bool, kBoardSide>, kBoardSide> taken{};
    std::vector<CellPos> path, best;
    int reachable = 0;  // size of the start's group: no link can be longer

    bool linkable(int x, int y) const {
        if (!inside(x, y) || taken[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
            return false;
        const SeenCell& c = board.at(x, y);
        return c.usable && c.kind == colour;
    }

    // Depth first; false once the budget is spent or a link covers the whole group.
    bool extend(int x, int y) {
        // Returns before marking or pushing, so there is nothing to undo here. The false ends the
        // loops of every caller above, while best keeps the longest path found.
        if (--budget < 0) return false;
        taken[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        path.push_back({x, y});
        if (path.size() > best.size()) best = path;
        bool goOn = static_cast<int>(best.size()) < reachable;
        for (int dx = -1; dx <= 1 && goOn; ++dx)
            for (int dy = -1; dy <= 1 && goOn; ++dy)
                if ((dx || dy) && linkable(x + dx, y + dy)) goOn = extend(x + dx, y + dy);
        path.pop_back();
        taken[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = false;
        return goOn;
    }
};

// Flood fill over the eight neighbours. The result is an upper bound, not a link length: a centre
// with four tiles at its corners is a group of 5, yet no path covers more than 3 of them.
int groupSize(const SeenBoard& board, CellPos start) {
    const int colour = board.at(start.x, start.y).kind;
    std::array<std::array<bool, kBoardSide>, kBoardSide> seen{};
    std::vector<CellPos> todo{start};
    seen[static_cast<std::size_t>(start.x)][static_cast<std::size_t>(start.y)] = true;
    int n = 0;
    while (!todo.empty()) {
        const CellPos c = todo.back();
        todo.pop_back();
        ++n;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int x = c.x + dx, y = c.y + dy;
                if (!inside(x, y) || seen[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                    continue;
                const SeenCell& s = board.at(x, y);
                if (!s.usable || s.kind != colour) continue;
                // Marked when pushed, not when popped, so a cell reached from two sides is counted
                // once.
                seen[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
                todo.push_back({x, y});
            }
    }
    return n;
}

constexpr int kCells = kBoardSide * kBoardSide;

// Cell `n` of the scan order (wrapping round): column by column, each from the bottom.
CellPos cellNumbered(int n) {
    // The second modulo handles negative numbers: -1 becomes 35, which is column 5, row 5.
    n = ((n % kCells) + kCells) % kCells;
    return {n / kBoardSide, n % kBoardSide};
}

}  // namespace

std::vector<CellPos> longestLink(const SeenBoard& board, std::optional<CellPos> from, int budget,
                                 int firstCell) {
    std::vector<CellPos> best;
    for (int i = 0; i < kCells; ++i) {
        const CellPos start = cellNumbered(firstCell + i);
        if (from && !(*from == start)) continue;
        const SeenCell& c = board.at(start.x, start.y);
        if (!c.usable || !TileKind::isColour(c.kind)) continue;
        const int group = groupSize(board, start);
        if (group < 3 || group <= static_cast<int>(best.size())) continue;
        // Every start gets its share, so an early big group cannot starve the rest.
        Search s{board, c.kind, std::max(1, budget / kCells), {}, {}, {}, group};
        s.extend(start.x, start.y);
        if (s.best.size() > best.size()) best = s.best;
    }
    // A search cut off by its budget can leave one or two cells even in a larger group.
    if (best.size() < 3) best.clear();
    return best;
}

int specialWorth(const SeenBoard& board, CellPos at) {
    if (!inside(at.x, at.y)) return 0;
    const SeenCell& bomb = board.at(at.x, at.y);
    if (!bomb.usable || !TileKind::isSpecial(bomb.kind)) return 0;
    // Does not look at `usable`, so a colour tile that a finger cannot take now still counts.
    auto clearable = [&](int x, int y) {
        if (!inside(x, y)) return false;
        const SeenCell& c = board.at(x, y);
        return TileKind::isColour(c.kind) && !c.iced;
    };
    int n = 0;
    switch (TileKind::of(bomb.kind)) {
        case TileKind::LineBomb:
            for (int d = 0; d < kBoardSide; ++d) {
                // The row pass covers the crossing cell, so the column pass skips it.
                n += clearable(d, at.y);
                n += d != at.y && clearable(at.x, d);
            }
            return n;
        case TileKind::SuperBomb:
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) n += (dx || dy) && clearable(at.x + dx, at.y + dy);
            return n;
        case TileKind::ColourBomb: {
            std::array<int, TileKind::ColourCount> count{};
            for (int x = 0; x < kBoardSide; ++x)
                for (int y = 0; y < kBoardSide; ++y)
                    if (clearable(x, y)) ++count[static_cast<std::size_t>(board.at(x, y).kind)];
            // 0 means none found yet, and colours absent from the board are passed over: counts of
            // 0, 7, 4, 9, 4 give 4.
            int scarcest = 0;
            for (int c : count)
                if (c > 0 && (scarcest == 0 || c < scarcest)) scarcest = c;
            return scarcest;
        }
        case TileKind::Element:
            return 4;
        default:
            return 0;
    }
}

Move chooseMove(const SeenBoard& board, std::optional<CellPos> from, int firstCell) {
    Move m;
    m.link = longestLink(board, from, kSearchBudget, firstCell);
    if (!m.link.empty()) m.kind = Move::Kind::Link;
    int bestWorth = 0;
    for (int i = 0; i < kCells; ++i) {
        const CellPos at = cellNumbered(firstCell + i);
        if (from && !(*from == at)) continue;
        const SeenCell& c = board.at(at.x, at.y);
        if (!c.usable || !TileKind::isSpecial(c.kind)) continue;
        // Any special beats having no move; otherwise it must take more than the link.
        const int worth = std::max(1, specialWorth(board, at));
        // The link stays filled during the scan as the length to beat: against a link of 5, a
        // worth of 5 loses and 6 wins.
        if (worth > bestWorth && (m.link.empty() || worth > static_cast<int>(m.link.size()))) {
            bestWorth = worth;
            m.kind = Move::Kind::Tap;
            m.tap = at;
        }
    }
    if (m.kind == Move::Kind::Tap) m.link.clear();
    return m;
}

}  // namespace autoplay
