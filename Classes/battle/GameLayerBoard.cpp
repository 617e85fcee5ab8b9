// What a step of the board means for the battle: the bullet budget and super mode it clears
// with, the daily task's count, the combo strip, the energy bar and its colour bomb, the combo
// count, the tutorial's hooks, the pets and stones that leave at row 0 and the specials' score.
#include "battle/CombatRules.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "tasks/DailyTasks.h"

using namespace engine;

ClearContext GameLayer::clearContext() {
    UserContent* uc = UserContent::usercontent();
    ClearContext c;
    c.superMode = isSuperMode();
    c.bulletBudget = CombatRules::bulletBudget(currentEnemyHp(), uc->tileAttack,
                                               isTeachBattle() && uc->teachStep == 8);
    return c;
}

void GameLayer::propCleared(int props, Node* sprite, float delay) {
    if (props == TileProps::HpPotion) addPetHp(sprite, delay);
    if (props == TileProps::Shield) addPetFY(sprite, delay);
}

void GameLayer::clearingApplied(const ClearStep& step) {
    UserContent* uc = UserContent::usercontent();
    // The first fill of the board removes nothing the player cleared.
    if (!step.initialFill) DailyTasks::count(DailyTasks::kTiles, step.cleared);
    if (!gameBox || !gameBox->autoDetonate) setBoxUI();
    if (!step.initialFill) updateEnergyBar(step.cleared, step.superMode);
    if (!step.rejected && isTeachBattle() && (uc->teachStep == 1 || uc->teachStep == 2))
        teachClearHighlight();
}

void GameLayer::updateEnergyBar(int cleared, bool superMode) {
    UserContent* uc = UserContent::usercontent();
    int capacity = uc->energyBarRaised ? 300 : 100;
    if (superMode) capacity -= 15;
    // The bar is tested before it grows: the clearing that fills it only fills it; the next one
    // finds it full and asks for the colour bomb.
    if (getEnergyNumber() < capacity) {
        addEnergyNumber(cleared);
        setEnergyImage(static_cast<float>(getEnergyNumber()) / capacity);
    } else {
        uc->energyBombPending = true;
        uc->energyBarRaised = true;
    }
}

void GameLayer::clearingCounted() {
    UserContent* uc = UserContent::usercontent();
    uc->comboCount += 1;
    setLianjiNumber(uc->comboCount);
}

RefillContext GameLayer::refillStarts() {
    unschedule("repair");
    RefillContext c;
    c.teach = isTeachBattle();
    c.scripted = [this](int x, int j) { return teachTileColour(x, j); };
    c.energyBombPending = UserContent::usercontent()->energyBombPending;
    c.extraPets = {extraPet(0), extraPet(1)};
    return c;
}

void GameLayer::refilled(const RefillStep& step) {
    UserContent* uc = UserContent::usercontent();
    if (step.energyBomb) {
        uc->energyBombPending = false;
        resetEnergy();
        setColorTile(step.energyBomb->x, step.energyBomb->y);
    }
    if (isTeachBattle() && (uc->teachStep == 4 || uc->teachStep == 8)) teachRefreshView();
}

void GameLayer::carriedTileLeaves(TileKind::Kind kind, int petIndex, const Vec2& from) {
    // The pet joins (or the stone is thrown) once its tile has slid off the board.
    if (kind == TileKind::PetTile)
        runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this, petIndex] {
                                       setMyPetNumber(petIndex);
                                   })));
    else
        runAction(Sequence::create(DelayTime::create(0.2f),
                                   CallFunc::create([this, from] { removeMyShitou(from); })));
}

void GameLayer::specialFired(int kind, const Vec2& at) {
    if (kind == TileKind::Element) {
        addMoLayerUI(1);
        return;
    }
    popup_.score(setScores());
    // A tap shows its popup itself; the closing detonation has no tap.
    if (gameBox && gameBox->autoDetonate) setShowFenshu(at);
}

void GameLayer::colourBombStruck() {
    // The tutorial's colour bomb lesson is over once its lightning has struck.
    if (isTeachBattle() && UserContent::usercontent()->teachStep == 7) teachAdvance();
}

void GameLayer::setBoxBoob() {
    scheduleOnce(
        [this](float) {
            if (gameBox) gameBox->repair();
        },
        0.2f, "repair");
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
        Spawn::create(RotateBy::create(flight, 180),
                      MoveTo::create(flight, GameTile::cellCentre(x, y))),
        CallFunc::create([this, x, y] { colorN(x, y); }), RemoveSelf::create(true)));
}

void GameLayer::colorN(int x, int y) {
    GameTile* t = GameBox::objectAtXandY(x, y);
    if (t == GameBox::OutBorderTile.get() || !t->sprite) return;
    t->setKind(TileKind::ColourBomb);
    t->sprite->setDisplayFrameWithName("fangkuai7.png");
    if (!t->overlay) t->addDaojuCCB(OverlayKind::ColourBomb);
    teachColourBombLanded();  // the tutorial's colour bomb lesson may go on
}

int GameLayer::extraPet(int i) const {
    if (i < 0 || i > 1) return -1;
    const int id = petTeam[1 + i];
    return id > 0 ? id : -1;
}
