// The fight in a running battle, headless: fighters built from the profile's lists, bullets
// flying and landing, melee charges and hits, falls on both sides, buffs, and the end of the
// battle when either side runs out.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "battle/CombatRules.h"
#include "battle/GameLayer.h"
#include "battle/GamePet.h"
#include "board/GameBox.h"
#include "data/Enemy.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// Tests fill this by position, so a new field belongs at the end. {11, 25, 60, 3, 0, 0, 25} is id
// 11 with 25 hit points, attack 60, interval 3, no talent, no kill score and level 25.
struct Stats {
    int id, hp, attack, interval = 3, talent = 0, killScore = 0, lv = 1;
};

// One record serves both sides. A pet takes its special from the talent, while a monster takes the
// fixed 16, as the first test checks.
RefPtr<Enemy> record(const Stats& s) {
    return Enemy::make(s.id, s.lv, s.hp, 5, s.attack, 2, s.interval, 16, s.talent, 1,
                       std::string("m"), std::string("p"), std::string("n"), s.killScore, 7, true);
}

class Combat : public ::testing::Test {
  protected:
    void SetUp() override {
        GameLayer::requestDevBattle();
        game.launch();
        game.advance(0.1);
        battle = GameLayer::GameLayerInstance;
        ASSERT_NE(battle, nullptr);
        uc = UserContent::usercontent();
        uc->tileAttack = 10;
        uc->TaskID = 6;  // no daily task that counts falls
    }

    // Both line-ups anew, the first pet and monster on their stand points, no melee timer.
    void lineUp(const std::vector<Stats>& pets, const std::vector<Stats>& monsters) {
        uc->petList.clear();
        battle->petTeam = {-1, -1, -1};
        for (size_t i = 0; i < pets.size(); ++i) {
            uc->petList.push_back(record(pets[i]));
            battle->petTeam[i] = pets[i].id;
        }
        uc->enemyList.clear();
        for (const Stats& m : monsters) uc->enemyList.push_back(record(m));
        battle->addMyPet();
        battle->addEPet();
        battle->bringFightersIn();
        battle->stopMeleeTimers();
        game.advance(0.4);
    }
    GamePet* monster(int i) const {
        return battle->fight().monsters().at(static_cast<size_t>(i)).get();
    }
    GamePet* pet(int i) const { return battle->fight().pets().at(static_cast<size_t>(i)).get(); }
    // Lets every bullet in flight land (a flight takes at most 9 legs of 0.07 s).
    void landAll() {
        for (int i = 0; i < 120 && !battle->fight().bullets().empty(); ++i) game.frame();
    }

    GameHarness game;
    GameLayer* battle = nullptr;
    UserContent* uc = nullptr;
    // What the battle shows once the fight is over: 1 the team is down, 0 the line has
    // fallen, -1 the fight goes on.
    int endShown() const { return battle->endNoticeKind; }
};

TEST_F(Combat, LinesAreBuiltFromTheTeamAndTheMonsterList) {
    lineUp({{3, 500, 40, 4, 2}, {5, 300, 20}}, {{11, 900, 60, 5}, {12, 800, 70}, {13, 700, 80}});
    ASSERT_EQ(battle->fight().pets().size(), 2u);
    EXPECT_EQ(pet(0)->id, 3);
    EXPECT_EQ(pet(0)->maxHp, 500);
    EXPECT_EQ(pet(0)->attack, 40);
    EXPECT_EQ(pet(0)->attackInterval, 4);
    EXPECT_EQ(pet(0)->special, 2);
    EXPECT_TRUE(pet(0)->isMine);
    EXPECT_LT(pet(0)->body->getScaleX(), 0) << "team pets face the monsters";
    ASSERT_EQ(battle->fight().monsters().size(), 3u);
    EXPECT_EQ(monster(0)->special, 16);
    EXPECT_EQ(monster(2)->hp, 700);
    EXPECT_FALSE(monster(0)->isMine);
    EXPECT_EQ(battle->currentMonsterHp(), 900);
    EXPECT_EQ(battle->currentEnemyHp(), 900) << "the board budgets its bullets on the real monster";

    // A slot whose pet is not in the list is skipped; an empty slot ends the team.
    uc->petList.erase(uc->petList.begin());
    battle->addMyPet();
    ASSERT_EQ(battle->fight().pets().size(), 1u);
    EXPECT_EQ(pet(0)->id, 5);
}

TEST_F(Combat, FusionMakesEveryTeamPetStronger) {
    // The battle decides at its start whether a friend is fused in.
    battle->fusedBattle = true;
    uc->fusionLevel = 4;
    lineUp({{3, 1000, 100}, {5, 517, 33}}, {{11, 900, 60}});
    EXPECT_EQ(pet(0)->attack, 150);
    EXPECT_EQ(pet(0)->hp, 1110);
    EXPECT_EQ(pet(0)->maxHp, 1110);
    EXPECT_EQ(pet(1)->attack, CombatRules::fused(33, 517, 4).attack);
    EXPECT_EQ(pet(1)->hp, CombatRules::fused(33, 517, 4).hp);
    battle->fusedBattle = false;
    battle->addMyPet();
    EXPECT_EQ(pet(0)->attack, 100);
}

TEST_F(Combat, ABulletsTrailDrawsFromTheBattlesOwnSixtyFourPointFrame) {
    lineUp({{3, 500, 40}}, {{11, 900, 60}});
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("zidanlizi222.png");
    ASSERT_NE(frame, nullptr) << "registered with the battle";
    EXPECT_EQ(frame->getRectInPixels().size.width, 64);
    EXPECT_EQ(frame->getRectInPixels().size.height, 64);
    battle->addZiDan(Vec2(35, 36), 0);
    game.frame();
    ASSERT_EQ(battle->fight().bullets().size(), 1u);
    ParticleSystem* trail = nullptr;
    for (Node* child : battle->fight().bullets().front()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(child)) trail = p;
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTexture(), frame->getTexture());
}

TEST_F(Combat, ABulletLandingTakesTheTileAttack) {
    lineUp({{3, 500, 40}}, {{11, 95, 60}, {12, 800, 70}});
    battle->addZiDan(Vec2(35, 36), 0);
    EXPECT_EQ(battle->fight().bullets().size(), 1u);
    EXPECT_EQ(monster(0)->hp, 95) << "nothing before it lands";
    landAll();
    EXPECT_TRUE(battle->fight().bullets().empty());
    EXPECT_EQ(monster(0)->hp, 85);

    // Element super mode: x 1.3.
    battle->combo().placeAt({.fromElement = true});
    battle->addZiDan(Vec2(35, 36), 0);
    landAll();
    EXPECT_EQ(monster(0)->hp, 72);
    battle->combo().placeAt({.fromElement = false});
}

TEST_F(Combat, KillsAtExactlyTheHitPointsLeft) {
    // A bullet of exactly what is left.
    lineUp({{3, 500, 40}}, {{11, 10, 60, 3, 0, 250}, {12, 800, 70}, {13, 800, 70}, {14, 800, 70}});
    const int scoreBefore = uc->battleScore;
    battle->addZiDan(Vec2(35, 36), 0);
    landAll();
    EXPECT_EQ(battle->fight().monsterIndex(), 1);
    EXPECT_EQ(monster(0)->hp, 0);
    EXPECT_EQ(battle->fight().monstersDefeated(), 1);
    EXPECT_EQ(uc->battleScore, scoreBefore + 250) << "the kill score";

    // A melee hit of exactly what is left (pet attack 40).
    monster(1)->hp = 40;
    battle->CountEHp();
    EXPECT_EQ(battle->fight().monsterIndex(), 2);
    EXPECT_TRUE(battle->fight().meleeKill());

    // A stone at 100 falls; at 101 it keeps 1.
    monster(2)->hp = 101;
    battle->removeMyShitou(Vec2(35, 36));
    EXPECT_EQ(monster(2)->hp, 1);
    EXPECT_EQ(battle->fight().monsterIndex(), 2);
    monster(2)->hp = 100;
    battle->removeMyShitou(Vec2(35, 36));
    EXPECT_EQ(battle->fight().monsterIndex(), 3);
}

TEST_F(Combat, BulletsLandingAfterAFallHitTheNextMonster) {
    lineUp({{3, 500, 40}}, {{11, 15, 60}, {12, 800, 70}});
    for (int i = 0; i < 3; ++i) battle->addZiDan(Vec2(35 + 50 * i, 36), 0);
    landAll();
    EXPECT_EQ(battle->fight().monsterIndex(), 1);
    EXPECT_EQ(monster(1)->hp, 790) << "two bullets fell the first, the third hits the second";
}

TEST_F(Combat, MeleeKillPassesItsExcessAndTheRewardsDifferByKind) {
    lineUp({{3, 500, 40, 3, 4}}, {{11, 25, 60, 3, 0, 0, 25}, {12, 800, 70}, {13, 800, 70}});
    const int carrotsBefore = uc->battleCarrots;
    battle->CountEHp();
    EXPECT_EQ(battle->fight().monsterIndex(), 1);
    EXPECT_EQ(monster(1)->hp, 785) << "40 - 25 lands on the next";
    game.advance(1.5);  // the two carrot sprites of a level-25 monster arrive
    EXPECT_EQ(uc->battleCarrots, carrotsBefore + 4 + 20) << "talent 4 and two carrots of 10";

    // A stone kill brings neither carrots nor the talent.
    monster(1)->hp = 50;
    const int before = uc->battleCarrots;
    battle->removeMyShitou(Vec2(35, 36));
    game.advance(1.5);
    EXPECT_EQ(battle->fight().monsterIndex(), 2);
    EXPECT_EQ(uc->battleCarrots, before);
}

TEST_F(Combat, MeleeStopsHurtingFromTheTwentiethFall) {
    std::vector<Stats> line;
    line.reserve(22);
    for (int i = 0; i < 22; ++i) line.push_back({11 + i % 20, 500, 10});
    lineUp({{3, 500, 40}}, line);
    battle->fight().placeAt({.monsterIndex = 19});
    battle->CountEHp();
    EXPECT_EQ(monster(19)->hp, 460);
    battle->fight().placeAt({.monsterIndex = 20});
    battle->CountEHp();
    EXPECT_EQ(monster(20)->hp, 500);
    battle->addZiDan(Vec2(35, 36), 0);
    landAll();
    EXPECT_EQ(monster(20)->hp, 490) << "bullets still hit";
}

TEST_F(Combat, AChargeStepsToTheOtherSideHitsAndReturns) {
    lineUp({{3, 500, 40, 1}}, {{31, 900, 60, 1}});  // id 31: no skill chance
    const Vec2 stand = battle->fight().anchors().monsterStand;
    pet(0)->countdown = 1;  // its count is full
    battle->AttackMToPet();
    EXPECT_TRUE(battle->fight().petCharging());
    EXPECT_EQ(pet(0)->countdown, -1);
    // Eight steps of 0.04 s, then the hit 0.15 s into the monster's recoil.
    game.advance(0.3);
    EXPECT_EQ(monster(0)->hp, 900);
    game.advance(0.2);
    EXPECT_EQ(monster(0)->hp, 860);
    // While the pet is out the monster waits at its full count.
    monster(0)->countdown = 1;
    battle->AttackEToPet();
    EXPECT_FALSE(battle->fight().monsterCharging());
    EXPECT_EQ(monster(0)->countdown, 1);
    battle->unschedule("AttackEToPet");  // its re-armed tick would charge once the pet is back
    game.advance(1.5);
    EXPECT_EQ(pet(0)->body->getPosition(), battle->fight().anchors().petStand)
        << "back on its stand point";
    EXPECT_EQ(monster(0)->body->getPosition(), stand);
    EXPECT_FALSE(battle->fight().petCharging()) << "the pet's next tick ends its charge";
}

TEST_F(Combat, MonsterChargeHurtsThePetAndAShieldTakesOneCharge) {
    lineUp({{3, 500, 40}}, {{31, 900, 60, 0}});
    pet(0)->shield = true;
    battle->AttackEToPet();
    ASSERT_TRUE(battle->fight().monsterCharging());
    game.advance(0.8);
    EXPECT_EQ(pet(0)->hp, 500) << "the shield took it";
    EXPECT_FALSE(pet(0)->shield);
    battle->stopMeleeTimers();
    monster(0)->countdown = 0;
    battle->AttackEToPet();
    game.advance(0.8);
    EXPECT_EQ(pet(0)->hp, 440);
}

TEST_F(Combat, HalfHitPointsReleaseThePotionAndThirtyPercentPrompts) {
    lineUp({{3, 100, 40}, {5, 100, 40}}, {{31, 900, 51}});
    GameBox* box = battle->gameBox;
    ASSERT_NE(box, nullptr);
    box->dropHpPotion = true;
    box->hpPotionAtCheck.reset();
    battle->CountMyHp();
    EXPECT_EQ(pet(0)->hp, 49);
    EXPECT_EQ(box->hpPotionAtCheck, box->checkCount + 1)
        << "the potion comes after the next clearing";
    EXPECT_EQ(battle->fight().lowHpPromptPet(), -1);
    monster(0)->attack = 19;
    battle->CountMyHp();
    EXPECT_EQ(pet(0)->hp, 30);
    EXPECT_EQ(battle->fight().lowHpPromptPet(), 0);
}

TEST_F(Combat, APetFallsAndAJoinedPetTakesOver) {
    lineUp({{3, 50, 40}, {5, 300, 20}, {7, 200, 10}}, {{31, 900, 60}});
    battle->setMyPetNumber(battle->extraPet(0));
    EXPECT_TRUE(battle->fight().pet2Joined());
    battle->CountMyHp();
    EXPECT_EQ(pet(0)->hp, 0);
    EXPECT_EQ(battle->fight().frontPet(), 1);
    EXPECT_EQ(endShown(), -1);
    game.advance(0.5);
    EXPECT_TRUE(pet(1)->body->isVisible());
    EXPECT_EQ(pet(1)->body->getPosition(), battle->fight().anchors().petStand);

    // The third has not joined: the second's fall loses the battle, once.
    pet(1)->hp = 10;
    battle->CountMyHp();
    EXPECT_EQ(battle->fight().frontPet(), 1);
    EXPECT_TRUE(uc->battleHalted);
    EXPECT_EQ(endShown(), 1);
    // The fight hands this loss over once: with the notice gone, nothing brings it back.
    battle->endNoticeKind = -1;
    battle->CountMyHp();
    battle->addZiDan(Vec2(35, 36), 0);
    landAll();
    EXPECT_EQ(endShown(), -1);
}

TEST_F(Combat, TheSecondPetCannotTakeOverBeforeItJoined) {
    lineUp({{3, 50, 40}, {5, 300, 20}}, {{31, 900, 60}});
    battle->CountMyHp();
    EXPECT_EQ(battle->fight().frontPet(), 0);
    EXPECT_EQ(endShown(), 1);
    // The monster's timer stops with the battle.
    monster(0)->countdown = 0;
    battle->AttackEToPet();
    EXPECT_FALSE(battle->fight().monsterCharging());
}

TEST_F(Combat, ADefeatWaitsForATappedSpecialsBullets) {
    lineUp({{3, 50, 40}}, {{31, 900, 60}});
    battle->specialTapped = true;
    battle->addZiDan(Vec2(35, 36), 0);
    battle->addZiDan(Vec2(85, 36), 0);
    battle->CountMyHp();
    EXPECT_TRUE(uc->battleHalted);
    EXPECT_EQ(endShown(), -1) << "bullets are still on their way";
    landAll();
    EXPECT_EQ(endShown(), 1);
    EXPECT_FALSE(battle->specialTapped);

    // A tapped special that fired nothing (an element tile) holds nothing back.
    battle->GameTime();  // a revive
    uc->battleHalted = false;
    EXPECT_EQ(pet(0)->hp, 50);
    EXPECT_EQ(endShown(), -1);
    pet(0)->hp = 10;
    battle->specialTapped = true;
    battle->CountMyHp();
    EXPECT_EQ(endShown(), 1);
}

TEST_F(Combat, ReviveBringsTheFallenPetBack) {
    lineUp({{3, 50, 40}}, {{31, 900, 60}});
    battle->CountMyHp();
    game.advance(1.0);
    battle->reviveFrontPet();
    EXPECT_EQ(pet(0)->hp, 50);
    EXPECT_EQ(pet(0)->body->getOpacity(), 255);
    EXPECT_EQ(pet(0)->body->getPosition(), battle->fight().anchors().petStand);
    EXPECT_LT(pet(0)->body->getScaleX(), 0);
    EXPECT_EQ(battle->fight().lowHpPromptPet(), -1);
}

TEST_F(Combat, AChanceOfZeroCastsTheSkillOnADrawOfZero) {
    lineUp({{3, 500, 40}}, {{31, 900, 60, 0}});  // id 31: chance 0
    battle->fight().placeAt(
        {.petCharging = true});  // keeps the monster from charging, so every tick draws
    int draws = 0, zeros = 0;
    for (int i = 0; i < 3000 && zeros < 2; ++i) {
        monster(0)->countdown = 0;
        Random predict = *services().random;
        const int r = predict.below(100);
        const size_t before = battle->getChildrenCount();
        battle->AttackEToPet();
        ++draws;
        zeros += r == 0;
        // Its skill kind (16) casts a beam at a tile.
        ASSERT_EQ(battle->getChildrenCount() - before, r == 0 ? 1u : 0u) << "draw " << r;
        if (r == 0) {
            EXPECT_EQ(battle->skills().skillType(), GameLayer::kSkillRecolour);
        }
    }
    EXPECT_EQ(zeros, 2) << "after " << draws << " draws";
}

TEST_F(Combat, TalentFarewellGivesUpAfterFiveHundredDraws) {
    lineUp({{3, 50, 40, 3, 15}}, {{31, 900, 60}});
    // Only colour 0 on the board: a colour bomb needs a free tile of colour 1..4.
    for (auto& row : GameBox::content)
        for (auto& t : row) {
            t->value = 0;
            t->busy = false;
            t->propsType = TileProps::None;
        }
    Random expected = *services().random;
    // Each cell takes two draws, one per coordinate, so 500 cells are 1000 draws. Equal next
    // values then prove that the search made exactly that many and stopped.
    for (int i = 0; i < 2 * CombatRules::kFarewellDraws; ++i) expected.below(6);
    battle->setPetContent1(15);
    for (auto& row : GameBox::content)
        for (auto& t : row) EXPECT_EQ(t->value, 0);
    EXPECT_EQ(services().random->next(), expected.next()) << "exactly 500 cells drawn";

    // With free tiles of colour 2, two of them become colour bombs.
    GameBox::objectAtXandY(1, 1)->value = 2;
    GameBox::objectAtXandY(4, 3)->value = 2;
    battle->setPetContent1(15);
    EXPECT_EQ(GameBox::objectAtXandY(1, 1)->value, TileKind::ColourBomb);
    EXPECT_EQ(GameBox::objectAtXandY(4, 3)->value, TileKind::ColourBomb);
}

// Each potion keeps its own holder, so the second cannot replace the first while both are on their
// way. The second heal stops at the pet's maximum of 100.
TEST_F(Combat, TwoPotionsOfOneClearingBothHeal) {
    lineUp({{3, 100, 40}}, {{31, 900, 60}});
    pet(0)->hp = 10;
    const size_t children = battle->getChildrenCount();
    Sprite* a = Sprite::create();
    Sprite* b = Sprite::create();
    battle->addPetHp(a, 0.01f);
    battle->addPetHp(b, 0.01f);
    EXPECT_EQ(battle->getChildrenCount(), children + 2) << "one holder each";
    game.advance(2.0);
    EXPECT_EQ(pet(0)->hp, 100) << "10 -> 60 -> 100";
    game.advance(3.0);
    // At most, not equal, because other children of the layer may also have gone in the meantime.
    EXPECT_LE(battle->getChildrenCount(), children) << "each holder went with its burst";
}

TEST_F(Combat, BuffTilesTakeHoldWhenTheirBurstHasPlayed) {
    lineUp({{3, 100, 40}}, {{31, 900, 60}});
    pet(0)->hp = 10;
    battle->addPetHp(Sprite::create(), 0);
    battle->addPetGj(Sprite::create(), 0);
    battle->addPetFY(Sprite::create(), 0);
    game.advance(1.5);  // the holders have arrived (1.3 s); the bursts play for 0.6 s
    EXPECT_EQ(pet(0)->hp, 10);
    EXPECT_FALSE(pet(0)->attackBuff);
    EXPECT_FALSE(pet(0)->shield);
    game.advance(0.5);
    EXPECT_EQ(pet(0)->hp, 60);
    EXPECT_TRUE(pet(0)->attackBuff);
    EXPECT_TRUE(pet(0)->shield);
    battle->CountEHp();
    EXPECT_EQ(monster(0)->hp, 900 - 52) << "40 x 1.3";
    game.advance(10.5);
    EXPECT_FALSE(pet(0)->attackBuff) << "about ten seconds";
    EXPECT_TRUE(pet(0)->shield) << "the shield waits for the next charge";
}

TEST_F(Combat, TheLastMonsterFallingEndsTheBattleCleanly) {
    lineUp({{3, 100, 40}}, {{11, 25, 60}});
    for (int i = 0; i < 4; ++i) battle->addZiDan(Vec2(35 + 50 * i, 36), 0);
    landAll();
    EXPECT_EQ(battle->fight().monsterIndex(), 1);
    EXPECT_EQ(battle->currentMonster(), nullptr);
    EXPECT_EQ(endShown(), 0);
    EXPECT_TRUE(battle->fight().bullets().empty());
    // Nothing is left to hit, charge or budget for.
    EXPECT_EQ(battle->currentEnemyHp(), 0);
    battle->addZiDan(Vec2(35, 36), 0);
    EXPECT_TRUE(battle->fight().bullets().empty());
    battle->CountEHp();
    battle->CountMyHp();
    battle->AttackEToPet();
    pet(0)->countdown = pet(0)->attackInterval;
    battle->AttackMToPet();
    EXPECT_FALSE(battle->fight().petCharging());
    battle->removeMyShitou(Vec2(35, 36));
    game.advance(2.0);
    EXPECT_EQ(endShown(), 0);
    EXPECT_EQ(pet(0)->hp, 100);
}

// The section is a function that builds its values when called. It is called before the clock
// moves, so the bullet is still in flight and the monster keeps its 250 hit points.
TEST_F(Combat, TheReportShowsTheFight) {
    lineUp({{3, 100, 40}, {5, 80, 20}}, {{11, 250, 60}});
    battle->addZiDan(Vec2(35, 36), 0);
    const auto& sections = reportSections();
    ASSERT_TRUE(sections.count("battle"));
    const Json::Value r = sections.at("battle")();
    EXPECT_EQ(r["monsterIndex"].asInt(), 0);
    EXPECT_EQ(r["frontPet"].asInt(), 0);
    EXPECT_EQ(r["bulletsInFlight"].asInt(), 1);
    EXPECT_EQ(r["pets"][1]["maxHp"].asInt(), 80);
    EXPECT_EQ(r["monster"]["hp"].asInt(), 250);
    EXPECT_FALSE(r["pet2Joined"].asBool());
}

}  // namespace
