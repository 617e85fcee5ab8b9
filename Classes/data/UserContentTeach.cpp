// The tutorial battle's fixed board and the cells its lessons point at.
#include "data/UserContent.h"

namespace {

// By column, from the bottom row up. The first lesson links the three top tiles of columns 0..2,
// the second a seven-tile snake from (3, 5) down to row 3 and along it, which leaves a bomb.
constexpr std::array<int, 36> kBoard = {
    3, 4, 4, 3, 0, 0,  // column 0
    3, 0, 1, 1, 3, 0,  // column 1
    4, 4, 3, 1, 1, 0,  // column 2
    0, 1, 2, 1, 2, 1,  // column 3
    2, 2, 2, 1, 1, 0,  // column 4
    4, 4, 3, 1, 0, 1,  // column 5
};

}  // namespace

void UserContent::setTeachingMap() {
    teachBoard = kBoard;
    teachFirstLink = {{0, 5}, {1, 5}, {2, 5}};
    teachSecondLink = {{3, 5}, {2, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
    teachBombCell = {5, 3};
    teachColourBombCell = {3, 5};
    teachBoardLoaded = true;
}

int UserContent::teachColour(int x, int j) const {
    if (!teachBoardLoaded || x < 0 || x > 5 || j < 0 || j > 5) return -1;
    return teachBoard[static_cast<size_t>(x) * 6 + static_cast<size_t>(j)];
}
