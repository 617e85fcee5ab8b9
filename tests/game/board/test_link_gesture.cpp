// The finger on a real battle board: where a link may start, how it grows, steps back and
// sounds, the line pieces it draws, taps on specials and on cells that refuse them, the idle
// hint and the repair of a board without moves.
#include <set>

#include "BattleFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// The tests drive the gesture through fixture helpers: down, move and up act as the finger, and
// listSize() counts the tiles gathered so far. Boards are painted top row first, so the last
// string is row 0.
class LinkGesture : public BattleFixture {};

// A cell is 50 points wide and the join area leaves out 2.5 points on each side. Column 1 runs
// from 60 to 110, so x joins between 62.5 and 107.5; row 0 runs from 11 to 61, so y joins between
// 13.5 and 58.5. The probes sit 0.1 point on either side of those limits.
TEST_F(LinkGesture, AFingerOnACellBorderStaysOnTheTileItCameFrom) {
    paint({"......", "......", "......", "......", "44....", "44...."});
    // Column 0 ends at x = 60, row 0 at y = 61; (1, 0) is joined only from 2.5 points inside.
    struct Case {
        Vec2 point;
        bool joins;
    } cases[] = {{{60, 36}, false},     {{62.4f, 36}, false}, {{62.6f, 36}, true},
                 {{107.6f, 36}, false}, {{85, 13.4f}, false}, {{85, 13.6f}, true},
                 {{85, 58.6f}, false},  {{85, 58.4f}, true},  {{60, 61}, false},
                 {{62.6f, 63.6f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        down(centre(0, 0));
        move(c.point);
        EXPECT_EQ(listSize(), c.joins ? 2u : 1u);
        EXPECT_EQ(layer->fingerMarker->getPosition(), c.point)
            << "the marker follows the finger anyway";
        // A link of one or two tiles is refused on release, so the board stays as painted and one
        // paint serves every case.
        up();
        EXPECT_FALSE(box->isLocked());
    }
}

TEST_F(LinkGesture, ALinkJoinsTouchingTilesOfItsColourOnly) {
    // (0,0) -> (1,1) is diagonal across two other colours; (3,3) is two cells from (1,1).
    paint({"......", "......", "...4..", "......", ".4....", "4.4..."});
    down(centre(0, 0));
    move(centre(1, 1));
    EXPECT_EQ(listSize(), 2u) << "diagonal across other colours";
    move(centre(2, 1));
    EXPECT_EQ(listSize(), 2u) << "another colour";
    // Reach is measured from the last tile joined, which is still (1, 1) because the move onto (2,
    // 1) was refused.
    move(centre(3, 3));
    EXPECT_EQ(listSize(), 2u) << "not touching";
    move(centre(2, 0));
    EXPECT_EQ(listSize(), 3u) << "diagonal down again";
    EXPECT_EQ(layer->selectedTile.get(), at(2, 0));
    up();
    // No frame has run since the release, so the three cells are seen empty before a refill can
    // put new tiles in them.
    for (auto [x, y] : std::vector<std::array<int, 2>>{{0, 0}, {1, 1}, {2, 0}})
        EXPECT_EQ(at(x, y)->value, TileKind::Empty);
}

// The path goes round a 2 x 2 square, where each tile touches the other three. Refusing (0, 0)
// from (0, 1) is therefore not a matter of distance: the tile is already in the link and is not
// the one joined just before.
TEST_F(LinkGesture, SteppingBackGoesOnlyOntoThePreviousTile) {
    paint({"......", "......", "......", "......", "44....", "44...."});
    down(centre(0, 0));
    move(centre(1, 0));
    move(centre(1, 1));
    move(centre(0, 1));
    ASSERT_EQ(listSize(), 4u);
    EXPECT_EQ(layer->scorePopup().carrotCount(), 1) << "the fourth tile brings a carrot";
    // A link of n tiles has n - 1 line pieces and as many dots: three for four tiles, two once one
    // tile has been given back.
    EXPECT_EQ(layer->lineSprites.size(), 3u);

    move(centre(0, 0));  // an older tile of the link, not the previous one
    EXPECT_EQ(listSize(), 4u);
    EXPECT_EQ(layer->selectedTile.get(), at(0, 1));

    move(centre(1, 1));  // the previous one: one step back
    EXPECT_EQ(listSize(), 3u);
    // A tile given back must lose its busy mark as well as its look, since a touch that starts on
    // a busy tile is refused.
    EXPECT_FALSE(at(0, 1)->busy);
    EXPECT_EQ(at(0, 1)->sprite->getOpacity(), 255) << "normal look again";
    EXPECT_EQ(layer->scorePopup().carrotCount(), 0);
    EXPECT_EQ(layer->scorePopup().carrots().size(), 0u);
    EXPECT_EQ(layer->lineSprites.size(), 2u);
    EXPECT_EQ(layer->dotSprites.size(), 2u);
    EXPECT_EQ(layer->selectedTile.get(), at(1, 1));

    move(centre(1, 0));  // back below three: the score popup goes
    EXPECT_EQ(listSize(), 2u);
    EXPECT_FALSE(layer->scorePopup().label()->isVisible());
    up();
    EXPECT_EQ(at(0, 0)->value, 4) << "two tiles are refused";
}

// Linking changes the look of sprites while the shake is still moving them. If restoring the look
// also stopped the shake, a tile would stay where it was at that moment, so each case ends by
// comparing all sprites with the centres of their cells.
TEST_F(LinkGesture, TheLinksLookNeverCutsShortTheShakeOfTheNextMonster) {
    using Cells = std::vector<std::array<int, 2>>;
    struct Case {
        const char* name;
        Cells path;  // a cell given twice steps back onto it
    } cases[] = {
        {"refused link", {{0, 0}, {1, 0}}},
        {"step back", {{0, 0}, {1, 0}, {0, 0}}},
        {"bomb left by a long link", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint({"......", "......", "......", "......", ".....4", "444444"});
        GameBox::BoxsetTileMover();
        game.advance(0.12);  // up, down and up again: every tile is off its cell now
        link(c.path);
        // The wait must outlast the longest case, the cleared link of seven, whose cells first
        // need new tiles that then have to fall into place.
        game.advance(1.5);  // the shake, a refill and its falls are over
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                // The tile is read again from the board after the wait, because clearing and
                // refilling may have changed what the cell holds.
                const GameTile* t = at(x, y);
                ASSERT_TRUE(t->sprite) << x << "," << y;
                EXPECT_NEAR(t->sprite->getPositionX(), centre(x, y).x, 0.01) << x << "," << y;
                EXPECT_NEAR(t->sprite->getPositionY(), centre(x, y).y, 0.01) << x << "," << y;
                EXPECT_EQ(t->sprite->getRotation(), 0) << x << "," << y;
            }
    }
}

// The tile at index i plays sound i % 7, so indices 0 to 6 use the seven sounds in turn and index
// 7, the eighth tile, plays sound 0 again.
TEST_F(LinkGesture, LinkSoundsRunThroughSevenAndStartOverAtTheEighthTile) {
    paint({"......", "......", "......", "......", "..4444", "4444.."});
    // The step from (3, 0) to (2, 1) is a diagonal one; it lets the path run along both rows
    // without using a tile twice.
    const std::vector<std::array<int, 2>> path = {{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                                  {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    auto sound = [](std::size_t k) { return "sound_effect_Lianjie" + std::to_string(k) + ".mp3"; };
    int before = played(sound(0));
    down(centre(0, 0));
    EXPECT_EQ(played(sound(0)), before + 1) << "the first tile";
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Tile i + 1 joins a link of i tiles.
        before = played(sound(i % 7));
        move(centre(path[i][0], path[i][1]));
        EXPECT_EQ(played(sound(i % 7)), before + 1) << "tile " << i + 1;
    }
    ASSERT_EQ(listSize(), 8u);
    up();
}

// Three frames serve eight directions. The anchor lies on the tile being left, so a negative scale
// flips the piece through that point: line2 runs down and to the right from its top left corner,
// and a y scale of -1 turns it up and to the right, towards (3, 3).
TEST_F(LinkGesture, LinePiecesStartAtTheTileTheyLeaveAndMirrorThroughIt) {
    struct Case {
        int tx, ty;
        const char* frame;
        Vec2 anchor;
        float sx, sy;
    } cases[] = {{2, 3, "line3.png", {0.5f, 0}, 1, 1}, {2, 1, "line3.png", {0.5f, 0}, 1, -1},
                 {3, 2, "line1.png", {0, 0.5f}, 1, 1}, {1, 2, "line1.png", {0, 0.5f}, -1, 1},
                 {3, 1, "line2.png", {0, 1}, 1, 1},    {3, 3, "line2.png", {0, 1}, 1, -1},
                 {1, 1, "line2.png", {0, 1}, -1, 1},   {1, 3, "line2.png", {0, 1}, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty);
        paint();
        at(2, 2)->setKind(4);
        at(c.tx, c.ty)->setKind(4);
        down(centre(2, 2));
        move(centre(c.tx, c.ty));
        ASSERT_EQ(layer->lineSprites.size(), 1u);
        Sprite* piece = layer->lineSprites[0];
        EXPECT_TRUE(piece->isFrameDisplayed(
            SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame)));
        EXPECT_EQ(piece->getPosition(), centre(2, 2));
        EXPECT_EQ(piece->getAnchorPoint(), c.anchor);
        EXPECT_EQ(piece->getScaleX(), c.sx);
        EXPECT_EQ(piece->getScaleY(), c.sy);
        ASSERT_EQ(layer->dotSprites.size(), 1u);
        EXPECT_EQ(layer->dotSprites[0]->getPosition(), centre(c.tx, c.ty));
        // Two tiles are refused, yet the release must still take the line piece and the dot away.
        up();
        EXPECT_TRUE(layer->lineSprites.empty());
        EXPECT_TRUE(layer->dotSprites.empty());
    }
}

TEST_F(LinkGesture, TapsOnIcePetsAndStonesDoNothingAndAnElementTileFiresWithoutAPopup) {
    struct Case {
        int kind;
        bool iced;
        bool fires;
        bool popup;
    } cases[] = {{2, true, false, false},
                 {TileKind::value(TileKind::PetTile), false, false, false},
                 {TileKind::value(TileKind::Stone), false, false, false},
                 {TileKind::value(TileKind::Element), false, true, false},
                 {TileKind::value(TileKind::LineBomb), false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        paint();
        GameTile* t = at(3, 3);
        t->setKind(c.kind);
        if (c.iced) t->addDaojuCCB(OverlayKind::Ice);
        // Reset by hand, because a special fired in an earlier case may have left the flag set and
        // would hide a tap that does nothing.
        layer->specialTapped = false;
        const int combo = UserContent::usercontent()->comboCount;
        // The touch is built by hand because the test needs the return value of onTouchBegan: even
        // a special that fires must answer false, so no move or release follows it.
        Touch press;
        press.location = press.previous = press.start = centre(3, 3);
        EXPECT_FALSE(layer->onTouchBegan(&press)) << "a tap never starts a drag";
        EXPECT_EQ(layer->selectedTile, nullptr);
        EXPECT_EQ(layer->specialTapped, c.fires);
        EXPECT_EQ(t->value, c.fires ? TileKind::value(TileKind::Empty) : c.kind);
        EXPECT_EQ(UserContent::usercontent()->comboCount, c.fires ? combo + 1 : combo);
        EXPECT_EQ(layer->scorePopup().label()->isVisible(), c.popup);
        EXPECT_EQ(box->isLocked(), c.fires) << "a fired special holds the board until the refill";
        EXPECT_FALSE(layer->touching);
        if (c.iced) t->removeDaojuCCB();
        // After a fired special the lock lasts until the refill, and the extra second lets the
        // falls end before the next paint.
        untilUnlocked();
        game.advance(1.0);
    }
}

TEST_F(LinkGesture, TouchesAreRefusedOutsidePlayAndOnBusyOrLockedBoards) {
    paint({"......", "......", "......", "......", "......", "444..."});
    Touch press;
    press.location = press.previous = press.start = centre(0, 0);
    box->setLock(true);
    EXPECT_FALSE(layer->onTouchBegan(&press));
    box->setLock(false);
    // One obstacle is set at a time and taken back before the next, so each refusal has a single
    // cause.
    at(0, 0)->busy = true;
    EXPECT_FALSE(layer->onTouchBegan(&press));
    at(0, 0)->busy = false;
    layer->gameState = 4;
    EXPECT_FALSE(layer->onTouchBegan(&press));
    layer->gameState = 5;
    // The grid ends at x = 310, and (315 - 10) / 50 gives 6.1, which is column 6 where the last
    // one is 5.
    press.location = {315, 36};  // inside the board's rectangle but right of the grid
    EXPECT_FALSE(layer->onTouchBegan(&press));
    // Column 0 starts at x = 10, so (5 - 10) / 50 is -0.1, and truncation towards zero makes it 0
    // instead of -1.
    press.location = {5, 5};  // left of and below the grid: truncation puts it in (0, 0)
    EXPECT_TRUE(layer->onTouchBegan(&press));
    EXPECT_EQ(layer->selectedTile.get(), at(0, 0));
    layer->onTouchEnded(&press);
    press.location = {160, 400};  // above the board: claimed, nothing else
    EXPECT_TRUE(layer->onTouchBegan(&press));
    EXPECT_EQ(listSize(), 0u);
    layer->onTouchEnded(&press);
}

TEST_F(LinkGesture, AMoveIsABombOrAGroupOfThreeNeverAnElementTile) {
    struct Case {
        std::array<const char*, 6> board;
        // Puts ice on (1, 3), the cell of the special painted in the third string. The one case
        // that sets it has a 7 there, which counts as a move only while it is free of ice.
        bool iceOnFive;
        int moves;
    } cases[] = {{{"......", "......", "......", "......", "......", "......"}, false, 0},
                 {{"......", "......", ".8....", "......", "......", "......"}, false, 0},
                 {{"......", "......", ".5....", "......", "......", "......"}, false, 1},
                 {{"......", "......", ".6....", "......", "......", "......"}, false, 1},
                 {{"......", "......", ".7....", "......", "......", "......"}, false, 1},
                 {{"......", "......", ".7....", "......", "......", "......"}, true, 0},
                 {{"......", "......", "......", "......", "4.....", "44...."}, false, 1},
                 {{"......", "......", "......", "......", "4.....", "4....."}, false, 0}};
    for (const Case& c : cases) {
        paint(c.board);
        if (c.iceOnFive) at(1, 3)->addDaojuCCB(OverlayKind::Ice);
        EXPECT_EQ(layer->CouldConnectTiles(), c.moves)
            << c.board[2] << " / " << c.board[4] << c.board[5];
        if (c.iceOnFive) at(1, 3)->removeDaojuCCB();
    }
}

TEST_F(LinkGesture, ABoardWithOnlyAnElementTileIsRepairedOneTileASecond) {
    // One colour tile among stones and an element tile: no recolouring can make a move, so the
    // repair keeps going, one tile each second.
    paint({"AAAAAA", "AAAAAA", "AA8AAA", "AAAAAA", "AAAAAA", "0AAAAA"});
    EXPECT_EQ(layer->CouldConnectTiles(), 0);
    layer->deadCheckOn = true;
    layer->deadCheckClock = 0;
    // The half second shifts the test off the check's beat, so each later advance of one second
    // contains exactly one check.
    game.advance(0.5);
    EXPECT_EQ(at(0, 0)->value, 0) << "the first check comes after a second";
    int colour = at(0, 0)->value;
    for (int second = 1; second <= 5; ++second) {
        game.advance(1.0);
        EXPECT_TRUE(layer->deadResolving);
        EXPECT_NE(at(0, 0)->value, colour)
            << "second " << second << ": one recolouring, never the same colour";
        colour = at(0, 0)->value;
        EXPECT_TRUE(at(0, 0)->sprite->isFrameDisplayed(
            SpriteFrameCache::getInstance()->getSpriteFrameByName(
                "fangkuai" + std::to_string(colour) + ".png")));
        EXPECT_EQ(at(2, 3)->value, TileKind::Element);
    }
    // Three tiles in a row make a group. The values are copied after this change, and three more
    // seconds of checks must leave them as they are.
    for (int x = 3; x < 6; ++x) at(x, 0)->setKind(4);  // now a move exists
    const auto settled = values();
    game.advance(3.0);
    EXPECT_EQ(values(), settled) << "a board with a move is left alone";
    EXPECT_FALSE(layer->deadResolving);
}

class Hint : public BattleFixture {
  protected:
    // A claimed touch above the board ends a spell: the idle seconds count from its release.
    void idleFromNow() {
        down({160, 420});
        up();
    }
    // Collects the marks from the tiles themselves, so a test can compare them with the layer's
    // own hintTiles list.
    std::set<const GameTile*> pulsing() const {
        std::set<const GameTile*> out;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                if (at(x, y)->hintMark) out.insert(at(x, y));
        return out;
    }
};

TEST_F(Hint, AppearsOnTheSixthIdleSecondAndOnlyOncePerSpell) {
    // The 4s form one group of 15 tiles, while the filler cells hold no group of three, so there
    // is something worth showing.
    paint({"444444", "444444", "444...", "......", "......", "......"});
    idleFromNow();
    // The two advances stop at 5.9 and 6.1 seconds, one on each side of the sixth.
    game.advance(5.9);
    EXPECT_TRUE(layer->hintTiles.empty());
    game.advance(0.2);
    ASSERT_GE(layer->hintTiles.size(), 3u);
    const int colour = layer->hintTiles[0]->value;
    for (auto& t : layer->hintTiles) EXPECT_EQ(t->value, colour);
    EXPECT_EQ(pulsing().size(), layer->hintTiles.size());
    game.advance(0.6);
    const Color3B tint = layer->hintTiles[0]->sprite->getColor();
    EXPECT_LT(tint.r, 200) << "the group pulses grey";
    EXPECT_FALSE(layer->isScheduled("TishiTile")) << "one hint per idle spell";
    const auto shown = pulsing();
    game.advance(20);
    EXPECT_EQ(pulsing(), shown);

    down(centre(5, 0));  // a touch takes the hint away
    EXPECT_TRUE(layer->hintTiles.empty());
    EXPECT_EQ(at(0, 5)->sprite->getColor(), Color3B(255, 255, 255));
    up();
}

TEST_F(Hint, ABoardOfSmallGroupsGivesUpAfterTheFiftiethSecond) {
    paint();
    idleFromNow();
    // Counting from the sixth second to the fiftieth gives 45 tries. They all run on the sixth
    // tick when no group is large enough, so seven seconds are enough to see the spell end.
    game.advance(7.0);
    EXPECT_TRUE(layer->hintTiles.empty()) << "groups of one are not shown";
    EXPECT_FALSE(layer->isScheduled("TishiTile"))
        << "45 groups tried at once, then the spell is over";
    EXPECT_EQ(layer->idleSeconds, 0);
    idleFromNow();
    EXPECT_TRUE(layer->isScheduled("TishiTile")) << "the next spell starts with the next release";
}

TEST_F(Hint, ARefusedTouchStartsTheIdleSpellAgain) {
    paint({"444444", "444444", "444...", "......", "......", "......"});
    box->setLock(true);
    game.advance(2.0);
    // No up() follows, so the refused touch itself has to restart the count. If the two seconds
    // before it still counted, the hint would be due after four more, well inside the 5.9 that
    // must stay quiet.
    down(centre(0, 0));  // refused: the board is locked
    box->setLock(false);
    EXPECT_FALSE(layer->touching);
    game.advance(5.9);
    EXPECT_TRUE(layer->hintTiles.empty());
    game.advance(0.2);
    EXPECT_GE(layer->hintTiles.size(), 3u);
}

}  // namespace
