// The board's rules on their own, with no battle and no pictures: the two rule tables the
// boards play by, and a whole clearing and refill of a bare model on a seeded stream.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardModel.h"
#include "engine/Random.h"

namespace {

struct Seeded {
    explicit Seeded(BoardRules rules) : board(rules) {
        board.roll = [this](int n) { return random.below(n); };
    }
    engine::Random random{7};
    BoardModel board;
};

TEST(BoardRules, LongLinksLeaveTheBombOfTheirBoardsTable) {
    using TileKind::Kind;
    struct Case {
        int length;
        Kind battle, task;
    } cases[] = {{6, Kind::Empty, Kind::Empty},
                 {7, Kind::LineBomb, Kind::LineBomb},
                 {9, Kind::SuperBomb, Kind::LineBomb},
                 {10, Kind::SuperBomb, Kind::SuperBomb}};
    const BoardModel battle(BoardRules::battleBoard()), task(BoardRules::taskBoard());
    for (const Case& c : cases) {
        EXPECT_TRUE(battle.bombForLink(c.length) == c.battle) << c.length;
        EXPECT_TRUE(task.bombForLink(c.length) == c.task) << c.length;
    }
}

TEST(BoardRules, ABareBoardFillsClearsAndFallsWithItsOwnColoursAndNoBattle) {
    for (const BoardRules rules : {BoardRules::battleBoard(), BoardRules::taskBoard()}) {
        SCOPED_TRACE(rules.colours);
        Seeded s(rules);
        BoardModel& b = s.board;
        std::vector<BoardPos> all;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) all.push_back({x, y});
        const ClearStep fill = b.clear(all, {false, 99});
        EXPECT_TRUE(fill.initialFill);
        const RefillStep first = b.refill({});
        EXPECT_EQ(first.most, 6);
        std::set<int> seen;
        for (const BoardPos& p : all) seen.insert(b.cell(p.x, p.y)->value);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), rules.colours - 1) << "every colour, and no more";

        // A link down column 2's three bottom tiles: three fall three rows, three new ones land
        // on top. The battle's board asks for one bullet, from the third tile.
        for (int y = 0; y < 3; ++y) b.cell(2, y)->value = 0;
        const int top = b.cell(2, 5)->value;
        b.locked = true;
        const ClearStep step = b.clear({{2, 0}, {2, 1}, {2, 2}}, {false, 99});
        ASSERT_FALSE(step.refused);
        ASSERT_EQ(step.entries.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(step.entries[i].outcome, ClearEntry::Outcome::Removed);
            EXPECT_EQ(step.entries[i].bullet, rules.battle && i == 2) << i;
        }
        const RefillStep r = b.refill({});
        EXPECT_FALSE(b.locked);
        const ColumnRefill& column = r.columns[2];
        ASSERT_EQ(column.falls.size(), 3u);
        for (const TileFall& f : column.falls) EXPECT_EQ(f.fromY - f.toY, 3);
        EXPECT_EQ(b.cell(2, 2)->value, top);
        ASSERT_EQ(column.spawns.size(), 3u);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(column.spawns[j].row, 3 + j);
        for (int x = 0; x < 6; ++x) {
            if (x != 2) {
                EXPECT_TRUE(r.columns[x].spawns.empty()) << x;
            }
        }
    }
}

}  // namespace
