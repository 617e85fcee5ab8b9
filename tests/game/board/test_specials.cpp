// Firing the specials: what each one clears, its show before the clearing, its score, and that
// the board always comes back to the player.
#include <set>

#include "BattleFixture.h"
#include "battle/BattleRules.h"
#include "board/ShandianAnaimation.h"
#include "board/daojuView.h"
#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Services.h"

namespace {

using Cell = std::array<int, 2>;

// Most tests follow one pattern: paint a board, fire a special, run frames until the combo count
// moves, check the cells in that same frame, then settle. The check has to come before the refill,
// which fills the empty cells again.
class Specials : public BattleFixture {
  protected:
    /// Paints a board of colour `colour` everywhere (with `rowsTopDown` on top), puts the
    /// special at (x, y) and fires it as a tap does.
    void fire(int x, int y) {
        GameTile* t = at(x, y);
        // The board is locked before the effect starts, and the refill after the clearing unlocks
        // it. The special goes into the removal list first, so it stands at index 0 and the tiles
        // its effect gathers follow it.
        box->setLock(true);
        box->SetPropsTile(true);
        box->addRemoveTile(t);
        box->addPropsEffect(t->value, x, y);
    }
    void paintAll(int colour, const std::array<const char*, 6>& rowsTopDown = {
                                  "......", "......", "......", "......", "......", "......"}) {
        paint(rowsTopDown);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (rowsTopDown[5 - y][x] == '.') at(x, y)->setKind(colour);
    }
    int emptyCells() const {
        int n = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) n += at(x, y)->value == TileKind::Empty;
        return n;
    }
    /// Waits for the refill's falls, so the next case paints a still board.
    void settle() {
        untilUnlocked(3.0);
        EXPECT_FALSE(box->isLocked());
        // The lock is lifted while tiles may still be falling, so the unlock alone does not mean a
        // still board.
        game.advance(1.2);
    }
    /// The clearing happened when the combo count moved on.
    int combo() const { return UserContent::usercontent()->comboCount; }
};

// The bomb's own cell counts once. A line bomb takes 6 + 6 - 1 = 11 cells wherever it stands,
// while the square of a super bomb is cut at the edge: at (5, 2) it keeps columns 3 to 5 and rows
// 0 to 4, which is 15.
TEST_F(Specials, LineAndSuperBombsClearTheirCellsOfColourOnly) {
    struct Case {
        int kind, x, y, cleared;  // cleared counts the bomb too
        const char* what;
    } cases[] = {
        {TileKind::value(TileKind::LineBomb), 0, 0, 11, "corner: 5 in its row, 5 in its column"},
        {TileKind::value(TileKind::LineBomb), 2, 3, 11, "middle: the whole row and column"},
        {TileKind::value(TileKind::SuperBomb), 2, 2, 25, "middle: the 5 x 5 square"},
        {TileKind::value(TileKind::SuperBomb), 0, 0, 9, "corner: a 3 x 3 quarter"},
        {TileKind::value(TileKind::SuperBomb), 5, 2, 15, "edge: three columns of five"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paintAll(1);
        at(c.x, c.y)->setKind(c.kind);
        const int before = combo();
        fire(c.x, c.y);
        // Right after firing, a tile is either still waiting in the removal list or already
        // cleared, depending on the bomb. The sum holds for both.
        EXPECT_EQ(static_cast<int>(listSize()) + emptyCells(), c.cleared);
        // The loop stops in the very frame of the clearing. The limit of 30 frames keeps a
        // clearing that never comes from hanging the test.
        for (int i = 0; i < 30 && combo() == before; ++i) game.frame();
        EXPECT_EQ(combo(), before + 1);
        EXPECT_EQ(emptyCells(), c.cleared);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool row = y == c.y, column = x == c.x;
                // A distance of at most 2 in both directions describes the 5 x 5 square, and cells
                // outside the board drop out by themselves.
                const bool near = std::abs(x - c.x) <= 2 && std::abs(y - c.y) <= 2;
                const bool inside = c.kind == TileKind::LineBomb ? row || column : near;
                EXPECT_EQ(at(x, y)->value == TileKind::Empty, inside) << x << "," << y;
            }
        settle();
    }
}

TEST_F(Specials, BombsLeaveOtherSpecialsIceAndPetsAlone) {
    for (int kind : {TileKind::value(TileKind::LineBomb), TileKind::value(TileKind::SuperBomb)}) {
        SCOPED_TRACE(kind);
        paintAll(2, {"......", "......", "..5...", "..67..", "..8...", "......"});
        at(3, 3)->setKind(2);
        at(3, 3)->addDaojuCCB(OverlayKind::Ice);
        at(1, 2)->setKind(TileKind::PetTile);
        // Replaces the painted 6, so the same surroundings serve both kinds of bomb.
        at(2, 2)->setKind(kind);
        const int before = combo();
        fire(2, 2);
        for (int i = 0; i < 30 && combo() == before; ++i) game.frame();
        ASSERT_EQ(combo(), before + 1);
        EXPECT_EQ(at(2, 3)->value, TileKind::LineBomb);
        EXPECT_EQ(at(3, 2)->value, TileKind::ColourBomb);
        EXPECT_EQ(at(2, 1)->value, TileKind::Element);
        EXPECT_EQ(at(1, 2)->value, TileKind::PetTile);
        EXPECT_EQ(at(3, 3)->value, 2) << "the iced tile stays; its neighbours' clearing thaws it";
        // With the line bomb, the cleared cells touching (3, 3) are (2, 2), (2, 4) and (4, 2), all
        // of them diagonal, so a diagonal neighbour is enough to thaw ice.
        EXPECT_FALSE(at(3, 3)->isIced());
        // The line bomb's 11 cells lose the pet and the three specials, which leaves 7. The
        // square's 25 lose those four and the iced tile, which leaves 20.
        EXPECT_EQ(emptyCells(), kind == TileKind::LineBomb ? 7 : 20);
        settle();
    }
}

TEST_F(Specials, TheSuperBombPullsItsTilesInAndClearsWhenTheLastArrives) {
    paintAll(3);
    at(2, 2)->setKind(TileKind::SuperBomb);
    const engine::Vec2 corner = at(0, 0)->sprite->getPosition();
    const int before = combo();
    fire(2, 2);
    // Each of the 24 gathered tiles is one pending move, the bomb itself none. The clearing starts
    // when the count reaches zero, so a move that never reported its end would keep the board
    // locked.
    EXPECT_EQ(box->pendingMoves, 24);
    EXPECT_EQ(box->ringOneCount, 8);
    // The score uses the combo count from before the clearing, since the count goes up only when
    // the tiles are cleared.
    EXPECT_EQ(layer->scorePopup().linkScore(), BattleRules::linkScore(25, before));
    EXPECT_EQ(played("sound_effect_SupBomb.mp3"), 1);
    EXPECT_EQ(combo(), before) << "the clearing waits for the pull";
    // This short advance lands in the middle of the pull: the corner tile has left its cell
    // towards (2, 2), so both coordinates have grown, but nothing is cleared yet.
    game.advance(0.08);
    const engine::Vec2 pulled = at(0, 0)->sprite->getPosition();
    EXPECT_GT(pulled.x, corner.x);
    EXPECT_GT(pulled.y, corner.y);
    EXPECT_NE(at(0, 0)->sprite->getRotation(), 0.0f) << "a diagonal tile leans";
    for (int i = 0; i < 30 && combo() == before; ++i) game.frame();
    EXPECT_EQ(box->pendingMoves, 0);
    EXPECT_EQ(combo(), before + 1);
    EXPECT_EQ(emptyCells(), 25);
    untilUnlocked(3.0);
    EXPECT_FALSE(box->isLocked());
}

TEST_F(Specials, TheColourBombStrikesOnePresentColourWithBoltsAndDimsTheRest) {
    // Colours 0 and 4 only, a 4 under ice: every draw must land on 0 or 4.
    std::set<int> picked;
    for (int round = 0; round < 6; ++round) {
        paint();
        // The chequerboard holds 18 cells of each colour. The bomb at (5, 5) stands on a cell of
        // colour 0 and the ice covers a 4, so 17 tiles can be struck whichever colour is drawn.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) at(x, y)->setKind((x + y) % 2 ? 4 : 0);
        at(5, 5)->setKind(TileKind::ColourBomb);
        at(0, 1)->addDaojuCCB(OverlayKind::Ice);  // (0, 1) holds a 4
        const int before = combo();
        fire(5, 5);
        ASSERT_GT(box->pendingBolts, 0);
        // Index 0 is the bomb, so index 1 is the first struck tile and tells which colour was
        // drawn.
        const int c = box->readyToRemoveTiles[1]->value;
        picked.insert(c);
        EXPECT_EQ(static_cast<int>(listSize()), 1 + box->pendingBolts);
        EXPECT_EQ(box->pendingBolts, 17) << "18 of each colour, less the bomb's cell or the iced 4";
        for (const auto& t : box->readyToRemoveTiles) {
            if (t.get() == at(5, 5)) continue;
            EXPECT_EQ(t->value, c);
            // The order in depth grows by two for each cell of distance from the bomb: 100 at (4,
            // 4) and 108 at (0, 0). The bomb stands in the top right corner, so 5 - x and 5 - y
            // are never negative.
            EXPECT_EQ(t->sprite->getLocalZOrder(), 98 + 2 * std::max(5 - t->x, 5 - t->y));
        }
        // Every tile not struck is dimmed while the bolts flicker; the bomb itself is not.
        engine::Node* dim = at(0, 1)->sprite->getChildByTag(1234);
        ASSERT_NE(dim, nullptr);
        EXPECT_TRUE(dim->isVisible());
        EXPECT_EQ(layer->scorePopup().linkScore(), layer->setScores());
        game.frame();
        EXPECT_EQ(combo(), before) << "the clearing waits for the last bolt";
        for (int i = 0; i < 30 && combo() == before; ++i) game.frame();
        EXPECT_EQ(combo(), before + 1);
        EXPECT_EQ(box->pendingBolts, 0);
        EXPECT_FALSE(dim->isVisible()) << "relit";
        EXPECT_EQ(at(0, 1)->value, 4) << "the iced tile of the colour stays";
        // The 17 struck tiles and the bomb.
        EXPECT_EQ(emptyCells(), 18);
        if (at(0, 1)->isIced()) at(0, 1)->removeDaojuCCB();
        settle();
    }
    EXPECT_TRUE(picked.count(0) || picked.count(4));
    EXPECT_EQ(picked.count(1) + picked.count(2) + picked.count(3), 0u);
}

// The bolt is tested without a battle. The harness is launched because the bolt needs registered
// frames to build its segments and a running scene to flicker in.
TEST(ShandianBolt, ReachesItsTargetInOverlappingSegmentsPointingAtIt) {
    GameHarness game;
    game.launch();
    struct Case {
        engine::Vec2 to;
        float rotation;
    } cases[] = {{{0, 200}, 0}, {{100, 0}, 90}, {{0, -150}, 180}, {{-50, 50}, -45}};
    for (const Case& c : cases) {
        int finished = 0;
        // The test holds its own reference because the bolt leaves its parent when it ends, and
        // its parent and step count are read after that.
        engine::RefPtr<ShandianAnaimation> bolt(
            ShandianAnaimation::create(2, {0, 0}, c.to, [&](ShandianAnaimation*) { ++finished; }));
        ASSERT_GT(bolt->segmentCount(), 0) << "the segments are registered frames";
        EXPECT_FLOAT_EQ(bolt->length(), c.to.length());
        EXPECT_NEAR(bolt->getRotation(), c.rotation, 0.01);
        // Segments overlapping by a point cover the length, the last one clipped to it.
        engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("shandian2.png");
        ASSERT_NE(probe, nullptr);
        // Neighbouring segments share one point, so each adds its height less one. If the frame
        // were 41 points high, a length of 200 would need 200 / 40 = 5 segments.
        const float step = probe->getContentSize().height - 1;
        EXPECT_EQ(bolt->segmentCount(), static_cast<int>(std::ceil(c.to.length() / step)));
        EXPECT_EQ(bolt->getChildrenCount(), 2 * bolt->segmentCount())
            << "each with its flicker copy";
        // The clipped last segment ends on the target's centre.
        // The segments come first among the children (z 0), their copies above them.
        const engine::Node* last = bolt->getChildren()[bolt->segmentCount() - 1];
        // The top edge of the last segment is turned into world coordinates through the bolt's
        // rotation. The bolt starts at the origin and has no parent yet, so the result can be
        // compared with the target directly.
        const engine::Vec2 tip =
            bolt->convertToWorldSpace({0, last->getPosition().y + last->getContentSize().height});
        EXPECT_NEAR(tip.x, c.to.x, 0.5);
        EXPECT_NEAR(tip.y, c.to.y, 0.5);
        engine::Director::getInstance()->getRunningScene()->addChild(bolt.get());
        game.advance(0.2);
        EXPECT_EQ(finished, 1) << "after its flicker";
        EXPECT_EQ(bolt->getParent(), nullptr) << "and it takes itself away";
        EXPECT_EQ(bolt->stepsTaken(), ShandianAnaimation::kFlickerSteps);
    }
}

TEST_F(Specials, TheElementTileStartsSuperModeOfKindOneAndGoesAlone) {
    paintAll(0);
    at(4, 4)->setKind(TileKind::Element);
    ASSERT_FALSE(layer->isSuperMode());
    const int before = combo();
    fire(4, 4);
    // No frame runs between firing and these checks, so super mode, the combo step and the
    // clearing must all happen inside the call.
    EXPECT_TRUE(layer->combo().superFromElement());
    EXPECT_EQ(combo(), before + 1) << "cleared at once";
    EXPECT_EQ(emptyCells(), 1);
    untilUnlocked(3.0);
    EXPECT_FALSE(box->isLocked());
}

// A bomb with nothing it may gather still goes, and the board comes back to the player.
TEST_F(Specials, ABombThatGathersNothingIsClearedAndTheBoardUnlocks) {
    struct Case {
        int kind;
        const char* what;
    } cases[] = {{TileKind::value(TileKind::SuperBomb), "among only ice and specials"},
                 {TileKind::value(TileKind::ColourBomb), "whose colour is only under ice"},
                 {TileKind::value(TileKind::ColourBomb), "on a board without colours"},
                 {TileKind::value(TileKind::LineBomb), "among only ice and specials"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paint();
        // The text of the case chooses the board, so changing that string here or in the table
        // alone would quietly turn the case into an iced one.
        const bool noColours = std::string(c.what) == "on a board without colours";
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                GameTile* t = at(x, y);
                if (noColours) {
                    t->setKind((x + y) % 2 ? TileKind::Element : TileKind::Stone);
                } else {
                    t->setKind(1);
                    t->addDaojuCCB(OverlayKind::Ice);
                }
            }
        GameTile* bomb = at(3, 3);
        // The filling above has iced this cell too. The ice comes off before the cell becomes a
        // bomb, so that the bomb itself can fire.
        if (bomb->isIced()) bomb->removeDaojuCCB();
        bomb->setKind(c.kind);
        const int before = combo();
        fire(3, 3);
        // With no move or bolt pending, no last arrival can start the clearing, so the effect has
        // to clear the bomb itself before it returns.
        EXPECT_EQ(box->pendingMoves + box->pendingBolts, 0);
        EXPECT_EQ(combo(), before + 1) << "the bomb is cleared at once";
        EXPECT_EQ(bomb->value, TileKind::Empty);
        // Ice the clearing did not reach is taken off by hand, so none is left for the next case.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (at(x, y)->isIced()) at(x, y)->removeDaojuCCB();
        settle();
    }
}

TEST_F(Specials, TheClosingDetonationShowsAndBanksEachBombsScore) {
    paintAll(2, {"......", "......", "......", "......", "......", "5....."});
    box->autoDetonate = true;
    const int score = UserContent::usercontent()->battleScore;
    // The call fires the line bomb at (0, 0) and clears its 11 cells at once. The combo count has
    // therefore already moved, and the expected score is worked out with the count less one.
    ASSERT_TRUE(box->ShiyongProps());
    EXPECT_TRUE(layer->scorePopup().label()->isVisible());
    const int expected = layer->scorePopup().linkScore();
    EXPECT_EQ(expected, BattleRules::linkScore(11, UserContent::usercontent()->comboCount - 1));
    game.advance(0.7);
    EXPECT_FALSE(layer->scorePopup().label()->isVisible());
    // The score is compared only while no menu panel is open.
    if (!layer->pGameMenuUI) {
        EXPECT_EQ(UserContent::usercontent()->battleScore, score + expected);
    }
    box->autoDetonate = false;
}

TEST_F(Specials, AFrozenSpecialShowsTheIceOverItsOwnLookAndKeepsItsLookAfterTheThaw) {
    // The overlays on a sprite: how many, and how many of them are not going.
    auto overlays = [](const GameTile* t) {
        std::array<int, 2> n{};
        for (engine::Node* child : t->sprite->getChildren())
            if (auto* view = dynamic_cast<daojuView*>(child)) {
                ++n[0];
                if (!view->vanishing) ++n[1];
            }
        return n;
    };
    for (int kind : {TileKind::value(TileKind::LineBomb), TileKind::value(TileKind::SuperBomb),
                     TileKind::value(TileKind::ColourBomb)}) {
        SCOPED_TRACE(kind);
        paint({"......", "......", "......", "......", "......", "444..."});
        GameTile* special = at(3, 1);
        special->setKind(kind);
        special->addDaojuCCB(TileKind::overlayOf(kind));
        ASSERT_EQ(overlays(special), (std::array<int, 2>{1, 1}));
        special->addDaojuCCB(OverlayKind::Ice);
        EXPECT_EQ(overlays(special), (std::array<int, 2>{2, 2})) << "the ice shows over it";

        // The contact between (2, 0) and (3, 1) is diagonal. The link clears on release, so the
        // ice is already vanishing at the next check.
        link({{0, 0}, {1, 0}, {2, 0}});  // (2, 0) touches the frozen special
        EXPECT_FALSE(special->isIced());
        EXPECT_EQ(special->value, kind);
        EXPECT_EQ(overlays(special), (std::array<int, 2>{2, 1})) << "only the ice goes";
        game.advance(1.0);
        ASSERT_TRUE(special->sprite);
        EXPECT_EQ(overlays(special), (std::array<int, 2>{1, 1})) << "the special's look stays";
        settle();
        // The special's own look is taken off by hand and given a second to go, so the next kind
        // starts without it.
        special->removeDaojuCCB();
        game.advance(1.0);
    }
}

TEST_F(Specials, ClearingBesideIceThawsItWithShardsAndGivesItsPropsBack) {
    paintAll(1, {"......", "......", "5.....", "......", "......", "......"});
    GameTile* iced = at(3, 3);
    iced->propsType = TileProps::Shield;
    iced->addDaojuCCB(OverlayKind::Ice);
    ASSERT_TRUE(iced->isIced());
    // A reference of its own keeps the overlay alive after the tile lets go of it, so its
    // vanishing and its missing parent can still be read.
    engine::RefPtr<daojuView> view(dynamic_cast<daojuView*>(iced->iceOverlay.get()));
    ASSERT_NE(view, nullptr) << "the ice overlay is the animated layout";
    const int before = combo();
    fire(0, 3);
    ASSERT_EQ(combo(), before + 1);
    EXPECT_EQ(iced->value, 1) << "the bomb skips the ice";
    EXPECT_FALSE(iced->isIced());
    EXPECT_EQ(iced->propsType, TileProps::Shield);
    EXPECT_EQ(iced->iceOverlay, nullptr);
    EXPECT_TRUE(view->vanishing) << "the overlay plays its vanishing";
    // The shards are looked for on the board node at the tile's position. This happens before any
    // frame runs, while the particles are still there.
    int shards = 0;
    for (engine::Node* n : box->boardNode->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(n) && n->getLocalZOrder() == 11 &&
            n->getPosition() == iced->pixPosition())
            ++shards;
    EXPECT_EQ(shards, 1);
    game.advance(1.0);
    EXPECT_EQ(view->getParent(), nullptr) << "and goes";
    settle();
}

TEST_F(Specials, TheTutorialsColourBombLessonEndsWhenItsLastBoltIsGone) {
    UserContent* uc = UserContent::usercontent();
    // Step 7 is the lesson that waits for the bolts and moves on to 8. Step 6 plays the same bomb
    // and must stay, which shows that the end of the bolts alone does not advance the tutorial.
    for (int step : {7, 6}) {
        SCOPED_TRACE(step);
        paintAll(2);
        at(0, 0)->setKind(TileKind::ColourBomb);
        uc->teachMode = 1;
        uc->teachStep = step;
        fire(0, 0);
        ASSERT_GT(box->pendingBolts, 0);
        EXPECT_EQ(uc->teachStep, step) << "not before the bolts are over";
        for (int i = 0; i < 30 && box->pendingBolts; ++i) game.frame();
        EXPECT_EQ(uc->teachStep, step == 7 ? 8 : step);
        // Teach mode is switched off before settling, so the refill and the next paint run as in a
        // normal battle.
        uc->teachMode = 0;
        settle();
    }
}

// A real tap goes through the layer, unlike fire(), so a super bomb is heard twice here and once
// when fired directly. The colour bomb's 35 comes from the 36 cells less its own.
TEST_F(Specials, ATappedBombSoundsShowsItsScoreAndGivesTheBoardBack) {
    struct Case {
        int kind;
        const char* sound;
        int sounds;  // the tap's and the effect's
    } cases[] = {
        {TileKind::value(TileKind::LineBomb), "sound_effect_Bomb.mp3", 2},
        {TileKind::value(TileKind::SuperBomb), "sound_effect_SupBomb.mp3", 2},
        {TileKind::value(TileKind::ColourBomb), "sound_effect_ColorBomb.mp3", 35}};  // one per bolt
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        paintAll(4);
        at(2, 2)->setKind(c.kind);
        const int heard = played(c.sound);
        const int before = combo();
        tapCell(2, 2);
        EXPECT_TRUE(layer->specialTapped);
        EXPECT_TRUE(layer->scorePopup().label()->isVisible());
        EXPECT_GT(layer->scorePopup().linkScore(), 0);
        EXPECT_EQ(played(c.sound) - heard, c.sounds);
        for (int i = 0; i < 60 && combo() == before; ++i) game.frame();
        EXPECT_EQ(combo(), before + 1);
        EXPECT_EQ(at(2, 2)->value, TileKind::Empty);
        settle();
    }
}

TEST_F(Specials, TheClosingDetonationRunsThroughEverySpecialLeftThenSettles) {
    // The line bomb shares column 0 with the 7 in the top row but leaves other specials alone, so
    // the 7 is still there to be fired later.
    paintAll(3, {"7.....", "......", "....8.", "......", "..6...", "5....."});
    UserContent::usercontent()->GameBigNumber = 1000000000;  // no new-best panel on the way
    box->autoDetonate = true;
    ASSERT_TRUE(box->ShiyongProps());
    EXPECT_EQ(at(0, 0)->value, TileKind::Empty) << "the bottom row's line bomb goes first";
    // Each special needs its show, clearing and refill before the next can go, so the limit is a
    // generous 1200 frames. The loop ends as soon as the settlement panel exists.
    for (int i = 0; i < 20 * 60 && !layer->settlement().pGameJieSuan; ++i) game.frame();
    EXPECT_FALSE(box->isHaveProps());
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr);
    int elements = 0;
    // The whole board is searched because the element tile may have fallen from (4, 3) as the
    // cells below it were cleared.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) elements += at(x, y)->value == TileKind::Element;
    EXPECT_EQ(elements, 1) << "an element tile is never fired by the detonation";
}

}  // namespace
