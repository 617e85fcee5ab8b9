// A whole battle played by a finger that links whatever it finds: bullets fell monsters, the
// monsters' charges fell the pets, and the lost battle leaves for the hub.
#include <array>
#include <vector>

#include "../board/BattleFixture.h"
#include "battle/GameJieSuan.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GameMaxNumber.h"
#include "battle/GamePet.h"

using namespace engine;

namespace {

using Cells = std::vector<std::array<int, 2>>;

class CombatBattle : public BattleFixture {
  protected:
    // Three touching tiles of one colour, none of them busy, under a pet tile when there is
    // one (the pet joins once its tile reaches the bottom row); empty when the board has none.
    static Cells findLink() {
        auto free = [](int x, int y, int colour) {
            GameTile* t = GameBox::objectAtXandY(x, y);
            return t != GameBox::OutBorderTile.get() && t->value == colour && !t->busy &&
                   !t->isIced();
        };
        std::vector<int> columns;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                if (GameBox::objectAtXandY(x, y)->value == TileKind::PetTile) columns.push_back(x);
        for (int x = 0; x < 6; ++x) columns.push_back(x);
        for (int x : columns)
            for (int y = 0; y < 6; ++y) {
                const int c = GameBox::objectAtXandY(x, y)->value;
                if (!TileKind::isColour(c) || !free(x, y, c)) continue;
                for (int dx1 = -1; dx1 <= 1; ++dx1)
                    for (int dy1 = -1; dy1 <= 1; ++dy1) {
                        const int x1 = x + dx1, y1 = y + dy1;
                        if ((dx1 || dy1) && free(x1, y1, c))
                            for (int dx2 = -1; dx2 <= 1; ++dx2)
                                for (int dy2 = -1; dy2 <= 1; ++dy2) {
                                    const int x2 = x1 + dx2, y2 = y1 + dy2;
                                    if ((dx2 || dy2) && !(x2 == x && y2 == y) && free(x2, y2, c))
                                        return {{x, y}, {x1, y1}, {x2, y2}};
                                }
                    }
            }
        return {};
    }
};

TEST_F(CombatBattle, AnAutoplayedBattleFellsMonstersLosesItsPetsAndEnds) {
    // A fresh save has no team: two pets of the list fight.
    UserContent* uc = UserContent::usercontent();
    ASSERT_GE(uc->petList.size(), 2u);
    layer->petTeam = {uc->petList[0]->id, uc->petList[1]->id, -1};
    layer->addMyPet();
    layer->bringFightersIn();
    box->petDropPending[0] = true;  // the board drops the second pet's tile

    int fallenPets = 0, mostFelled = 0, links = 0;
    // Play until the battle has ended in its new-best panel (a fresh save has no best score).
    for (int frame = 0; frame < 400 * 60 && !layer->pGameMaxNumber; ++frame) {
        if (layer->gameState == 5 && layer->box() && !layer->box()->isLocked()) {
            if (const Cells cells = findLink(); !cells.empty()) {
                link(cells);
                ++links;
                continue;
            }
        }
        game.frame();
        fallenPets = 0;
        for (auto& p : layer->fight().pets()) fallenPets += p->hp <= 0;
        mostFelled = std::max(mostFelled, layer->fight().monsterIndex());
    }
    EXPECT_GT(links, 0);
    EXPECT_GE(mostFelled, 1) << "bullets fell monsters";
    EXPECT_TRUE(layer->fight().pet2Joined()) << "the second pet's tile reached the bottom row";
    EXPECT_EQ(layer->fight().frontPet(), 1) << "and it took over";
    EXPECT_EQ(fallenPets, 2) << "the monsters' charges fell the whole team";
    EXPECT_TRUE(uc->battleHalted);
    ASSERT_NE(layer->pGameMaxNumber, nullptr) << "the battle ended";
    layer->pGameMaxNumber->onOK();
    game.advance(1.0);
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr) << "the settlement follows the new best";
    layer->settlement().pGameJieSuan->onOK();
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
}

TEST_F(CombatBattle, FellingTheLastMonsterWinsTheBattle) {
    UserContent* uc = UserContent::usercontent();
    ASSERT_FALSE(uc->enemyList.empty());
    uc->enemyList.resize(1);
    uc->enemyList[0]->hp = 1;
    layer->addEPet();
    layer->bringFightersIn();
    game.advance(0.5);
    paint({"......", "......", "......", "......", "......", "444..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    for (int i = 0; i < 120 && layer->currentMonster(); ++i) game.frame();
    EXPECT_EQ(layer->currentMonster(), nullptr);
    EXPECT_TRUE(layer->fight().lineFallen());
    EXPECT_EQ(layer->gameState, 0) << "play stops";
    EXPECT_TRUE(uc->battleHalted);
    EXPECT_EQ(layer->endNoticeKind, 0) << "the specials left fire, then the settlement";
    // The rest of the battle runs on without a monster to hit, charge or budget for.
    for (int i = 0; i < 10 * 60 && !layer->pGameMaxNumber; ++i) game.frame();
    ASSERT_NE(layer->pGameMaxNumber, nullptr) << "the battle ended";
    EXPECT_EQ(layer->fight().monsterIndex(), 1);
    EXPECT_TRUE(layer->fight().bullets().empty());
}

// Where the felled body lands is looks only: felling the last monster must leave the game's
// own stream where it was, so the boards and skills that follow do not depend on it.
TEST_F(CombatBattle, FellingAMonsterDrawsOnlyFromTheCosmeticStream) {
    UserContent* uc = UserContent::usercontent();
    ASSERT_FALSE(uc->enemyList.empty());
    uc->enemyList.resize(1);
    layer->addEPet();
    layer->bringFightersIn();
    game.advance(0.5);
    ASSERT_NE(layer->currentMonster(), nullptr);
    engine::Random game0 = game.random, cosmetic0 = game.cosmetic;
    layer->monsterFalls(GameLayer::KillKind::Bullet);
    EXPECT_EQ(game.random.next(), game0.next());
    EXPECT_NE(game.cosmetic.next(), cosmetic0.next());
}

// The felled body flies up and off the screen: it must pass behind the heads-up display's
// score and buttons, not over them.
TEST_F(CombatBattle, AFelledMonsterFliesBehindTheDisplay) {
    game.advance(0.5);
    GamePet* monster = layer->currentMonster();
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(layer->pGameMenuUI, nullptr);
    Sprite* body = monster->body.get();
    ASSERT_EQ(body->getParent(), layer->pGameMenuUI->getParent());
    layer->monsterFalls(GameLayer::KillKind::Bullet);
    EXPECT_LT(body->getLocalZOrder(), layer->pGameMenuUI->getLocalZOrder());
    EXPECT_GT(body->getLocalZOrder(), 1) << "still over the board it falls across";
}

}  // namespace
