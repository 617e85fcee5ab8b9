/*
 * Keeps the tile board's state and changes it in two stages: clear empties the cells of a link or
 * a special, and refill lets the tiles above fall towards row 0 and adds new ones at the top. Both
 * change the cells at once and return a step record of delays, falls and new tiles. gather picks a
 * special's cells without changing the board. Accepted clearings advance checkCount, against which
 * refill tests whether a timed drop is due.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameServices.h"

namespace {

bool listed(const std::vector<BoardPos>& list, int x, int y) {
    return std::find(list.begin(), list.end(), BoardPos{x, y}) != list.end();
}

}  // namespace

bool BoardCell::nearTile(const BoardCell* other) const {
    if (!other) return false;
    const int dx = std::abs(other->x - x), dy = std::abs(other->y - y);
    // The eight surrounding cells count as near, diagonals included; the cell itself does not.
    return dx <= 1 && dy <= 1 && (dx || dy);
}

// This constructor makes and owns its cells, with the grid pointing at them. The one it delegates
// to adds no cells.
BoardModel::BoardModel(BoardRules rules) : BoardModel(rules, nullptr) {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            own_.push_back(std::make_unique<BoardCell>(x, y));
            attach(x, y, own_.back().get());
        }
}

// The grid must be filled before play, because refill, nextToFire and the colour search in gather
// use its pointers unchecked.
BoardModel::BoardModel(BoardRules rules, std::nullptr_t)
    : roll(GameServices::roll), rules_(rules) {}

BoardModel::~BoardModel() = default;

BoardCell* BoardModel::cell(int x, int y) const {
    // Null outside the board lets the neighbour scans below run over the edges.
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return nullptr;
    return grid_[y][x];
}

TileKind::Kind BoardModel::bombForLink(int length) const {
    // The super limit is tested first, so a link that reaches both limits gives the super bomb.
    if (length >= rules_.superBombLength) return TileKind::SuperBomb;
    if (length >= rules_.lineBombLength) return TileKind::LineBomb;
    return TileKind::Empty;
}

std::optional<BoardPos> BoardModel::nextToFire() const {
    // Firing order is row by row from row 0, left to right within a row.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (TileKind::firesAtTheEnd(grid_[y][x]->value)) return BoardPos{x, y};
    return std::nullopt;
}

// ---- Clearing ---------------------------------------------------------------------------

ClearStep BoardModel::clear(const std::vector<BoardPos>& links, const ClearContext& context) {
    ClearStep step;
    std::vector<BoardPos> list = links;
    const int n = static_cast<int>(list.size());
    step.props = propsTile;
    step.linked = n;
    // A finger link needs three tiles and no rejection; a clearing with propsTile set is exempt. A
    // refusal unlocks the board, uses up the rejection and leaves checkCount alone.
    if (!propsTile && (n < 3 || linkRejected)) {
        step.refused = true;
        locked = false;
        linkRejected = false;
        return step;
    }

    const bool super = rules_.battle && context.superMode;
    step.superMode = super;
    // The spread lengthens the list but not n, and the bomb and the bullets go by n. A link of 4
    // that spreads to 9 cells still gets the bomb of a 4-link, on its fourth tile.
    if (!propsTile && super) spreadInSuperMode(list, n, step);
    const int m = static_cast<int>(list.size());
    step.cleared = m;

    int budget = context.bulletBudget;
    clearDelay = 0;
    propsKind = 0;
    // OneByOne adds a step before using this value, so its first tile goes at 0.1 and the next at
    // 0.15, before scaling.
    float running = scaled(0.05f);
    for (int i = 0; i < m; ++i) {
        BoardCell& c = *cell(list[i].x, list[i].y);
        ClearEntry e;
        e.at = list[i];
        // Runs before anything is emptied, as it reads the kind of the first cell, and before the
        // delay is copied into the entry.
        if (propsTile) paceProps(i, e, running);
        e.delay = clearDelay;
        // Asked while the tile is still in its cell: an empty cell gets no bullet.
        if (rules_.battle) askBullet(i, n, c, super, budget, e);

        // Only the last tile of the finger's own link can turn into a bomb; the tiles added by
        // super mode come after it.
        const TileKind::Kind bomb = propsTile || i != n - 1 ? TileKind::Empty : bombForLink(n);
        if (bomb != TileKind::Empty) {
            // The tile under the finger stays and becomes the link's bomb.
            if (c.value != TileKind::Empty) {
                e.outcome = ClearEntry::Outcome::BecomesBomb;
                e.bombKind = bomb;
                c.value = TileKind::value(bomb);
                c.propsType = TileProps::None;
            }
        } else if (c.value != TileKind::Empty && (propsTile || (c.value != TileKind::LineBomb &&
                                                                c.value != TileKind::SuperBomb))) {
            // In a finger link, line and super bombs do not get here and stay on the board; with
            // propsTile set they are removed too.
            removeAt(c, e);
        }
        step.entries.push_back(std::move(e));
    }

    // Covers the tiles added by super mode as well, since the spread marked them queued.
    for (const BoardPos& p : list) cell(p.x, p.y)->queued = false;
    step.rejected = linkRejected;
    // Counts accepted clearings, the initial fill included. drawSlots compares it with the due
    // counts of the timed drops.
    ++checkCount;
    if (!filledOnce) {
        filledOnce = true;
        step.initialFill = true;
    }
    // Good for one clearing: it must be set again before the next special's cells are cleared.
    propsTile = false;
    return step;
}

void BoardModel::spreadInSuperMode(std::vector<BoardPos>& list, int linked, ClearStep& step) {
    // Stops at the original length although the list grows inside the loop, so an added tile does
    // not spread further.
    for (int i = 0; i < linked; ++i) {
        // Copied, because push_back may move the list's storage and leave a reference dangling.
        const BoardPos at = list[i];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                BoardCell* t = cell(at.x + dx, at.y + dy);
                if (!t || !TileKind::isColour(t->value) || t->isIced()) continue;
                // A tile next to two linked tiles would otherwise be added twice.
                if (t->queued || listed(list, t->x, t->y)) continue;
                t->queued = true;
                t->busy = true;
                list.push_back({t->x, t->y});
                step.spread.push_back({t->x, t->y});
            }
    }
}

void BoardModel::paceProps(int i, const ClearEntry& e, float& running) {
    // The special must come first in the list. Its kind sets the pace and the bullets for the
    // rest, when its own cell may already be empty.
    if (i == 0) propsKind = cell(e.at.x, e.at.y)->value;
    const SpecialRule* rule = specialRule(propsKind);
    switch (rule ? rule->pace : ClearPace::AsItWas) {
        case ClearPace::OneByOne:
            running += scaled(0.05f);
            clearDelay = running;
            break;
        case ClearPace::ByRing:
            // Index 0 is the special and the inner ring follows it, hence <=. With 8 inner tiles,
            // indexes 0 to 8 go at 0.1 and the outer ring from index 9 at outerRingBase.
            clearDelay = i <= ringOneCount ? scaled(0.1f) : scaled(rules_.outerRingBase);
            break;
        case ClearPace::Together:
            clearDelay = scaled(0.1f);
            break;
        case ClearPace::AsItWas: {
            // The task board lets such a clearing go three tiles at a time.
            const int group = i / 3;
            if (rules_.otherPropsByThrees)
                clearDelay = scaled(0.3f + 0.1f * static_cast<float>(group));
            break;
        }
    }
}

void BoardModel::askBullet(int i, int linked, const BoardCell& c, bool super, int& budget,
                           ClearEntry& e) {
    // Tiles added by super mode lie beyond the linked count and neither fire nor use up budget.
    if (budget < 1 || c.value == TileKind::Empty || i >= linked) return;
    auto fire = [&](bool atSprite, float extra) {
        e.bullet = true;
        e.bulletAtSprite = atSprite;
        // Counted from the start of the clearing, so the tile's own delay is included.
        e.bulletDelay = clearDelay + extra;
        --budget;
    };
    if (!propsTile) {
        // A finger link fires from the third tile on; in super mode from every tile.
        if (super)
            fire(true, scaled(0.2f));
        else if (i >= 2)
            fire(true, scaled(0.02f));
        return;
    }
    const SpecialRule* rule = specialRule(propsKind);
    if (!super) {
        // The first two cells neither fire nor use up budget.
        if (i < 2) return;
        if (rule && rule->firesBullets)
            fire(false, scaled(rule->bulletDelay));
        else
            --budget;  // an element tile or a carried tile fires nothing but uses its share
    } else if (rule && !rule->firesBullets) {
        // A kind whose rule has no bullets uses its share here too. A kind without a rule fires in
        // super mode, but outside it just uses its share.
        --budget;
    } else {
        fire(false, scaled(0.5f));
    }
}

void BoardModel::removeAt(BoardCell& c, ClearEntry& e) {
    e.outcome = ClearEntry::Outcome::Removed;
    // Noted before the prop is reset below, so that the step can still report it.
    e.carried = c.propsType;
    c.value = TileKind::value(TileKind::Empty);
    // Removing a tile thaws its iced neighbours, diagonals included: each gets back the prop kept
    // in savedPropsType and is listed for the view.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            BoardCell* t = dx || dy ? cell(c.x + dx, c.y + dy) : nullptr;
            if (!t || !t->isIced()) continue;
            t->propsType = t->savedPropsType;
            t->savedPropsType = TileProps::None;
            e.thawed.push_back({t->x, t->y});
        }
    c.propsType = TileProps::None;
    c.savedPropsType = TileProps::None;
    c.queued = false;
    c.petIndex = -1;
}

// ---- Refill ---------------------------------------------------------------------------

RefillStep BoardModel::refill(const RefillContext& context) {
    RefillStep step;
    // roll(n) gives 0 to n - 1, so the super bomb's column is 0 to 4 and the first pet's 1 to 5.
    if (dropSuperBomb) superBombColumn = roll(5);
    // The column next to the super bomb's, so the two bombs do not compete for the same new tiles.
    if (dropColourBomb) colourBombColumn = superBombColumn + 1;
    if (petDropPending[0]) petColumn = 1 + roll(5);

    for (int x = 0; x < kColumns; ++x) {
        // One busy cell makes its whole column busy.
        bool busyColumn = false;
        for (int y = 0; y < kRows; ++y) busyColumn |= grid_[y][x]->busy;
        if (busyColumn)
            for (int y = 0; y < kRows; ++y) grid_[y][x]->busy = true;
    }
    locked = false;

    // Passed by reference through the columns: the first one with a fitting tile takes the bomb
    // and clears the flag, so a refill places at most one.
    bool energyBomb = rules_.battle && context.energyBombPending;
    for (int x = 0; x < kColumns; ++x) {
        step.columns[x] = refillColumn(x, context, energyBomb, step);
        step.most = std::max(step.most, static_cast<int>(step.columns[x].spawns.size()));
    }
    // The brush pattern lasts for one refill.
    brush = false;

    for (int x = 0; x < kColumns; ++x) {
        BoardCell* t = grid_[0][x];
        // A carried tile that has reached row 0 is reported as leaving and stays busy; its cell is
        // not emptied here.
        if (!TileKind::isCarried(t->value)) continue;
        t->busy = true;
        step.atRowZero.push_back({x, 0});
    }
    return step;
}

ColumnRefill BoardModel::refillColumn(int x, const RefillContext& context, bool& energyBomb,
                                      RefillStep& step) {
    ColumnRefill out;
    int e = 0;
    // e counts the empty cells met so far, which is how far the next tile falls. A, empty, B,
    // empty, C becomes A, B, C, with falls of 0, 1 and 2. Going upwards means a target cell has
    // been read before it is overwritten.
    for (int y = 0; y < kRows; ++y) {
        BoardCell* from = grid_[y][x];
        if (from->value == TileKind::Empty) {
            from->busy = true;
            ++e;
            continue;
        }
        BoardCell* to = grid_[y - e][x];
        // The record left behind keeps its kind until the refill writes over it: the energy
        // bar's colour bomb looks for exactly such a record.
        if (e > 0) {
            to->value = from->value;
            to->propsType = from->propsType;
            to->savedPropsType = from->savedPropsType;
            to->petIndex = from->petIndex;
        }
        to->busy = true;
        out.falls.push_back({x, y, y - e, e});
    }
    // A full column still lists its tiles, each with a fall of 0, but gets no new ones.
    if (e == 0) return out;

    const DropSlots slots = drawSlots(x, e, context);
    for (int j = 0; j < e; ++j) {
        // j counts new tiles from the lowest up: with three of them, j = 0 lands in row kRows - 3
        // and j = 2 in the top row.
        const int row = kRows - e + j;
        BoardCell* rec = grid_[row][x];
        int pet = -1;
        int kind;
        // A slot of -1 matches no j. Each drop flag is cleared where its tile is made, so a drop
        // without a slot stays due for a later column or refill.
        if (j == slots.superBomb) {
            kind = TileKind::value(TileKind::SuperBomb);
            dropSuperBomb = false;
        } else if (j == slots.colourBomb) {
            kind = TileKind::value(TileKind::ColourBomb);
            dropColourBomb = false;
        } else if (j == slots.element) {
            kind = TileKind::value(TileKind::Element);
            dropElement = false;
        } else {
            kind = newTileKind(x, j, e, context, pet);
        }

        NewTile s{x, row, j, e, kind};
        // A tile that carries a prop keeps it: the energy bar's bomb takes another.
        if (energyBomb && TileKind::isColour(kind) && rec->value != TileKind::Empty &&
            j != slots.shield && j != slots.hpPotion) {
            // Both are changed, as the local kind is what goes into the record below. The Empty
            // test above picks a cell whose tile has just fallen away, not one that was cleared.
            s.kind = kind = 0;
            s.energyBomb = true;
            energyBomb = false;
            step.energyBomb = BoardPos{x, row};
        }
        rec->value = kind;
        rec->busy = true;
        rec->petIndex = pet;
        // The record may still hold the marks and props of the tile that fell from it, so all of
        // them are reset.
        rec->propsType = TileProps::None;
        rec->savedPropsType = TileProps::None;
        rec->hintMark = false;
        rec->queued = false;
        // A pet tile takes no prop; the flag stays set and the prop waits.
        if (kind != TileKind::PetTile) {
            if (j == slots.hpPotion) {
                rec->propsType = TileProps::HpPotion;
                dropHpPotion = false;
            } else if (j == slots.shield) {
                rec->propsType = TileProps::Shield;
                dropShield = false;
            }
        }
        s.petIndex = pet;
        s.props = rec->propsType;
        out.spawns.push_back(s);
    }
    return out;
}

BoardModel::DropSlots BoardModel::drawSlots(int x, int e, const RefillContext& context) {
    DropSlots slots;
    if (!rules_.battle) return slots;
    // A pet's tile is the column's top new tile; a prop drawn for that slot would be lost, so
    // the props take the others (or wait for another column).
    const bool petHere = !context.teach && ((petDropPending[0] && x == petColumn) ||
                                            (petDropPending[1] && secondPetReady));
    std::vector<int> taken;
    // The slot e - 1 is the one newTileKind gives to a pet, so the conditions in both places must
    // stay in step.
    if (petHere) taken.push_back(e - 1);
    auto takeSlot = [&]() -> int {
        const int free = e - static_cast<int>(taken.size());
        if (free <= 0) return -1;  // more drops than new tiles: the rest wait for another column
        // Picks the k-th free slot. With e = 4 and slot 1 taken, k is 0 to 2; k = 2 passes slots 0
        // and 2 and returns 3.
        int k = roll(free);
        for (int j = 0; j < e; ++j) {
            if (std::find(taken.begin(), taken.end(), j) != taken.end()) continue;
            if (k-- == 0) {
                taken.push_back(j);
                return j;
            }
        }
        return -1;
    };
    // The order of these calls is the priority when new tiles are scarce: colour bomb, super bomb,
    // element, shield, potion.
    if (dropColourBomb && x == colourBombColumn) slots.colourBomb = takeSlot();
    if (dropSuperBomb && x == superBombColumn) slots.superBomb = takeSlot();
    // A timed drop that found no free slot when due comes with the next refill.
    if (dropElement && checkCount >= elementAtCheck) slots.element = takeSlot();
    if (dropShield && checkCount >= shieldAtCheck) slots.shield = takeSlot();
    if (dropHpPotion && hpPotionAtCheck && checkCount >= *hpPotionAtCheck)
        slots.hpPotion = takeSlot();
    return slots;
}

int BoardModel::newTileKind(int x, int j, int e, const RefillContext& context, int& pet) {
    const bool battle = rules_.battle && !context.teach;
    // If both pets are due in one column, the first takes the top tile and clears its flag; the
    // second keeps its own and waits.
    if (battle && petDropPending[0] && x == petColumn && j == e - 1) {
        pet = context.extraPets[0];
        petDropPending[0] = false;
        return TileKind::value(TileKind::PetTile);
    }
    // The second pet has no column of its own: once ready, it comes with the first column that has
    // a free top tile.
    if (battle && petDropPending[1] && secondPetReady && j == e - 1) {
        pet = context.extraPets[1];
        petDropPending[1] = false;
        return TileKind::value(TileKind::PetTile);
    }
    // Gives a whole column one colour, and goes before the teaching script.
    if (brush) return x % rules_.colours;
    // A script that returns nothing for a cell leaves it to the random draw.
    if (context.teach && context.scripted)
        if (std::optional<int> scripted = context.scripted(x, j)) return *scripted;
    // Even shares of 100: five colours take 20 each, four take 25.
    return roll(100) * rules_.colours / 100;
}

// ---- Specials ---------------------------------------------------------------------------

Gathering BoardModel::gather(int kind, int x, int y, const std::vector<BoardPos>& taken) {
    // take accepts a coloured tile that is on the board, not iced and not yet in either list. A
    // refusal is simply skipped, so the loops below need no edge checks.
    Gathering g;
    auto take = [&](int cx, int cy) {
        BoardCell* t = cell(cx, cy);
        if (!t || !TileKind::isColour(t->value) || t->isIced()) return false;
        if (listed(taken, cx, cy) || listed(g.cells, cx, cy)) return false;
        g.cells.push_back({cx, cy});
        return true;
    };
    const SpecialRule* rule = specialRule(kind);
    switch (rule ? rule->gathers : Gathers::Nothing) {
        case Gathers::RowAndColumn:
            // Works outwards from the centre, and a OneByOne clearing keeps that order. Each arm
            // reaches kColumns - 1 cells at most, the vertical ones too.
            for (int d = 0; d < kColumns; ++d) {
                take(x + d, y);
                take(x - d, y);
                take(x, y + d);
                take(x, y - d);
            }
            break;
        case Gathers::Square:
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) take(x + dx, y + dy);
            // Read before the outer ring is added. It counts the tiles really taken, so near an
            // edge or beside ice it is below 8.
            g.ringOne = static_cast<int>(g.cells.size());
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (std::abs(dx) == 2 || std::abs(dy) == 2) take(x + dx, y + dy);
            break;
        case Gathers::OneColour: {
            bool present[TileKind::ColourCount] = {};
            bool any = false;
            for (const auto& row : grid_)
                for (const BoardCell* t : row)
                    if (TileKind::isColour(t->value)) present[t->value] = any = true;
            if (!any) break;  // no colour at all: the bomb goes alone
            // Draws again until the colour is on the board; the check above makes sure that one
            // is, so the loop can end.
            int c = roll(TileKind::ColourCount);
            while (!present[c]) c = roll(TileKind::ColourCount);
            g.colour = c;
            for (int cy = 0; cy < kRows; ++cy)
                for (int cx = 0; cx < kColumns; ++cx)
                    if ((cx != x || cy != y) && grid_[cy][cx]->value == c) take(cx, cy);
            break;
        }
        case Gathers::Nothing:
            break;
    }
    return g;
}
