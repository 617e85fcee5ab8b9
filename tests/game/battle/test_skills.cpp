// What fighters do besides melee and bullets, in a running battle: the monster's skills on the
// board, the super attack, the sprint, and the shield prop's one tile.
#include <set>

#include "FlowFixture.h"
#include "battle/GamePet.h"
#include "battle/MoLayer.h"
#include "battle/PetSkillAnimation.h"
#include "data/Enemy.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Random.h"
#include "engine/Services.h"

using namespace engine;

namespace {

// One entry of a line-up, for pets and monsters alike; with skillKind and killScore left out, as
// in {3, 5000, 10}, both are 0.
struct Fighter {
    int id, hp, attack, skillKind = 0, killScore = 0;
};

RefPtr<Enemy> record(const Fighter& f) {
    return Enemy::make(f.id, 1, f.hp, 5, f.attack, 2, 3, f.skillKind, 0, 1, std::string("m"),
                       std::string("p"), std::string("n"), f.killScore, 7, true);
}

// Fixture for battles with chosen fighters: startBattle opens the battle, lineUp replaces whoever
// stands there, and a test then calls the layer's skill methods directly and lets time pass with
// game.advance or game.frame.
class Skills : public FlowFixture {
  protected:
    void SetUp() override {
        startBattle();
        uc = UserContent::usercontent();
        uc->TaskID = 6;  // no daily task that counts falls
    }

    // Both line-ups anew, on their stand points, no melee timer running.
    void lineUp(const std::vector<Fighter>& pets, const std::vector<Fighter>& monsters) {
        uc->petList.clear();
        // Slots without a pet must hold -1, or ids of an earlier line-up would stay in the team.
        // At most three pets fit.
        layer->petTeam = {-1, -1, -1};
        for (size_t i = 0; i < pets.size(); ++i) {
            uc->petList.push_back(record(pets[i]));
            layer->petTeam[i] = pets[i].id;
        }
        uc->enemyList.clear();
        for (const Fighter& m : monsters) uc->enemyList.push_back(record(m));
        // The records and team ids above have to be in place first, because addMyPet and addEPet
        // make the fighters from them.
        layer->addMyPet();
        layer->addEPet();
        layer->bringFightersIn();
        layer->stopMeleeTimers();
        game.advance(0.4);
        // Stopped a second time, so that nothing the 0.4 s of the entrance may have started goes
        // on into the test.
        layer->stopMeleeTimers();
    }
    GamePet* monster(int i) const {
        return layer->fight().monsters().at(static_cast<size_t>(i)).get();
    }
    // The flash is a child of the layer only while it plays, so one cast gives 1 during its flash
    // and 0 before the beam arrives and after the flash has gone.
    int flashes() const {
        int n = 0;
        for (Node* c : layer->getChildren()) n += dynamic_cast<PetSkillAnimation*>(c) != nullptr;
        return n;
    }
    // True only with both timers on. Its negation therefore does not prove that both are off; the
    // super attack test asks for each by name where that matters.
    bool meleeTimersRun() const {
        return layer->isScheduled("AttackEToPet") && layer->isScheduled("AttackMToPet");
    }
    // Beam (0.35 s and its flight) and flash (0.4 s): every cast has landed after this.
    void landSkill() { game.advance(1.3); }

    UserContent* uc = nullptr;
};

// paint takes the rows from the top down: the first string is row 5, the last is row 0. The
// obstacles are kept in rows of their own, so that each effect's rule can be read from the set of
// rows it reaches.
TEST_F(Skills, TargetsFollowEachEffectsRuleAndStonesNeverAimAtTheBottomRow) {
    // Row 5 carries props, row 4 holds specials and a stone, (0,3) is iced, (1,3) empty.
    paint({"......", "5678A9", "......", "......", "......", "......"});
    for (int x = 0; x < 6; ++x)
        at(x, 5)->propsType = x % 2 ? TileProps::Shield : TileProps::HpPotion;
    // One iced and one empty tile still leave columns 2 to 5 free in row 3, so that row belongs to
    // each expected set although these two tiles may not be drawn.
    at(0, 3)->addDaojuCCB(OverlayKind::Ice);
    at(1, 3)->value = TileKind::value(TileKind::Empty);
    for (int type : {GameLayer::kSkillRecolour, GameLayer::kSkillFreeze, GameLayer::kSkillStone}) {
        SCOPED_TRACE(type);
        std::set<int> rows, columns;
        // So many draws that each permitted row and column turns up; the sets then show what the
        // picker allows, not just what it happened to pick.
        for (int i = 0; i < 3000; ++i) {
            GameTile* t = GameLayer::pickSkillTarget(type);
            ASSERT_NE(t, nullptr);
            rows.insert(t->y);
            columns.insert(t->x);
            EXPECT_FALSE(t->isIced());
            EXPECT_NE(t->value, TileKind::Empty);
            if (type != GameLayer::kSkillFreeze) {
                EXPECT_TRUE(TileKind::isColour(t->value)) << t->x << "," << t->y;
                EXPECT_EQ(t->propsType, TileProps::None) << t->x << "," << t->y;
            }
        }
        EXPECT_EQ(columns.size(), 6u);
        const std::set<int> expected = type == GameLayer::kSkillStone ? std::set<int>{1, 2, 3}
                                       : type == GameLayer::kSkillRecolour
                                           ? std::set<int>{0, 1, 2, 3}
                                           : std::set<int>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(rows, expected) << "stones skip row 0; freeze also takes specials and props";
    }
    // Nothing suits: 201 draws, then no cast.
    paint({"555555", "555555", "555555", "555555", "555555", "555555"});
    // Freeze is left out here: it accepts specials, so on this board it would find a target.
    EXPECT_EQ(GameLayer::pickSkillTarget(GameLayer::kSkillRecolour), nullptr);
    EXPECT_EQ(GameLayer::pickSkillTarget(GameLayer::kSkillStone), nullptr);
}

// Each kind is cast at a fresh board and compared with the values from before: recolour and stone
// must change one value, freeze none but add one ice overlay, and effect 0 must do neither.
TEST_F(Skills, EachSkillKindSpoilsOneTileAndTheOthersDoNothingVisible) {
    lineUp({{3, 5000, 10}}, {{31, 90000, 10}});
    struct Case {
        std::vector<int> kinds;
        int effect;  // 0: nothing
    } cases[] = {{{0, 1, 5, 9, 12, 15, 27, 30, -1}, 0},
                 {{16, 17, 18, 20}, GameLayer::kSkillRecolour},
                 {{19, 22, 23, 24, 26}, GameLayer::kSkillFreeze},
                 {{21, 25}, GameLayer::kSkillStone}};
    for (const Case& c : cases)
        for (int kind : c.kinds) {
            SCOPED_TRACE(kind);
            paint();
            const auto before = values();
            const size_t children = layer->getChildrenCount();
            const int sounds = played("sound_effect_PetToTile.mp3");
            layer->setPetSkill(monster(0), kind);
            if (c.effect == 0) {
                EXPECT_EQ(layer->getChildrenCount(), children) << "no beam";
            }
            landSkill();
            int changed = 0, iced = 0;
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) {
                    GameTile* t = at(x, y);
                    iced += t->isIced();
                    // A recolour that picked the tile's old colour would be skipped here and leave
                    // changed at 0, so the new colour has to differ.
                    if (t->value == before[x][y]) continue;
                    ++changed;
                    if (c.effect == GameLayer::kSkillRecolour) {
                        EXPECT_TRUE(TileKind::isColour(t->value));
                    }
                    if (c.effect == GameLayer::kSkillStone) {
                        EXPECT_EQ(t->value, TileKind::Stone);
                        EXPECT_GT(y, 0);
                    }
                }
            EXPECT_EQ(changed,
                      c.effect == GameLayer::kSkillRecolour || c.effect == GameLayer::kSkillStone
                          ? 1
                          : 0);
            EXPECT_EQ(iced, c.effect == GameLayer::kSkillFreeze ? 1 : 0);
            EXPECT_EQ(played("sound_effect_PetToTile.mp3") - sounds, c.effect ? 1 : 0);
            EXPECT_EQ(flashes(), 0) << "the flash goes when it lands";
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y)
                    if (at(x, y)->isIced()) at(x, y)->removeDaojuCCB();
        }
}

// The second cast leaves 0.2 s after the first, whose beam takes 0.35 s and its flight, so both
// are under way together. Target and effect must belong to the cast, or the later one would
// overwrite the earlier.
TEST_F(Skills, TwoSkillsInFlightEachLandTheirOwnEffect) {
    lineUp({{3, 5000, 10}}, {{31, 90000, 10}});
    paint();
    layer->firePetSkill(GameLayer::kSkillFreeze, monster(0)->body.get(), at(1, 4));
    game.advance(0.2);
    layer->firePetSkill(GameLayer::kSkillStone, monster(0)->body.get(), at(4, 2));
    landSkill();
    EXPECT_TRUE(at(1, 4)->isIced());
    EXPECT_NE(at(1, 4)->value, TileKind::Stone);
    EXPECT_EQ(at(4, 2)->value, TileKind::Stone);
    EXPECT_FALSE(at(4, 2)->isIced());
}

TEST_F(Skills, ASkillOnAHintedTileTakesTheHintAwayAndLooksAgainSoon) {
    lineUp({{3, 5000, 10}}, {{31, 90000, 10}});
    paint({"......", "......", "......", "......", "......", "444..."});
    for (int i = 0; i < 20 && layer->hintTiles.empty(); ++i) {
        layer->idleSeconds = 5;
        layer->TishiTile();
    }
    ASSERT_EQ(layer->hintTiles.size(), 3u);
    // With the timer stopped, finding TishiTile scheduled at the end proves that the landing skill
    // started it.
    layer->stopHintTimer();
    layer->firePetSkill(GameLayer::kSkillStone, monster(0)->body.get(), at(1, 0));
    // Runs single frames and stops at the one in which the stone lands, so the checks see the
    // board before the half-second search can mark new tiles. If no stone lands, the loop gives up
    // after 120 frames.
    for (int i = 0; i < 120 && at(1, 0)->value != TileKind::Stone; ++i) game.frame();
    ASSERT_EQ(at(1, 0)->value, TileKind::Stone);
    EXPECT_TRUE(layer->hintTiles.empty());
    EXPECT_TRUE(layer->hintSprites.empty());
    for (int x = 0; x < 3; ++x) {
        EXPECT_FALSE(at(x, 0)->hintMark);
        EXPECT_EQ(at(x, 0)->sprite->getColor(), Color3B(255, 255, 255)) << x;
    }
    EXPECT_EQ(layer->idleSeconds, 5);
    EXPECT_TRUE(layer->isScheduled("TishiTile")) << "the search comes back in half a second";
}

TEST_F(Skills, MonstersThirtySixToThirtyEightCastTwiceOneSecondApart) {
    lineUp({{3, 5000, 10}}, {{36, 90000, 10, 25}});
    paint();
    // Kind 25 lays stones, so the casts can be counted on the board: 1 stone after 1.3 s, 2 after
    // 2.3 s and still 2 after 5.3 s.
    layer->castMonsterSkill(monster(0), true);
    auto stones = [] {
        int n = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) n += at(x, y)->value == TileKind::Stone;
        return n;
    };
    game.advance(1.3);
    EXPECT_EQ(stones(), 1);
    game.advance(1.0);
    EXPECT_EQ(stones(), 2) << "the second cast a second later";
    game.advance(3.0);
    EXPECT_EQ(stones(), 2) << "two casts and no more";
    // The finished pair of casts also lets go of its caster, so no pointer to a monster stays
    // behind.
    EXPECT_EQ(layer->skills().skillRepeat(), 0);
    EXPECT_EQ(layer->skills().skillCaster(), nullptr);
}

TEST_F(Skills, ASkillOnATileOfTheLinkBeingDrawnDropsTheWholeLink) {
    lineUp({{3, 5000, 10}}, {{31, 90000, 10}});
    for (int type : {GameLayer::kSkillRecolour, GameLayer::kSkillStone, GameLayer::kSkillFreeze}) {
        SCOPED_TRACE(type);
        paint({"......", "......", "......", "......", "......", "4444.."});
        // The finger goes down on column 0 and crosses to column 3 without lifting, so the skill
        // lands on the third tile of an open link of four.
        down(centre(0, 0));
        for (int x = 1; x < 4; ++x) move(centre(x, 0));
        ASSERT_EQ(listSize(), 4u);
        ASSERT_FALSE(layer->lineSprites.empty());
        const int combo = uc->comboCount;
        layer->firePetSkill(type, monster(0)->body.get(), at(2, 0));
        landSkill();
        EXPECT_EQ(listSize(), 0u);
        EXPECT_FALSE(box->isLocked());
        EXPECT_TRUE(layer->lineSprites.empty());
        EXPECT_TRUE(layer->dotSprites.empty());
        EXPECT_FALSE(layer->fingerMarker->isVisible());
        for (int x = 0; x < 4; ++x) {
            EXPECT_FALSE(at(x, 0)->busy) << x;
            EXPECT_EQ(at(x, 0)->sprite->getScale(), 1.0f) << x << " has its normal look";
        }
        // The finger is still down. Moving on and lifting it must not revive the dropped link,
        // hence the unchanged combo and the 4s left at both ends.
        move(centre(4, 0));
        up();
        EXPECT_EQ(uc->comboCount, combo) << "nothing is cleared when the finger lifts";
        EXPECT_EQ(at(0, 0)->value, 4);
        EXPECT_EQ(at(3, 0)->value, 4);
        if (type == GameLayer::kSkillFreeze) {
            EXPECT_TRUE(at(2, 0)->isIced());
        } else {
            EXPECT_NE(at(2, 0)->value, 4);
        }
        if (at(2, 0)->isIced()) at(2, 0)->removeDaojuCCB();
        untilSettled();
    }
}

// The tile is emptied either at once, with the beam still on its way, or while the flash plays
// over it. The sound tells the two apart: none if the tile was empty when the beam arrived, one if
// it was emptied later. In both cases no effect is left on it.
TEST_F(Skills, ATileEmptiedBeforeTheSkillLandsIsLeftAlone) {
    lineUp({{3, 5000, 10}}, {{31, 90000, 10}});
    for (int type : {GameLayer::kSkillRecolour, GameLayer::kSkillStone, GameLayer::kSkillFreeze})
        for (bool beforeTheFlash : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << type << (beforeTheFlash ? " before the beam" : " under the flash"));
            paint();
            const int sounds = played("sound_effect_PetToTile.mp3");
            layer->firePetSkill(type, monster(0)->body.get(), at(3, 3));
            if (!beforeTheFlash) {
                for (int i = 0; i < 120 && flashes() == 0; ++i) game.frame();
                ASSERT_EQ(flashes(), 1);
            }
            at(3, 3)->value = TileKind::value(TileKind::Empty);
            landSkill();
            EXPECT_EQ(at(3, 3)->value, TileKind::Empty);
            EXPECT_FALSE(at(3, 3)->isIced());
            EXPECT_FALSE(at(3, 3)->iceOverlay);
            EXPECT_EQ(flashes(), 0);
            EXPECT_EQ(played("sound_effect_PetToTile.mp3") - sounds, beforeTheFlash ? 0 : 1);
        }
}

TEST_F(Skills, ATenthClearingStartsNoSuperAttackWhileEitherSideChargesOrTheBattleIsHalted) {
    lineUp({{3, 5000, 40}}, {{31, 90000, 10}});
    // Each case is tried on a draw that would fire the attack (below 7).
    auto tenthClearing = [this](bool wantFiringDraw) {
        for (int i = 0; i < 200; ++i) {
            // A copy of the generator draws the next number without using it up. If it is of the
            // wanted sort, setLianjiNumber(10) draws the same one for real; if not, the real
            // generator is moved on by one draw and the next is tried. This works only while that
            // draw is the first one setLianjiNumber takes.
            Random predict = *services().random;
            const bool firing = predict.below(10) < 7;
            if (firing == wantFiringDraw) {
                layer->setLianjiNumber(10);
                return true;
            }
            services().random->below(10);
        }
        return false;
    };
    struct Case {
        const char* what;
        bool petCharging, monsterCharging, halted;
    } blocked[] = {{"the monster charges", false, true, false},
                   {"the pet charges", true, false, false},
                   {"the team is down", false, false, true}};
    for (const Case& c : blocked) {
        SCOPED_TRACE(c.what);
        layer->fight().placeAt(
            {.petCharging = c.petCharging, .monsterCharging = c.monsterCharging});
        uc->battleHalted = c.halted;
        // Each case gets a firing draw, so what holds the attack back is the case's own condition
        // and not luck.
        ASSERT_TRUE(tenthClearing(true));
        EXPECT_FALSE(layer->fight().superAttackOn());
        EXPECT_EQ(layer->getChildByTag(GameLayer::kSuperShadeTag), nullptr);
    }
    layer->fight().placeAt({.petCharging = false, .monsterCharging = false});
    uc->battleHalted = false;
    ASSERT_TRUE(tenthClearing(false));
    EXPECT_FALSE(layer->fight().superAttackOn()) << "three draws in ten fire nothing";
    ASSERT_TRUE(tenthClearing(true));
    EXPECT_TRUE(layer->fight().superAttackOn());
    const int shades = static_cast<int>(layer->getChildrenCount());
    layer->superAttack();
    EXPECT_EQ(static_cast<int>(layer->getChildrenCount()), shades) << "one at a time";
}

TEST_F(Skills, ASuperAttackHitsTripleWithTheMeleeTimersStoppedThenRestoresThem) {
    lineUp({{3, 5000, 40}}, {{31, 90000, 10}});
    // lineUp leaves the timers off, so they are started first; otherwise there would be nothing to
    // stop and restore.
    layer->startMeleeTimers();
    const int sounds = played("sound_effect_superattack.mp3");
    layer->addSuperAttack();
    EXPECT_TRUE(layer->fight().superAttackOn());
    EXPECT_FALSE(layer->isScheduled("AttackEToPet") || layer->isScheduled("AttackMToPet"));
    EXPECT_EQ(played("sound_effect_superattack.mp3") - sounds, 1);
    Node* shade = layer->getChildByTag(GameLayer::kSuperShadeTag);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getPosition(), Vec2(0, 320));
    EXPECT_NE(layer->getChildByTag(GameLayer::kSuperBannerTag), nullptr);
    auto* echo = dynamic_cast<Sprite*>(layer->getChildByTag(GameLayer::kSuperEchoTag));
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->getScale(), 2.0f);
    EXPECT_EQ(echo->getPosition(), layer->frontFighter()->body->getPosition());

    game.advance(1.0);
    EXPECT_TRUE(layer->fight().superAttackOn());
    EXPECT_FALSE(meleeTimersRun());
    game.advance(0.15);
    // The pet's attack is 40, so one hit takes 120; with two to four hits the monster has lost
    // 240, 360 or 480 of its 90000.
    const int taken = 90000 - monster(0)->hp;
    EXPECT_EQ(taken % 120, 0) << "every hit is 3 x 40";
    EXPECT_GE(taken / 120, 2);
    EXPECT_LE(taken / 120, 4);
    EXPECT_FALSE(layer->fight().superAttackOn());
    for (int tag :
         {GameLayer::kSuperShadeTag, GameLayer::kSuperBannerTag, GameLayer::kSuperEchoTag})
        EXPECT_EQ(layer->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(monster(0)->body->getScale(), 1.0f);
    EXPECT_EQ(monster(0)->body->getPosition(), layer->fight().anchors().monsterStand);
    // A small lean to one side can read as 355 rather than -5, so both ends of the circle count as
    // upright.
    EXPECT_TRUE(monster(0)->body->getRotation() <= 5 || monster(0)->body->getRotation() >= 355)
        << "upright again, swaying";
    EXPECT_FALSE(meleeTimersRun()) << "they wait 0.2 s";
    game.advance(0.2);
    EXPECT_TRUE(meleeTimersRun());
}

TEST_F(Skills, TheSprintFellsMonstersAsFarAsTheHandbookReachesAndBanksItsBonus) {
    // reached follows tujian up to 10: 4 gives 4, while 12 still stops at 10 although twelve
    // monsters stand in line. With 0 no attack begins, yet the sprint has to end and take its
    // overlay away.
    struct Case {
        int tujian, reached, bonus;
    } cases[] = {{0, 0, 0}, {4, 4, 60000}, {12, 10, 310000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tujian);
        uc->tujian = c.tujian;
        std::vector<Fighter> line;
        line.reserve(12);
        for (int i = 0; i < 12; ++i) line.push_back({40 + i, 90000, 10});
        lineUp({{3, 5000, 40}}, line);
        const int score = uc->battleScore;
        layer->sprintRunning = true;
        layer->beginDashOverlay();
        ASSERT_NE(layer->combo().overlay(), nullptr);
        layer->startDash();
        EXPECT_EQ(layer->fight().superAttackOn(), c.reached > 0);
        if (c.reached > 0) {
            ASSERT_NE(layer->getChildByTag(GameLayer::kSuperShadeTag), nullptr);
            EXPECT_EQ(layer->getChildByTag(GameLayer::kSuperShadeTag)->getPositionY(),
                      layer->winSize.height)
                << "the shade keeps out of the board's way";
        }
        // At most 1200 frames, so a sprint that does not end fails the next check instead of
        // hanging the test.
        for (int i = 0; i < 60 * 20 && layer->sprintRunning; ++i) game.frame();
        EXPECT_FALSE(layer->sprintRunning);
        EXPECT_FALSE(layer->fight().superAttackOn());
        EXPECT_EQ(layer->fight().monsterIndex(), c.reached);
        EXPECT_EQ(uc->battleScore - score, c.bonus);
        EXPECT_EQ(layer->combo().overlay(), nullptr) << "the dash's overlay goes";
        game.advance(0.5);
    }
}

TEST_F(Skills, APauseHoldsTheSprintBetweenAttacksAndTheResumeCarriesItOn) {
    uc->tujian = 8;
    std::vector<Fighter> line;
    line.reserve(10);
    for (int i = 0; i < 10; ++i) line.push_back({40 + i, 90000, 10});
    lineUp({{3, 5000, 40}}, line);
    layer->sprintRunning = true;
    layer->beginDashOverlay();
    layer->startDash();
    ASSERT_TRUE(layer->pressPause());
    // The attack already running is allowed to finish under the pause; the index is noted only
    // after this wait.
    for (int i = 0; i < 120 && layer->fight().superAttackOn(); ++i) game.frame();
    const int held = layer->fight().monsterIndex();
    game.advance(3.0);
    EXPECT_FALSE(layer->fight().superAttackOn());
    EXPECT_EQ(layer->fight().monsterIndex(), held) << "no attack starts while paused";
    EXPECT_TRUE(layer->sprintRunning);
    // The flag is cleared before GameReFunction, which has to start the next attack at once: no
    // frame runs before the check.
    uc->battlePaused = false;
    layer->GameReFunction();
    EXPECT_TRUE(layer->fight().superAttackOn());
    for (int i = 0; i < 60 * 20 && layer->sprintRunning; ++i) game.frame();
    EXPECT_EQ(layer->fight().monsterIndex(), 8);
}

TEST_F(Skills, TheReadyAuraPulsesUnderTheFrontPetFromTheRestartOfItsCountUntilItCharges) {
    lineUp({{3, 5000, 40}}, {{31, 90000, 10}});
    ASSERT_TRUE(layer->skills().readyAura()) << "the first idle sway draws it";
    Sprite* aura = layer->skills().readyAura();
    EXPECT_EQ(aura->getPosition(), layer->fight().anchors().petStand);
    GamePet* pet = layer->frontFighter();
    layer->setMyPetEffect(false);
    EXPECT_FALSE(aura->isVisible());

    pet->countdown = -1;  // back from a charge: the count restarts
    layer->AttackMToPet();
    // AttackMToPet is called by hand, and the timers are stopped after it, so that the seconds
    // passing below do not move the pet's count on towards a charge.
    layer->stopMeleeTimers();
    EXPECT_TRUE(aura->isVisible());
    // One pulse takes about two seconds: the scale is above 1.4 after the first and below it again
    // after the second.
    game.advance(1.0);
    EXPECT_GT(aura->getScale(), 1.4f) << "it grows";
    game.advance(1.0);
    EXPECT_LT(aura->getScale(), 1.4f) << "and shrinks";

    pet->countdown = pet->attackInterval;
    layer->AttackMToPet();
    EXPECT_TRUE(layer->fight().petCharging());
    EXPECT_FALSE(aura->isVisible()) << "a charge puts it out";
    const float still = aura->getScale();
    // Exact equality is meant: a pulse still running under the hidden aura would change the scale
    // within 0.1 s.
    game.advance(0.1);
    EXPECT_EQ(aura->getScale(), still);
    layer->drawMyPetEffect();
    EXPECT_EQ(layer->skills().readyAura(), aura) << "made once a battle";
    EXPECT_FALSE(aura->isVisible());
}

TEST_F(Skills, EntrancePuffsStandOverTheFightersOneAtATimeAndGo) {
    lineUp({{3, 5000, 40}}, {{31, 90000, 10}});
    const Vec2 petAt = layer->frontFighter()->body->getPosition();
    layer->pointAction1();
    ASSERT_TRUE(layer->skills().openingEntrancePet());
    EXPECT_EQ(layer->skills().openingEntrancePet()->getParent(), layer);
    EXPECT_EQ(layer->skills().openingEntrancePet()->getPosition(), petAt + Vec2(0, 15));
    EXPECT_EQ(layer->skills().openingEntrancePet()->getScale(), 0.7f);

    const Vec2 here(200, 380);
    layer->initPetCCEffect(12, here);
    Node* first = layer->skills().monsterEntrance();
    ASSERT_NE(first, nullptr);
    // The second request comes while the first puff is still playing and, although its place is 10
    // further right, it is dropped.
    layer->initPetCCEffect(12, here + Vec2(10, 0));
    EXPECT_EQ(layer->skills().monsterEntrance(), first) << "one at a time";
    game.advance(1.25);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(layer->skills().openingEntrancePet()->getParent(), nullptr);
    layer->initPetCCEffect(12, here);
    EXPECT_NE(layer->skills().monsterEntrance()->getParent(), nullptr)
        << "the next monster gets its own";
}

// This needs the untouched start of a battle, before any new line-up, hence a harness of its own:
// no puff at time 0, one by 0.35 s, gone by 1.55 s.
TEST(OpeningEntrance, TheFirstMonsterGetsItsPuffAsItArrives) {
    GameHarness fresh;
    GameLayer::requestDevBattle();
    fresh.launch();
    GameLayer* opening = GameLayer::GameLayerInstance;
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(opening->skills().openingEntranceMonster());
    fresh.advance(0.35);
    ASSERT_TRUE(opening->skills().openingEntranceMonster());
    EXPECT_EQ(opening->skills().openingEntranceMonster()->getPosition(),
              opening->currentMonster()->body->getPosition() + Vec2(0, 15));
    fresh.advance(1.2);
    EXPECT_EQ(opening->skills().openingEntranceMonster()->getParent(), nullptr);
}

TEST(FusionAnimation, PlaysOnlyOnceTheTutorialIsOver) {
    // Both values lie below the 7 with which the next test sees the animation. fusionOn is set in
    // both tests, so Teaching alone decides.
    for (int teaching : {2, 6}) {
        SCOPED_TRACE(teaching);
        GameHarness game;
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        UserContent::usercontent()->setMyDate("Teaching", teaching);
        UserContent::usercontent()->resetProfile();
        GameLayer::requestDevBattle();
        UserContent::usercontent()->fusionOn = true;
        game.launch();
        GameLayer* layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->skills().hetiAction());
        game.advance(0.5);
        EXPECT_GE(layer->gameState, 1) << "the countdown begins at once";
        // The user record is shared between harnesses, so the flag is switched off again for
        // whatever runs next.
        UserContent::usercontent()->fusionOn = false;
    }
}

TEST(FusionAnimation, PlaysBeforeTheOfferAndTheBattleGoesOnWhenItEnds) {
    GameHarness game;
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    UserContent::usercontent()->setMyDate("Teaching", 7);
    UserContent::usercontent()->resetProfile();
    GameLayer::requestDevBattle();
    UserContent::usercontent()->fusionOn = true;
    game.launch();
    GameLayer* layer = GameLayer::GameLayerInstance;
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->skills().hetiAction());
    EXPECT_EQ(layer->skills().hetiAction()->getParent(), layer);
    EXPECT_EQ(layer->skills().hetiAction()->getLocalZOrder(), 21);
    EXPECT_EQ(game.audio.playedEffects().count("sound_effect_heti.mp3"), 1u);
    // State 0 at 5.0 s and at least 1 at 5.2 s puts the end of the animation between the two.
    game.advance(5.0);
    EXPECT_EQ(layer->gameState, 0) << "the battle waits for the animation";
    game.advance(0.2);
    EXPECT_FALSE(layer->skills().hetiAction());
    EXPECT_GE(layer->gameState, 1) << "the countdown has begun";
    UserContent::usercontent()->fusionOn = false;
}

class ShieldProp : public Skills {
  protected:
    // Does the work of Skills::SetUp itself instead of calling it, because the prop has to be
    // switched on through startBattle's callback. It must therefore fill uc as well.
    void SetUp() override {
        startBattle([](UserContent& u) { u.battleProps[BattleProp::Shield] = true; });
        uc = UserContent::usercontent();
        uc->TaskID = 6;
        lineUp({{3, 5000, 10}}, {{31, 90000, 10}});  // no timer runs: no charge uses the shield up
    }
    std::vector<GameTile*> shields() const {
        std::vector<GameTile*> found;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                if (at(x, y)->propsType == TileProps::Shield) found.push_back(at(x, y));
        return found;
    }
};

TEST_F(ShieldProp, DropsOneShieldTileWhoseClearingShieldsThePet) {
    const int due = box->shieldAtCheck;
    ASSERT_GE(due, 2);
    ASSERT_LE(due, 6);
    EXPECT_TRUE(shields().empty()) << "nothing in the initial fill";
    int most = 0;
    // The count stands at 1 before the loop, so the loop variable matches checkCount after each
    // link. Going on to 8 passes the latest due clearing, 6, and shows that no second shield
    // follows.
    for (int clearing = 2; clearing <= 8; ++clearing) {
        SCOPED_TRACE(clearing);
        // Paint around a shield tile; the link runs along a row without it.
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                if (at(x, y)->propsType != TileProps::Shield)
                    at(x, y)->setKind((x % 2) + 2 * (y % 2));
        // The link needs a row without the shield: row 0, or row 3 once the shield has sunk to row
        // 0.
        const int row = !shields().empty() && shields()[0]->y == 0 ? 3 : 0;
        // The paint above gives kinds 0 to 3 with no two touching tiles alike, so the three tiles
        // of kind 4 are the match made on purpose.
        for (int x = 0; x < 3; ++x) at(x, row)->setKind(4);
        link({{0, row}, {1, row}, {2, row}});
        untilSettled();
        EXPECT_EQ(box->checkCount, clearing);
        const int now = static_cast<int>(shields().size());
        if (clearing < due) {
            EXPECT_EQ(now, 0) << "not before clearing " << due;
        } else {
            EXPECT_EQ(now, 1);
        }
        most = std::max(most, now);
    }
    ASSERT_EQ(most, 1);
    EXPECT_FALSE(box->dropShield);

    // Clearing it: the shield flies to the pet.
    GameTile* s = shields()[0];
    GamePet* pet = layer->frontFighter();
    ASSERT_NE(pet, nullptr);
    ASSERT_FALSE(pet->shield);
    std::vector<std::array<int, 2>> cells;
    // Three columns from here include the shield's and stay on the board: x = 5 starts at 3 and
    // links 3, 4 and 5; x = 1 links 1, 2 and 3.
    const int from = std::min(s->x, 3);
    for (int x = 0; x < 6; ++x) {
        const bool linked = x >= from && x < from + 3;
        if (linked) cells.push_back({x, s->y});
        // The rest of the row gets the shield's value plus 1 or 2, modulo 5, which cannot equal
        // it: 4 becomes 0 or 1.
        at(x, s->y)->setKind(linked ? s->value : (s->value + 1 + x % 2) % 5);
    }
    link(cells);
    untilSettled();
    game.advance(2.0);
    EXPECT_TRUE(pet->shield) << "the shield reached the pet";
    EXPECT_TRUE(shields().empty());
}

TEST_F(ShieldProp, APetTileInTheShieldsSlotLeavesTheShieldForTheNextRefill) {
    layer->petTeam = {3, 5, 8};
    box->petDropPending = {false, true};
    box->secondPetReady = true;
    // The shield is due at the very next check, for which the second pet's tile is pending as
    // well.
    box->shieldAtCheck = box->checkCount + 1;
    paint();
    // One tile leaves the board, as a stone at row 0 does: column 0 gets one new tile only,
    // and the pet's tile takes it.
    box->setLock(true);
    // The lock and the removal list are set by hand and check is then run directly, because a
    // drawn link would take away more than one tile.
    box->SetPropsTile(true);
    box->addRemoveTile(at(0, 0));
    box->check();
    untilSettled();
    ASSERT_EQ(at(0, 5)->value, TileKind::PetTile);
    EXPECT_TRUE(shields().empty());
    EXPECT_TRUE(box->dropShield) << "still to come";

    // Column 0 is not repainted, so the pet's tile at (0, 5) stays where it is.
    for (int x = 1; x < 6; ++x)
        for (int y = 0; y < 6; ++y) at(x, y)->setKind(x < 4 && y == 0 ? 4 : (x % 2) + 2 * (y % 2));
    link({{1, 0}, {2, 0}, {3, 0}});
    untilSettled();
    const std::vector<GameTile*> found = shields();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->x, 1) << "the first column with new tiles";
    EXPECT_FALSE(box->dropShield);
}

}  // namespace
