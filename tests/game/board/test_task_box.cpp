// The task game's board on its own: four colours only, its own bombs for long links, its own
// grid beside the battle's, and the pace of its specials' clearings in whole seconds.
#include <gtest/gtest.h>

#include <set>

#include "board/GameBox.h"
#include "board/TaskBox.h"
#include "engine/Random.h"

namespace {

/// A tile kind as the cell value that holds it.
constexpr int kind(auto k) { return static_cast<int>(k); }

struct SeededTaskBox {
    SeededTaskBox() {
        box.roll = [this](int n) { return random.below(n); };
    }
    engine::Random random{5};
    TaskBox box{nullptr, nullptr};
};

void paint(TaskBox& box, int colour) {
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) box.objectAtXandY(x, y)->value = colour;
}

void link(TaskBox& box, const std::vector<BoardPos>& cells) {
    for (const BoardPos& p : cells) box.addRemoveTile(box.objectAtXandY(p.x, p.y));
}

TEST(TaskBox, NeverShowsAFifthColourThroughManyRefills) {
    SeededTaskBox s;
    TaskBox& b = s.box;
    ASSERT_EQ(b.check(), 1);  // the initial fill
    std::set<int> seen;
    for (int round = 0; round < 200; ++round) {
        const int x = round % 6;
        link(b, {{x, 0}, {x, 1}, {x, 2}});
        for (int y = 0; y < 3; ++y) b.objectAtXandY(x, y)->value = 0;
        ASSERT_EQ(b.check(), 1);
        b.repair();
        for (int y = 0; y < 6; ++y)
            for (int cx = 0; cx < 6; ++cx) seen.insert(b.objectAtXandY(cx, y)->value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(TaskBox, LongLinksLeaveALineBombUpToNineAndASuperBombFromTen) {
    struct Case {
        int length, bomb;
    } cases[] = {{6, kind(TileKind::Empty)},
                 {7, kind(TileKind::LineBomb)},
                 {9, kind(TileKind::LineBomb)},
                 {10, kind(TileKind::SuperBomb)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SeededTaskBox s;
        TaskBox& b = s.box;
        b.check();
        paint(b, 2);
        // A snake along the two bottom rows; the finger lifts on its last cell.
        std::vector<BoardPos> cells;
        cells.reserve(static_cast<size_t>(c.length));
        for (int i = 0; i < c.length; ++i)
            cells.push_back(i < 6 ? BoardPos{i, 0} : BoardPos{11 - i, 1});
        link(b, cells);
        ASSERT_EQ(b.check(), 1);
        const GameTile* last = b.objectAtXandY(cells.back().x, cells.back().y);
        EXPECT_EQ(last->value, c.bomb);
        EXPECT_FALSE(last->busy);
        EXPECT_EQ(b.objectAtXandY(cells.front().x, cells.front().y)->value, kind(TileKind::Empty));
    }
}

TEST(TaskBox, KeepsItsOwnGridAndRefusesShortLinksOpeningTheBoard) {
    SeededTaskBox s;
    TaskBox& b = s.box;
    b.check();
    EXPECT_EQ(b.objectAtXandY(6, 0), b.OutBorderTile.get());
    EXPECT_EQ(b.objectAtXandY(-1, 3)->value, kind(TileKind::Empty));
    EXPECT_EQ(b.objectAtXandY(2, 6), b.OutBorderTile.get());
    // The battle's static grid is not the task board's.
    EXPECT_NE(GameBox::objectAtXandY(0, 0), b.objectAtXandY(0, 0));

    paint(b, 1);
    b.setLock(true);
    link(b, {{0, 0}, {1, 1}});
    EXPECT_EQ(b.check(), 0);
    EXPECT_FALSE(b.isLocked());
    EXPECT_TRUE(b.readyToRemoveTiles.empty());
    EXPECT_FALSE(b.objectAtXandY(1, 1)->busy);
    EXPECT_EQ(b.objectAtXandY(1, 1)->value, 1);
}

TEST(TaskBox, ItsSpecialsClearAtTheirOwnPaceAndAlwaysEndInAClearing) {
    // A line bomb in the corner: the bomb then its row and column, 0.05 s apart from 0.1 s.
    {
        SeededTaskBox s;
        TaskBox& b = s.box;
        b.check();
        paint(b, 3);
        b.objectAtXandY(0, 0)->value = kind(TileKind::LineBomb);
        b.SetPropsTile(true);
        b.addRemoveTile(b.objectAtXandY(0, 0));
        const Gathering g = b.gather(kind(TileKind::LineBomb), 0, 0, {{0, 0}});
        EXPECT_EQ(g.cells.size(), 10u);
        std::vector<BoardPos> list{{0, 0}};
        list.insert(list.end(), g.cells.begin(), g.cells.end());
        const ClearStep step = b.clear(list, {});
        ASSERT_EQ(step.entries.size(), 11u);
        for (std::size_t i = 0; i < step.entries.size(); ++i)
            EXPECT_NEAR(step.entries[i].delay, 0.1f + 0.05f * i, 1e-5) << i;
        for (const ClearEntry& e : step.entries) EXPECT_FALSE(e.bullet);
    }
    // A super bomb in the middle: itself and the inner ring at 0.1 s, the outer ring at 0.5 s.
    {
        SeededTaskBox s;
        TaskBox& b = s.box;
        b.check();
        paint(b, 0);
        b.objectAtXandY(2, 2)->value = kind(TileKind::SuperBomb);
        const Gathering g = b.gather(kind(TileKind::SuperBomb), 2, 2, {{2, 2}});
        ASSERT_EQ(g.cells.size(), 24u);
        b.ringOneCount = g.ringOne;
        b.propsTile = true;
        std::vector<BoardPos> list{{2, 2}};
        list.insert(list.end(), g.cells.begin(), g.cells.end());
        const ClearStep step = b.clear(list, {});
        for (std::size_t i = 0; i < step.entries.size(); ++i)
            EXPECT_FLOAT_EQ(step.entries[i].delay, i <= 8 ? 0.1f : 0.5f) << i;
    }
    // A super bomb among specials gathers nothing and still goes, opening the board.
    {
        SeededTaskBox s;
        TaskBox& b = s.box;
        b.check();
        paint(b, kind(TileKind::LineBomb));
        b.objectAtXandY(3, 3)->value = kind(TileKind::SuperBomb);
        b.setLock(true);
        b.SetPropsTile(true);
        b.addRemoveTile(b.objectAtXandY(3, 3));
        b.addPropsEffect(kind(TileKind::SuperBomb), 3, 3);
        EXPECT_EQ(b.objectAtXandY(3, 3)->value, kind(TileKind::Empty));
        EXPECT_EQ(b.objectAtXandY(2, 2)->value, kind(TileKind::LineBomb))
            << "bombs do not set each other off";
        b.repair();
        b.afterAllMoveDone();
        EXPECT_FALSE(b.isLocked());
    }
}

}  // namespace
