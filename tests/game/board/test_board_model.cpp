// The board model in a real battle: reading the grid, clearing a link, the bombs long links
// leave, the bullet budget, gravity and refill, the start props, super mode and the energy bar.
#include <sqlite3.h>

#include "BattleFixture.h"
#include "engine/Report.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

using Cells = std::vector<std::array<int, 2>>;

// A path of colour 4 through rows 0 and 1 of the quiet board.
const Cells kSnake = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                      {5, 0}, {5, 1}, {4, 1}, {3, 1}, {2, 1}};

// Rows run top-down, so the last string is row 0: six 4s there and four in row 1 (x = 2..5),
// exactly the ten cells of kSnake. The quiet board uses colours 0..3 only, so a prefix of kSnake
// leaves the remaining 4s as its only matches.
std::array<const char*, 6> snakeBoard() {
    return {"......", "......", "......", "......", "..4444", "444444"};
}

// Gives the tests below a suite name of their own; googletest builds a new fixture for each
// TEST_F, so each one starts from a new battle with the dead-board repair off.
class BoardModel : public BattleFixture {};

// Works without the fixture: reading the grid needs no finished countdown, so the game is only
// launched and not advanced.
TEST(BoardGeometry, ReadsOutsideTheGridGiveTheEmptySentinel) {
    GameHarness game;
    GameLayer::requestDevBattle();
    game.launch();
    // One cell past the right, left, top and bottom edges in turn, then one that is outside on
    // both axes.
    for (auto [x, y] : std::vector<std::array<int, 2>>{{6, 0}, {-1, 3}, {2, 6}, {0, -1}, {6, 6}}) {
        GameTile* t = GameBox::objectAtXandY(x, y);
        EXPECT_EQ(t, GameBox::OutBorderTile.get()) << x << "," << y;
        EXPECT_EQ(t->value, TileKind::Empty);
        EXPECT_FALSE(t->isIced());
        EXPECT_FALSE(t->hasSprite());
    }
    // The last valid cell, as a check that the bounds are not one too tight: an ordinary tile has
    // to come back, carrying its own coordinates.
    GameTile* corner = GameBox::objectAtXandY(5, 5);
    ASSERT_NE(corner, GameBox::OutBorderTile.get());
    EXPECT_EQ(corner->x, 5);
    EXPECT_EQ(corner->y, 5);
    EXPECT_EQ(corner->pixPosition(), Vec2(285, 286));
}

// Needs no game: nearTile is asked of tiles made on the spot, so the answer rests on the
// coordinates alone.
TEST(BoardGeometry, NeighboursTouchInEightDirectionsOnly) {
    struct Case {
        int x, y;
        bool near;
    } cases[] = {{3, 3, true},  {1, 1, true},  {3, 1, true},  {2, 3, true}, {1, 2, true},
                 {4, 2, false}, {2, 4, false}, {0, 0, false}, {2, 2, false}};
    // The last case makes a second tile at (2, 2) and expects false: a cell is not its own
    // neighbour. (3, 3) is one step away on both axes and counts, while (4, 2) is two steps away
    // on one axis and does not.
    const auto centre = GameTile::make(2, 2);
    for (const Case& c : cases) {
        const auto other = GameTile::make(c.x, c.y);
        EXPECT_EQ(centre->nearTile(other.get()), c.near) << c.x << "," << c.y;
        EXPECT_EQ(other->nearTile(centre.get()), c.near) << "symmetric " << c.x << "," << c.y;
    }
}

TEST_F(BoardModel, ALinkOfThreeClearsAllThreeAndAsksForOneBulletFromTheThird) {
    paint({"......", "......", "......", "......", "......", "444..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    for (int x = 0; x < 3; ++x) EXPECT_EQ(at(x, 0)->value, TileKind::Empty) << x;
    // An ordinary link fires from its third tile on, so three tiles give 3 - 2 = 1 bullet, asked
    // for during the link itself and not after the refill.
    ASSERT_EQ(layer->fight().bulletRequests().size(), 1u);
    EXPECT_EQ(layer->fight().bulletRequests()[0].point, centre(2, 0));
    EXPECT_NEAR(layer->fight().bulletRequests()[0].delay, 0.004f, 1e-6);
    EXPECT_TRUE(box->isLocked()) << "locked until the refill";
    EXPECT_EQ(UserContent::usercontent()->comboCount, 1);
    // 0.15 s is still short of the refill; the lock has to hold this long, so that no new link can
    // start on a board with gaps.
    game.advance(0.15);
    EXPECT_TRUE(box->isLocked());
    untilUnlocked();
    EXPECT_FALSE(box->isLocked());
    // Each of the three columns lost its row 0 tile, so its other five moved down one row and the
    // new tile belongs in row 5.
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(TileKind::isColour(at(x, 5)->value)) << "refilled " << x;
    game.advance(0.5);
    EXPECT_EQ(played("sound_effect_TileRemove.mp3"), 2) << "three removals are heard twice";
}

TEST_F(BoardModel, ALinkOfTwoIsRefusedAndTheBoardUnlocks) {
    paint({"......", "......", "......", "......", "......", "44...."});
    link({{0, 0}, {1, 0}});
    // Refusing has to undo everything the drag did to the tiles: the kind stays, the busy mark
    // goes, and scale and opacity are back to normal.
    for (int x = 0; x < 2; ++x) {
        GameTile* t = at(x, 0);
        EXPECT_EQ(t->value, 4);
        EXPECT_FALSE(t->busy);
        EXPECT_FLOAT_EQ(t->sprite->getScale(), 1.0f);
        EXPECT_EQ(t->sprite->getOpacity(), 255);
    }
    EXPECT_FALSE(box->isLocked());
    EXPECT_EQ(listSize(), 0u);
    EXPECT_TRUE(layer->fight().bulletRequests().empty());
    EXPECT_EQ(UserContent::usercontent()->comboCount, 0) << "a refused link is no clearing";
    // checkCount goes up with each clearing, the initial fill included, so a refused link must
    // leave it at 1. Timed drops compare against this counter and would come early if refusals
    // counted.
    EXPECT_EQ(box->checkCount, 1) << "only the initial fill";
}

// Cuts kSnake to each length in turn. Six tiles leave nothing, seven and eight a line bomb, nine
// and ten a super bomb; a bomb of -1 stands for none.
TEST_F(BoardModel, LongLinksLeaveABombWhereTheFingerLifted) {
    struct Case {
        int length;
        int bomb;
    } cases[] = {{6, -1},
                 {7, TileKind::value(TileKind::LineBomb)},
                 {8, TileKind::value(TileKind::LineBomb)},
                 {9, TileKind::value(TileKind::SuperBomb)},
                 {10, TileKind::value(TileKind::SuperBomb)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        paint(snakeBoard());
        const Cells path(kSnake.begin(), kSnake.begin() + c.length);
        link(path);
        const auto [lx, ly] = path.back();
        // Stops one short of the end: the last cell is where the finger lifted, and it may hold
        // the bomb instead of being empty.
        for (int i = 0; i + 1 < c.length; ++i)
            EXPECT_EQ(at(path[i][0], path[i][1])->value, TileKind::Empty) << i;
        if (c.bomb < 0) {
            EXPECT_EQ(at(lx, ly)->value, TileKind::Empty);
        } else {
            GameTile* t = at(lx, ly);
            EXPECT_EQ(t->value, c.bomb);
            // The picture is compared as well as the value, since the model could hold the bomb
            // while the sprite still shows the old colour.
            EXPECT_TRUE(
                t->sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(
                    "fangkuai" + std::to_string(c.bomb) + ".png")));
            EXPECT_FLOAT_EQ(t->sprite->getScale(), 1.0f);
        }
        // The next round paints the same board, and paint() demands a sprite in each cell and no
        // tile still falling.
        untilUnlocked();
        game.advance(0.5);
    }
}

// The cases fit one rule: hit points divided by attack, rounded up, at least 1 and at most length
// - 2. With 5 hit points, attack 2 and six tiles, 5 / 2 rounds up to 3, under the cap of 4, so
// three bullets. With 100 hit points and attack 1, seven tiles hit the cap of 5. With 0 hit points
// one bullet still flies.
TEST_F(BoardModel, TheBulletBudgetFollowsTheMonstersHitPoints) {
    struct Case {
        int hp, attack, length, bullets;
    } cases[] = {{0, 1, 5, 1}, {2, 1, 5, 2}, {100, 1, 5, 3},
                 {5, 2, 6, 3}, {4, 2, 6, 2}, {100, 1, 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.attack << " x" << c.length);
        paint(snakeBoard());
        const size_t asked = layer->fight().bulletRequests().size();  // by the cases before
        // The budget follows the monster that fights, once the last case's bullets have landed.
        for (int i = 0; i < 120 && !layer->fight().bullets().empty(); ++i) game.frame();
        // Looked up after the wait, because landing bullets can change which monster is fighting;
        // its hit points are then set just before the link that reads them.
        ASSERT_NE(layer->currentMonster(), nullptr);
        layer->currentMonster()->hp = c.hp;
        UserContent::usercontent()->tileAttack = c.attack;
        link(Cells(kSnake.begin(), kSnake.begin() + c.length));
        // Fatal on a mismatch, because the loop below indexes the request list by the expected
        // count.
        ASSERT_EQ(static_cast<int>(layer->fight().bulletRequests().size() - asked), c.bullets);
        // From the third tile on, in link order.
        for (int i = 0; i < c.bullets; ++i)
            EXPECT_EQ(layer->fight().bulletRequests()[asked + static_cast<size_t>(i)].point,
                      centre(kSnake[2 + i][0], kSnake[2 + i][1]));
        untilUnlocked();
        game.advance(0.5);
    }
}

// The link takes rows 0 and 1 of column 0 and row 0 of column 1, the last step being diagonal.
// Column 0 thus has two gaps: its upper four tiles fall two rows and two new ones are made.
TEST_F(BoardModel, AColumnFallsByItsGapsAndNewTilesDropFromAboveTheBoard) {
    paint({"......", "......", "......", "......", "4.....", "44...."});
    std::array<RefPtr<Sprite>, 6> before;
    // Remembers the sprite objects as well as the kinds, so that a tile that really moved can be
    // told from one that was only recoloured to match.
    for (int y = 0; y < 6; ++y) before[y] = at(0, y)->sprite;
    std::array<int, 6> kinds{};
    for (int y = 0; y < 6; ++y) kinds[y] = at(0, y)->value;
    link({{0, 0}, {0, 1}, {1, 0}});
    untilUnlocked();  // the refill has just run

    // The grid is already in its final state here, while the sprites have yet to travel: row 0
    // holds the tile from row 2, yet that tile is busy.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(at(0, y)->sprite, before[y + 2])
            << "row " << y << " holds the tile from two rows up";
        EXPECT_EQ(at(0, y)->value, kinds[y + 2]);
        EXPECT_TRUE(at(0, y)->busy) << "falling";
    }
    // cellCentre also works for rows above the board. With two gaps, the new tiles for rows 4 and
    // 5 start two rows higher, at 6 and 7, and fall as far as the rest of the column.
    EXPECT_EQ(at(0, 4)->sprite->getPosition(), centre(0, 6))
        << "the lower new tile starts at row 6";
    EXPECT_EQ(at(0, 5)->sprite->getPosition(), centre(0, 7)) << "the upper one at row 7";

    // Frames are counted one by one because the landing lies between two of them: four frames make
    // 4 / 60 = 0.067 s and five make 0.083 s, on either side of the 0.08 s fall.
    for (int i = 0; i < 4; ++i) game.frame();  // 0.067 s: still on the way
    EXPECT_GT(at(0, 0)->sprite->getPositionY(), centre(0, 0).y + 0.5f);
    game.frame();  // 0.083 s: two rows take 0.08 s
    for (int y = 0; y < 4; ++y) {
        EXPECT_NEAR(at(0, y)->sprite->getPositionY(), centre(0, y).y, 0.01) << y;
        EXPECT_FALSE(at(0, y)->busy) << y;
    }
    EXPECT_TRUE(at(0, 4)->busy) << "new tiles wait for their turn before they fall";
    game.advance(0.2);
    for (int y = 4; y < 6; ++y) {
        EXPECT_NEAR(at(0, y)->sprite->getPositionY(), centre(0, y).y, 0.01) << y;
        EXPECT_FALSE(at(0, y)->busy);
    }
}

// Row 1 holds the link at x = 1..3. Around it lie the cells that must survive: kind 5 at (0, 0),
// kind 9 at (4, 0), a stone at (4, 2) and ice on (2, 2) and (0, 2).
TEST_F(BoardModel, SuperModeClearsTheLinksNeighboursButNoSpecialsPetsStonesOrIce) {
    paint({"......", "......", "......", "....A.", ".444..", "5...9."});
    at(2, 2)->addDaojuCCB(OverlayKind::Ice);
    at(0, 2)->addDaojuCCB(OverlayKind::Ice);  // a neighbour of (1, 1)
    layer->combo().placeAt({.fromChain = true});
    layer->enemyHpLeft = 100;
    // Taken after the board is painted and iced, so it holds the kinds just before the link.
    const auto before = values();
    link({{1, 1}, {2, 1}, {3, 1}});

    int cleared = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The link and its neighbours span columns 0..4 and rows 0..2, 15 cells. Five of them
            // stay, which leaves 10: the three linked tiles and seven neighbours.
            const bool stays = (x == 0 && y == 0) || (x == 4 && y == 2) || (x == 4 && y == 0) ||
                               (x == 2 && y == 2) || (x == 0 && y == 2);
            EXPECT_EQ(at(x, y)->value, stays ? before[x][y] : TileKind::value(TileKind::Empty))
                << x << "," << y;
            cleared += !stays;
        }
    // Super mode reaches one cell from the link and does not spread on from the neighbours it
    // clears.
    EXPECT_EQ(at(5, 1)->value, before[5][1]) << "two cells away stays";
    EXPECT_EQ(cleared, 10);
    // Several neighbours touch two or three linked tiles, such as (2, 0); counting them once per
    // contact would give more than 10.
    EXPECT_EQ(layer->getEnergyNumber(), 10) << "each cleared cell once";
    // Without super mode this link would fire only from its third tile.
    EXPECT_EQ(layer->fight().bulletRequests().size(), 3u)
        << "every linked tile fires, neighbours do not";
    // The iced tile keeps its kind but loses the ice, so it can be cleared later.
    EXPECT_EQ(at(2, 2)->propsType, TileProps::None) << "the ice next to a cleared cell thaws";
}

// The limit is 100, or 300 once the bar is raised, or 85 in super mode. It is compared with the
// energy before the link: 99 grows to 102 without a bomb, while 100 asks for one and adds nothing.
TEST_F(BoardModel, TheEnergyBarIsTestedBeforeItGrows) {
    struct Case {
        bool raised, super;
        int start;
        bool asksForBomb;
    } cases[] = {{false, false, 99, false}, {false, false, 100, true}, {true, false, 299, false},
                 {true, false, 300, true},  {false, true, 84, false},  {false, true, 85, true}};
    UserContent* uc = UserContent::usercontent();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.start << (c.raised ? " raised" : "") << (c.super ? " super" : ""));
        paint({"......", "......", "......", "......", "......", "444..."});
        // The flags outlive a case, since asking for a bomb raises the bar; each case therefore
        // sets them again.
        uc->energyBarRaised = c.raised;
        uc->energyBombPending = false;
        layer->combo().placeAt({.fromChain = c.super});
        layer->energyTotal = c.start;
        link({{0, 0}, {1, 0}, {2, 0}});
        // An example: starting from 84 in super mode, 3 linked and 5 neighbouring tiles bring the
        // bar to 92.
        const int grown = c.super ? 3 + 5 : 3;  // super mode also clears (3, 0) and (0..3, 1)
        EXPECT_EQ(uc->energyBombPending, c.asksForBomb);
        EXPECT_EQ(layer->getEnergyNumber(), c.asksForBomb ? c.start : c.start + grown);
        // Asking for the bomb also raises the bar, so the next one costs 300 instead of 100.
        if (c.asksForBomb) {
            EXPECT_TRUE(uc->energyBarRaised);
        }
        // Super mode ends before the refill runs, so that only the link itself is played under it.
        layer->combo().placeAt({.fromChain = false});
        untilUnlocked();
        // The bar is emptied when the refill makes the colour bomb, not when the bomb is asked
        // for; between the two, the energy stays at its starting value.
        if (c.asksForBomb) {
            EXPECT_FALSE(uc->energyBombPending) << "the refill converts a tile";
            EXPECT_EQ(layer->getEnergyNumber(), 0);
            game.advance(0.1);
            int bombs = 0;
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) bombs += at(x, y)->value == TileKind::ColourBomb;
            EXPECT_EQ(bombs, 1);
        }
        game.advance(0.4);
    }
}

// Each case names the flag that requests the drop and a function that sets when it is due. A props
// value of zero or more is searched for as a carried prop; otherwise the tile's kind is compared,
// which is why the first two cases can leave value at -1.
TEST_F(BoardModel, TimedDropsLandInTheLeftmostColumnThatRefillsAndCarriedPropsAreApplied) {
    struct Case {
        const char* what;
        bool GameBox::*request;
        void (*dueAt)(GameBox&, int);
        int value, props;
    } cases[] = {
        {"shield", &GameBox::dropShield, [](GameBox& b, int at) { b.shieldAtCheck = at; }, -1,
         TileProps::Shield},
        {"HP potion", &GameBox::dropHpPotion, [](GameBox& b, int at) { b.hpPotionAtCheck = at; },
         -1, TileProps::HpPotion},
        {"element", &GameBox::dropElement, [](GameBox& b, int at) { b.elementAtCheck = at; },
         TileKind::value(TileKind::Element), TileProps::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paint({"......", "......", "......", "......", "......", "..444."});
        box->*c.request = true;
        // The link raises checkCount by one, so this makes the drop due in that link's own refill.
        c.dueAt(*box, box->checkCount + 1);  // the refill after the next clearing
        link({{2, 0}, {3, 0}, {4, 0}});
        untilUnlocked();
        EXPECT_FALSE(box->*c.request) << "a placed drop is done";
        int found = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                GameTile* t = at(x, y);
                const bool dropped = c.props >= 0 ? t->propsType == c.props : t->value == c.value;
                if (!dropped) continue;
                // Columns 2, 3 and 4 each lose one tile and get one new tile in row 5, so the drop
                // has three candidates and must take the one at x = 2.
                ++found;
                EXPECT_EQ(x, 2) << "the leftmost column with new tiles";
                EXPECT_EQ(y, 5);
                if (c.props >= 0) {
                    // A shield or potion rides on an ordinary coloured tile, which can still be
                    // linked; the element is a tile kind of its own.
                    EXPECT_TRUE(TileKind::isColour(t->value));
                    EXPECT_TRUE(t->propsSprite) << "its icon shows";
                }
            }
        EXPECT_EQ(found, 1);
        game.advance(0.5);
    }
    // Clearing a tile that carries a prop hands the prop to the fight.
    paint({"......", "......", "......", "......", "......", "444..."});
    // paint() has just reset propsType everywhere, which removes the drops placed by the cases
    // above, so exactly one potion and one shield can be handed over.
    at(1, 0)->propsType = TileProps::HpPotion;
    at(2, 0)->propsType = TileProps::Shield;
    link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(layer->fight().potionsUsed(), 1);
    EXPECT_EQ(layer->fight().shieldsUsed(), 1);
}

// The prop has to be chosen before launch, because the start of a battle uses up the choices;
// setting it from a test body would come too late for this battle.
class PotionBattle : public BattleFixture {
  protected:
    void SetUp() override {
        startBattle([](UserContent& uc) { uc.battleProps[BattleProp::HpPotion] = true; });
    }
};

TEST_F(PotionBattle, ThePotionIsNotDueUntilAPetIsHurtHoweverLongTheBattle) {
    // The choice has become a waiting request; if it were missing, the search below would find no
    // potion for the wrong reason.
    ASSERT_TRUE(box->dropHpPotion);
    box->checkCount = 998;  // the next clearings are the battle's 999th and 1000th
    for (int round = 0; round < 2; ++round) {
        paint({"......", "......", "......", "......", "......", "444..."});
        link({{0, 0}, {1, 0}, {2, 0}});
        untilUnlocked();
        game.advance(0.5);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                EXPECT_NE(at(x, y)->propsType, TileProps::HpPotion) << x << "," << y;
    }
    EXPECT_TRUE(box->dropHpPotion) << "still waiting for a hurt pet";
}

TEST_F(BoardModel, PetTilesDropFromTheTopAndLeaveTheBoardAtRowZero) {
    // The first team member is already fighting; 5 and 8 are the extras, and the two pending flags
    // belong to them in that order.
    layer->petTeam = {3, 5, 8};
    box->petDropPending = {true, true};
    paint({"......", "......", "......", "......", "......", "444444"});
    // Clearing the whole bottom row gives each column one new tile in row 5, so the pet could land
    // anywhere. It must avoid column 0, and only one of the two may come.
    link({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    untilUnlocked();
    int pets = 0;
    for (int x = 0; x < 6; ++x)
        if (at(x, 5)->value == TileKind::PetTile) {
            ++pets;
            EXPECT_GE(x, 1);
            EXPECT_EQ(at(x, 5)->petIndex, 5) << "the first extra pet";
            EXPECT_TRUE(at(x, 5)->petHeadSprite);
        }
    EXPECT_EQ(pets, 1) << "the second pet waits until the first has joined";
    EXPECT_FALSE(box->petDropPending[0]);
    EXPECT_TRUE(box->petDropPending[1]);
    game.advance(0.5);

    // A pet tile that has come down to row 0 leaves with the next refill.
    paint({"......", "......", "......", "......", "......", "444..."});
    // Column 4 is not part of the link and does not fall, so this tile is still in row 0 when the
    // refill looks for tiles to take out. paint() has already replaced the pet dropped above.
    at(4, 0)->setKind(TileKind::PetTile);
    at(4, 0)->petIndex = 5;
    link({{0, 0}, {1, 0}, {2, 0}});
    untilUnlocked();
    // The refill has unlocked the board and then put the pet tile on the removal list; its own
    // clearing follows within the next 0.25 s.
    EXPECT_EQ(listSize(), 1u) << "the pet tile is on its way out";
    EXPECT_TRUE(box->isPropsTile());
    game.advance(0.25);
    EXPECT_NE(at(4, 0)->value, TileKind::PetTile);
    EXPECT_TRUE(box->secondPetReady);
    // The pet tile's clearing brings a refill of its own, and that one may drop the second pet
    // because secondPetReady is now set.
    untilUnlocked();
    game.advance(0.5);
    EXPECT_FALSE(box->petDropPending[1]) << "now the second pet drops";
}

TEST_F(BoardModel, TilesReachingRowZeroInOneRefillLeaveInOneClearing) {
    layer->petTeam = {3, 5, 8};
    struct Case {
        const char* name;
        int left, right;  // the kinds at (4, 0) and (5, 0)
    } cases[] = {{"two stones", TileKind::value(TileKind::Stone), TileKind::value(TileKind::Stone)},
                 {"a pet tile and a stone", TileKind::value(TileKind::PetTile),
                  TileKind::value(TileKind::Stone)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint({"......", "......", "......", "......", "......", "444..."});
        at(4, 0)->setKind(c.left);
        // Only a pet tile names a pet; a stone gets -1, so that no index is left over from the
        // case before.
        at(4, 0)->petIndex = c.left == TileKind::PetTile ? 5 : -1;
        at(5, 0)->setKind(c.right);
        // checkCount runs on through the battle and is compared as a difference, while comboCount
        // is set to zero and compared directly. Two separate removals would give 3 in both checks.
        const int clearings = box->checkCount;
        UserContent::usercontent()->comboCount = 0;
        link({{0, 0}, {1, 0}, {2, 0}});
        untilUnlocked();
        EXPECT_EQ(listSize(), 2u) << "both are on their way out";
        game.advance(0.25);
        EXPECT_NE(at(4, 0)->value, c.left);
        EXPECT_NE(at(5, 0)->value, c.right);
        EXPECT_EQ(box->checkCount, clearings + 2) << "the link and one clearing for both";
        EXPECT_EQ(UserContent::usercontent()->comboCount, 2);
        untilUnlocked();
        game.advance(0.5);
    }
}

TEST_F(BoardModel, EveryTileShakesAndComesBackToItsPlace) {
    GameBox::BoxsetTileMover();
    // Looks in the middle of the shake. One displaced tile in row 2 is enough, since a tile may be
    // passing its rest position at this very moment.
    game.advance(0.15);
    bool moved = false;
    for (int x = 0; x < 6; ++x) moved |= at(x, 2)->sprite->getPositionY() != centre(x, 2).y;
    EXPECT_TRUE(moved);
    // Seven steps take 0.35 s, and 0.15 + 0.25 = 0.40 s have now passed, so the shake is over. An
    // offset left behind would remain on the board.
    game.advance(0.25);  // seven steps of 0.05 s
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            EXPECT_NEAR(at(x, y)->sprite->getPositionY(), centre(x, y).y, 0.01) << x << "," << y;
            EXPECT_EQ(at(x, y)->sprite->getRotation(), 0);
        }
}

TEST_F(BoardModel, ReportShowsTheBoardThePropsTheLockAndTheLink) {
    paint({"......", "......", "......", "......", "......", "444..."});
    at(5, 5)->addDaojuCCB(OverlayKind::Ice);
    // The finger stays down while the report is read: a lift would refuse the two-tile link and
    // empty the list.
    down(centre(0, 0));
    move(centre(1, 0));
    // A section is a function that reads the state when it is called, so the same reference gives
    // the link now and an empty one after the lift.
    const auto& sections = reportSections();
    for (const char* name : {"board", "props", "locked", "link"})
        ASSERT_TRUE(sections.count(name)) << name;
    // Columns come first, as in board[x][y], and not the rows top-down that paint() takes.
    const Json::Value board = sections.at("board")();
    ASSERT_EQ(board.size(), 6u);
    for (int x = 0; x < 6; ++x) {
        ASSERT_EQ(board[x].size(), 6u);
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(board[x][y].asInt(), at(x, y)->value) << x << "," << y;
    }
    EXPECT_EQ(sections.at("props")()[5][5].asInt(), TileProps::Ice);
    EXPECT_EQ(sections.at("props")()[0][5].asInt(), TileProps::None);
    // Dragging does not lock the board; the lock comes when a link is lifted and cleared.
    EXPECT_FALSE(sections.at("locked")().asBool());
    const Json::Value links = sections.at("link")();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1][0].asInt(), 1);
    EXPECT_EQ(links[1][1].asInt(), 0);
    up();
    EXPECT_EQ(sections.at("link")().size(), 0u);
}

TEST(StartProps, TheInitialFillPlacesTheChosenProps) {
    struct Case {
        int prop;  // -1: none
        const char* what;
    } cases[] = {{-1, "colours only"},
                 {BattleProp::Brush, "columns 0 1 2 3 4 0"},
                 {BattleProp::SuperBomb, "one super bomb in columns 0..4"},
                 {BattleProp::Bundle, "super bomb with the colour bomb right of it"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The harness lives in this block, so one case's game is gone before the next starts
            // on a fresh save. The prop is set between building the harness and launching, as the
            // initial fill already needs it.
            GameHarness fresh;
            GameLayer::requestDevBattle();
            if (c.prop >= 0) UserContent::usercontent()->battleProps[c.prop] = true;
            fresh.launch();
            fresh.advance(3.0);
            int supers = 0, colours = 0, superX = -1, colourX = -1;
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) {
                    const int v = GameBox::objectAtXandY(x, y)->value;
                    // Five colours over six columns: x % 5 gives 0 1 2 3 4 and then 0 again for
                    // the last column.
                    if (c.prop == BattleProp::Brush) {
                        EXPECT_EQ(v, x % 5) << x << "," << y;
                    }
                    if (v == TileKind::SuperBomb) ++supers, superX = x;
                    if (v == TileKind::ColourBomb) ++colours, colourX = x;
                    if (c.prop < 0 || c.prop == BattleProp::Brush) {
                        EXPECT_TRUE(TileKind::isColour(v));
                    }
                }
            if (c.prop == BattleProp::SuperBomb || c.prop == BattleProp::Bundle) {
                EXPECT_EQ(supers, 1);
                // Column 5 is excluded because the bundle needs a free column to the right for its
                // colour bomb.
                EXPECT_LE(superX, 4);
            }
            if (c.prop == BattleProp::Bundle) {
                EXPECT_EQ(colours, 1);
                EXPECT_EQ(colourX, superX + 1);
                // An hpPotionAtCheck of 0 means that no time is set for the drop yet.
                EXPECT_FALSE(GameLayer::GameLayerInstance->box()->hpPotionAtCheck)
                    << "not due until a pet is hurt";
                EXPECT_TRUE(GameLayer::GameLayerInstance->box()->sprint);
            }
            for (bool chosen : UserContent::usercontent()->battleProps)
                EXPECT_FALSE(chosen) << "props last one battle";
        }
    }
}

TEST(DailyTask, ClearingTasksCountTheTilesOfEveryClearingButTheInitialFill) {
    // On a Friday today's task is task 5, "clear N tiles".
    GameHarness game(GameHarness::kDefaultEpoch + int64_t{2} * 86400);
    GameLayer::requestDevBattle();
    game.launch();
    UserContent* uc = UserContent::usercontent();
    ASSERT_EQ(uc->TaskID, 5);
    EXPECT_EQ(uc->TaskNumber, 0) << "the initial fill is no clearing of the player's";
    game.advance(3.0);
    // The quiet pattern of BattleFixture::paint, repeated here because this test needs another
    // start date and so builds its own harness.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) GameBox::objectAtXandY(x, y)->setKind((x % 2) + 2 * (y % 2));
    for (int x = 0; x < 3; ++x) GameBox::objectAtXandY(x, 0)->setKind(4);
    engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
    engine::Touch t;
    t.location = t.previous = t.start = GameTile::cellCentre(0, 0);
    d->touchBegan(t);
    for (int x = 1; x < 3; ++x) {
        t.location = GameTile::cellCentre(x, 0);
        d->touchMoved(t);
        game.frame();
    }
    // No frame runs between the lift and the checks, so both the count and its saving must happen
    // while the touch is being handled.
    d->touchEnded(t);
    EXPECT_EQ(uc->TaskNumber, 3);
    sqlite3* db = nullptr;
    // Reads the save through a second, read-only connection while the game still runs, which shows
    // what is on disk and not what the game holds in memory.
    ASSERT_EQ(sqlite3_open_v2((game.dir / "MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select TaskNumber from MyDate", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3) << "stored at once";
    // The statement goes first: sqlite3_close refuses to close a connection that still has an open
    // statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(BoardSeed, TheSameSeedDealsTheSameBoard) {
    // Each call runs a whole game of its own, which ends before the next call, so nothing but the
    // seed can link two deals. The values are copied out while that game is alive.
    auto deal = [](uint64_t seed) {
        GameHarness game(GameHarness::kDefaultEpoch, seed);
        GameLayer::requestDevBattle();
        game.launch();
        game.advance(0.5);
        std::array<std::array<int, 6>, 6> v{};
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) v[x][y] = GameBox::objectAtXandY(x, y)->value;
        return v;
    };
    const auto a = deal(11), b = deal(11), c = deal(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(DevBattle, StartsANormalBattleOnAFreshSaveWithoutTakingStamina) {
    GameHarness game;
    GameLayer::requestDevBattle();
    game.launch();
    // Checked right after launch: a request that stayed set would send a later launch into battle
    // too.
    EXPECT_FALSE(GameLayer::devBattleRequested()) << "the request is used up";
    game.advance(3.0);
    EXPECT_EQ(game.sceneName(), "GameLayer");
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->teachMode, 0);
    EXPECT_NE(uc->Teaching, 1);
    EXPECT_EQ(uc->Life, 30);
    EXPECT_EQ(GameLayer::GameLayerInstance->gameState, 5);

    // The save itself still holds the tutorial as pending, and all the stamina.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((game.dir / "MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Both columns are read back to compare with the memory values above: Teaching is still 1 on
    // disk though not in memory, so the battle skips the tutorial without saving that.
    sqlite3_prepare_v2(db, "select Teaching, Life from MyDate", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_column_int(st, 1), 30);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
