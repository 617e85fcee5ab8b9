/*
 * Keeps an ordered removal list whose entries are matched by cell, not by pointer, so two tile
 * objects with the same x and y count as one; adding and removing also switch the passed tile's
 * busy flag.
 */
#include "board/TileList.h"

#include <algorithm>

using namespace engine;

namespace {

bool sameCell(const GameTile* a, const GameTile* b) {
    return a && b && a->x == b->x && a->y == b->y;
}

}  // namespace

void TileList::addRemoveTile(GameTile* tile) {
    if (!tile) return;
    tile->busy = true;
    readyToRemoveTiles.emplace_back(tile);
}

void TileList::RemoveTile(GameTile* tile) {
    if (!tile) return;
    tile->busy = false;
    // Adding does not filter duplicates, so this erases just the earliest match and later ones
    // stay listed.
    auto it = std::find_if(readyToRemoveTiles.begin(), readyToRemoveTiles.end(),
                           [tile](const RefPtr<GameTile>& t) { return sameCell(t.get(), tile); });
    if (it != readyToRemoveTiles.end()) readyToRemoveTiles.erase(it);
}

bool TileList::isHaveTile(const GameTile* tile) const {
    return std::any_of(readyToRemoveTiles.begin(), readyToRemoveTiles.end(),
                       [tile](const RefPtr<GameTile>& t) { return sameCell(t.get(), tile); });
}

bool TileList::tilsIsNumberTwo(const GameTile* tile) const {
    const std::size_t n = readyToRemoveTiles.size();
    // The size test comes first because n is unsigned and n - 2 would wrap for a shorter list.
    // With A, B, C listed, B is compared.
    return n >= 2 && sameCell(readyToRemoveTiles[n - 2].get(), tile);
}

std::vector<std::array<int, 2>> TileList::removalCells() const {
    std::vector<std::array<int, 2>> out;
    for (const auto& t : readyToRemoveTiles) out.push_back({t->x, t->y});
    return out;
}

std::vector<BoardPos> TileList::listCells() const {
    std::vector<BoardPos> out;
    for (const auto& t : readyToRemoveTiles) out.push_back({t->x, t->y});
    return out;
}
