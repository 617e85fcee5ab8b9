// The bot's move on small drawn boards: the longest link it finds is a real link (one colour,
// neighbours, no cell twice, only cells a finger can take) and as long as the board allows;
// a special is tapped when it takes more than the link.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autoplay/LinkSearch.h"
#include "board/TileKinds.h"

using autoplay::CellPos;
using autoplay::SeenBoard;

namespace {

// Six rows, the top one (row 5) first. '0'..'4' a colour a finger can take, 'a'..'e' that
// colour while it cannot (falling, dimmed), 'i' iced colour 0, 'L' line bomb, 'S' super bomb,
// 'K' colour bomb, 'E' element tile, 'l' a line bomb that is still falling, '.' empty.
SeenBoard draw(const std::array<const char*, 6>& rows) {
    SeenBoard b;
    for (int r = 0; r < 6; ++r) {
        const std::string row = rows[static_cast<std::size_t>(r)];
        for (int x = 0; x < 6; ++x) {
            const char ch = row.at(static_cast<std::size_t>(x));
            autoplay::SeenCell& c = b.at(x, 5 - r);
            c.usable = true;
            if (ch >= '0' && ch <= '4')
                c.kind = ch - '0';
            else if (ch >= 'a' && ch <= 'e')
                c.kind = ch - 'a', c.usable = false;
            else if (ch == 'i')
                c.kind = 0, c.usable = false, c.iced = true;
            else if (ch == 'L')
                c.kind = TileKind::value(TileKind::LineBomb);
            else if (ch == 'l')
                c.kind = TileKind::value(TileKind::LineBomb), c.usable = false;
            else if (ch == 'S')
                c.kind = TileKind::value(TileKind::SuperBomb);
            else if (ch == 'K')
                c.kind = TileKind::value(TileKind::ColourBomb);
            else if (ch == 'E')
                c.kind = TileKind::value(TileKind::Element);
            else
                c.kind = TileKind::value(TileKind::Empty), c.usable = false;
        }
    }
    return b;
}

// Empty when `link` is a link a finger could draw on `b`, else what is wrong with it.
std::string linkFault(const SeenBoard& b, const std::vector<CellPos>& link) {
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < link.size(); ++i) {
        const CellPos c = link[i];
        if (c.x < 0 || c.x > 5 || c.y < 0 || c.y > 5) return "cell off the board";
        if (!b.at(c.x, c.y).usable) return "cell a finger cannot take";
        if (b.at(c.x, c.y).kind != b.at(link[0].x, link[0].y).kind) return "second colour";
        if (!seen.insert({c.x, c.y}).second) return "cell twice";
        if (i > 0 && (std::abs(c.x - link[i - 1].x) > 1 || std::abs(c.y - link[i - 1].y) > 1))
            return "jump between cells";
    }
    return {};
}

struct LinkCase {
    const char* name;
    std::array<const char*, 6> rows;
    std::size_t longest;  // 0: no link of three
};

const LinkCase kLinkCases[] = {
    {"no three of a colour touch", {"012340", "340123", "123401", "401234", "234012", "012340"}, 0},
    {"a row of three among strangers",
     {"123412", "341234", "000123", "412341", "234123", "123412"},
     3},
    {"a diagonal is a link", {"012341", "401234", "230124", "412043", "234104", "123410"}, 6},
    {"a tile that cannot be taken cuts the chain",
     {"123412", "341234", "00a001", "412341", "234123", "123412"},
     0},
    {"iced tiles are out of the link",
     {"123412", "341234", "0i0i01", "412341", "234123", "123412"},
     0},
    {"a winding group is followed to its end",
     {"000123", "412023", "124023", "000423", "012341", "123412"},
     9},
    {"the bigger of two groups wins",
     {"111234", "123423", "234003", "340040", "412340", "123412"},
     6},
    {"one colour everywhere gives one link over the whole board",
     {"000000", "000000", "000000", "000000", "000000", "000000"},
     36},
};

}  // namespace

TEST(LinkSearch, LongestLinkOnDrawnBoards) {
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        const SeenBoard b = draw(c.rows);
        const std::vector<CellPos> link = autoplay::longestLink(b);
        EXPECT_EQ(link.size(), c.longest);
        EXPECT_EQ(linkFault(b, link), "");
    }
}

TEST(LinkSearch, ScriptedFirstCellIsWhereTheLinkStarts) {
    // The tutorial's second link: only its seven cells are open, and it must start at (3,5).
    const SeenBoard b = draw({"abc2ab", "cd2bcd", "b22222", "dabcda", "bcdabc", "abcdab"});
    const std::vector<CellPos> link = autoplay::longestLink(b, CellPos{3, 5});
    ASSERT_EQ(link.size(), 7u);
    EXPECT_EQ(linkFault(b, link), "");
    EXPECT_EQ(link.front(), (CellPos{3, 5}));
    EXPECT_EQ(link.back(), (CellPos{5, 3}));
    // A first cell of no link gives nothing rather than a link elsewhere.
    EXPECT_TRUE(autoplay::longestLink(b, CellPos{0, 0}).empty());
}

TEST(LinkSearch, SpecialWorthCountsWhatItWouldTake) {
    const SeenBoard full = draw({"L00000", "000000", "00S000", "000000", "000000", "00000E"});
    EXPECT_EQ(autoplay::specialWorth(full, {0, 5}), 10);  // its row and column, itself aside
    EXPECT_EQ(autoplay::specialWorth(full, {2, 3}), 23);  // the 5 x 5 square, the line bomb out
    EXPECT_EQ(autoplay::specialWorth(full, {5, 0}), 4);
    EXPECT_EQ(autoplay::specialWorth(full, {1, 1}), 0);  // a colour is no special
    // Iced tiles stay; the colour bomb counts on the scarcest colour present.
    EXPECT_EQ(autoplay::specialWorth(
                  draw({"Lii000", "i11111", "i22222", "033333", "044444", "000000"}), {0, 5}),
              6);
    EXPECT_EQ(autoplay::specialWorth(
                  draw({"K00000", "000000", "111111", "111111", "222333", "333333"}), {0, 5}),
              3);
}

TEST(LinkSearch, ChoosesBetweenLinkAndSpecial) {
    using Kind = autoplay::Move::Kind;
    struct Case {
        const char* name;
        std::array<const char*, 6> rows;
        Kind kind;
        CellPos tap;
    };
    const Case cases[] = {
        {"a line bomb over a full row and column beats a short link",
         {"L12340", "311123", "123401", "401234", "234012", "012340"},
         Kind::Tap,
         {0, 5}},
        {"a long link beats a bomb in a corner of strangers",
         {"L12340", "000000", "000000", "340123", "401234", "012341"},
         Kind::Link,
         {}},
        {"with no link the element tile is tapped",
         {"012340", "340123", "123401", "401234", "234012", "01234E"},
         Kind::Tap,
         {5, 0}},
        {"a falling bomb is not tapped",
         {"l12340", "340123", "123401", "401234", "234012", "012340"},
         Kind::None,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const autoplay::Move m = autoplay::chooseMove(draw(c.rows));
        EXPECT_EQ(m.kind, c.kind);
        if (c.kind == Kind::Tap) {
            EXPECT_EQ(m.tap, c.tap);
        }
        if (c.kind == Kind::Link) {
            EXPECT_GE(m.link.size(), 3u);
        }
    }
}

TEST(LinkSearch, EqualLinksAreToldApartByTheFirstCellTried) {
    // Two links of three: column 0 (cells 0..2) and column 5 (cells 33..35); no other colour
    // touches itself.
    const SeenBoard b = draw({"232324", "010104", "232324", "410101", "432323", "410101"});
    ASSERT_EQ(autoplay::longestLink(b).size(), 3u);
    EXPECT_EQ(autoplay::longestLink(b, std::nullopt, autoplay::kSearchBudget, 0).front().x, 0);
    EXPECT_EQ(autoplay::longestLink(b, std::nullopt, autoplay::kSearchBudget, 20).front().x, 5);
    // Past the last cell the order wraps round to the first.
    EXPECT_EQ(autoplay::longestLink(b, std::nullopt, autoplay::kSearchBudget, 36 + 3).front().x, 5);
    EXPECT_EQ(autoplay::chooseMove(b, std::nullopt, 34).link.front().x, 5);
}
