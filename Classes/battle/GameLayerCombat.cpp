// What the board hands to the fight: bullets, the prop tiles' effects, the refill's timing, the
// energy bar's colour bomb and the tiles that leave the board at row 0. Bullets, pets and
// monsters are still to come; until then the requests are only recorded.
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"

using namespace engine;

void GameLayer::addZiDan(const Vec2& point, float delay) { bulletRequests.push_back({point, delay}); }

void GameLayer::addPetHp(Node*, float) { ++potionsUsed; }

void GameLayer::addPetFY(Node*, float) { ++shieldsUsed; }

void GameLayer::setBoxBoob() {
    scheduleOnce([this](float) {
        if (gameBox) gameBox->repair();
    }, 0.2f, "repair");
}

void GameLayer::setColorTile(int x, int y) {
    UserContent* uc = UserContent::usercontent();
    const float flight = uc->Teaching < 2 || uc->teachReplay ? 0.5f : 0.01f;
    Sprite* bomb = Sprite::createWithSpriteFrameName("fangkuai7.png");
    if (!bomb) {
        colorN(x, y);
        return;
    }
    bomb->setPosition(energyOrigin);
    addChild(bomb, 20);
    bomb->runAction(Sequence::create(
        Spawn::create(RotateBy::create(flight, 180), MoveTo::create(flight, GameTile::cellCentre(x, y))),
        CallFunc::create([this, x, y] { colorN(x, y); }), RemoveSelf::create(true)));
}

void GameLayer::colorN(int x, int y) {
    GameTile* t = GameBox::objectAtXandY(x, y);
    if (t == GameBox::OutBorderTile.get() || !t->sprite) return;
    t->setKind(TileKind::ColourBomb);
    t->sprite->setDisplayFrameWithName("fangkuai7.png");
    if (!t->overlay) t->addDaojuCCB(OverlayKind::ColourBomb);
}

void GameLayer::getMyPetXY() {
    if (!gameBox) return;
    for (int x = 0; x < GameBox::kColumns; ++x) {
        GameTile* t = GameBox::objectAtXandY(x, 0);
        if (t->value == TileKind::PetTile && !gameBox->isHaveTile(t)) carriedTileArrives(t, true);
    }
}

void GameLayer::getMyShitouXY() {
    if (!gameBox) return;
    for (int x = 0; x < GameBox::kColumns; ++x) {
        GameTile* t = GameBox::objectAtXandY(x, 0);
        if (t->value == TileKind::Stone && !gameBox->isHaveTile(t)) carriedTileArrives(t, false);
    }
}

void GameLayer::carriedTileArrives(GameTile* tile, bool pet) {
    gameBox->addRemoveTile(tile);
    gameBox->SetPropsTile(true);
    RefPtr<GameTile> keep(tile);
    auto leave = [this, keep, pet] {
        if (!gameBox) return;
        // The pet joining the fight (or the stone's throw) belongs to the combat; the board only
        // lets the tile go.
        if (pet && keep->petIndex == extraPet(0)) gameBox->secondPetReady = true;
        gameBox->setLock(true);
        gameBox->SetPropsTile(true);
        gameBox->check();
    };
    if (tile->sprite)
        tile->sprite->runAction(
            Sequence::create(MoveBy::create(0.2f, Vec2(0, -100)), CallFunc::create(leave)));
    else
        leave();
}

int GameLayer::extraPet(int i) const {
    if (i < 0 || i > 1) return -1;
    const int id = petTeam[1 + i];
    return id > 0 ? id : -1;
}
