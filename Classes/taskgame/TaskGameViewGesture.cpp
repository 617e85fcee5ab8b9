// The finger on the task board and the carrots it earns: every tile of a link carries one,
// and the tiles a special clears each drop one more.
#include "battle/GameBoxLayerUI.h"
#include "battle/LinkTrail.h"
#include "board/GameBox.h"
#include "board/TaskBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "taskgame/GameTaskMenuUI.h"
#include "taskgame/TaskGameRules.h"
#include "taskgame/TaskGameView.h"

using namespace engine;

namespace {

constexpr int kLinkSound0 = 17;      // "sound_effect_Lianjie0.mp3" .. "Lianjie6" are 17 .. 23
constexpr int kBombSound = 14;       // "sound_effect_Bomb.mp3"
constexpr int kSuperBombSound = 26;  // "sound_effect_SupBomb.mp3"
// Carrots are added at this value plus 2, which is 14: above the board panel at 12 and the link's
// lines and dots at 13.
constexpr int kCarrotZ = 12;

void playEffect(int id) { UserContent::usercontent()->ShowKaVideo(id); }

// Gives an empty sprite when the frame is missing, so callers need no null test and a carrot
// without a picture still flies and is credited.
Sprite* picture(const char* frame) {
    Sprite* s = Sprite::createWithSpriteFrameName(frame);
    return s ? s : Sprite::create();
}

}  // namespace

// cellCentre is in the board panel's own space. Going through world space keeps lines, markers and
// carrots over their tiles wherever the panel sits on this layer.
Vec2 TaskGameView::cellOnLayer(int x, int y) const {
    const Vec2 centre = GameTile::cellCentre(x, y);
    if (!pBoxLayer) return centre;
    return convertToNodeSpace(pBoxLayer->convertToWorldSpace(centre));
}

// ---- Finger down --------------------------------------------------------------------------

bool TaskGameView::onTouchBegan(Touch* touch) {
    if (gameState != 5 || leaving) return false;
    return fingerDown(convertToNodeSpace(touch->getLocation()));
}

bool TaskGameView::fingerDown(const Vec2& p) {
    if (!taskBox || taskBox->isLocked()) return false;
    // A touch beside the board is claimed but selects nothing, so the move and end handlers return
    // at once.
    if (!boardRect.containsPoint(p)) return true;
    // Cells are 50 wide and start at (10, 11). A touch at (137, 95) gives 127 / 50 and 84 / 50, so
    // cell (2, 1). The cast cuts toward zero, so the narrow left and bottom margins count as cell
    // 0, while x = 315 gives 6 and is refused below.
    const int x = static_cast<int>((p.x - 10) / 50);
    const int y = static_cast<int>((p.y - 11) / 50);
    if (x < 0 || x > 5 || y < 0 || y > 5) return false;
    GameTile* tile = taskBox->objectAtXandY(x, y);
    // A list that is not empty means that tiles are already waiting to be cleared, so no new link
    // may start on top of them.
    if (!taskBox->readyToRemoveTiles.empty() || tile->value == TileKind::PetTile) return false;

    if (tile->value == TileKind::LineBomb || tile->value == TileKind::SuperBomb) {
        const int value = tile->value;
        tile->busy = true;
        playEffect(value == TileKind::LineBomb ? kBombSound : kSuperBombSound);
        specialBurst = true;
        // Locked before anything is cleared, so fingerDown refuses further touches meanwhile. No
        // carrot is added here: clearingApplied drops one for each tile the special removes.
        taskBox->setLock(true);
        taskBox->SetPropsTile(true);
        taskBox->addRemoveTile(tile);
        GameBox::afterOneShineTrun(tile->sprite.get());
        taskBox->addPropsEffect(value, x, y);
        return false;  // a tap fires; there is nothing to drag
    }
    if (!tile->sprite || !TileKind::isColour(tile->value)) return true;
    selectedTile = tile;
    // The carrot comes before addRemoveTile because it takes its picture from the number of tiles
    // already in the list. The other way round the fourth tile would count four before it and get
    // the picture meant for the fifth.
    addRewardSprite(tile);
    taskBox->addRemoveTile(tile);
    GameBox::afterOneShineTrun(tile->sprite.get());
    playEffect(kLinkSound0);
    for (Sprite* marker : {startMarker, fingerMarker}) {
        marker->setPosition(cellOnLayer(x, y));
        marker->setVisible(true);
    }
    return true;
}

// ---- Finger move --------------------------------------------------------------------------

void TaskGameView::onTouchMoved(Touch* touch) {
    if (!selectedTile || !taskBox) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!boardRect.containsPoint(p)) return;
    // No dead band at the borders here: the cell under the finger is the cell.
    GameTile* candidate = taskBox->objectAtXandY(static_cast<int>((p.x - 10) / 50),
                                                 static_cast<int>((p.y - 11) / 50));
    fingerMarker->setPosition(p);
    if (candidate == selectedTile.get()) return;
    // A link grows or shrinks only through a neighbour of its last tile with the same value; other
    // cells leave it as it is.
    if (!selectedTile->nearTile(candidate) || candidate->value != selectedTile->value) return;

    auto& list = taskBox->readyToRemoveTiles;
    const int length = static_cast<int>(list.size());
    if (taskBox->isHaveTile(candidate)) {
        if (!taskBox->tilsIsNumberTwo(candidate)) return;  // only the previous tile undoes a step
        // The seven link sounds wrap around: with 6 tiles in the list this is 17 + 6 = 23, with 7
        // it is 17 again. A step back uses the length before the tile is removed.
        playEffect(kLinkSound0 + length % 7);
        // Takes back the last line, dot and carrot. The first tile has a carrot but no line or
        // dot, so rewardSprites is one longer than the other two lists.
        for (std::vector<Sprite*>* pieces : {&lineSprites, &dotSprites, &rewardSprites}) {
            if (pieces->empty()) continue;
            pieces->back()->removeFromParent(true);
            pieces->pop_back();
            if (pieces == &rewardSprites) --carrotsInFlight;
        }
        GameBox::afterTwoShineTrun(selectedTile->sprite.get());
        taskBox->RemoveTile(selectedTile.get());
    } else {
        addLineSprite(selectedTile.get(), candidate);
        playEffect(kLinkSound0 + length % 7);
        addRewardSprite(candidate);
        taskBox->addRemoveTile(candidate);
        GameBox::afterOneShineTrun(candidate->sprite.get());
    }
    // After a step forward this is the new end of the link, after a step back the tile before the
    // removed one.
    selectedTile = candidate;
}

void TaskGameView::addLineSprite(GameTile* from, GameTile* to) {
    if (!from || !to) return;
    Sprite* piece = LinkTrail::piece(to->x - from->x, to->y - from->y);
    // Over the board panel, which sits at z 12 here.
    piece->setPosition(cellOnLayer(from->x, from->y));
    addChild(piece, 13);
    lineSprites.push_back(piece);
    Sprite* dot = LinkTrail::dot();
    dot->setPosition(cellOnLayer(to->x, to->y));
    addChild(dot, 13);
    dotSprites.push_back(dot);
}

// ---- Finger up ----------------------------------------------------------------------------

void TaskGameView::onTouchEnded(Touch*) {
    if (!selectedTile || !taskBox) return;
    startMarker->setVisible(false);
    fingerMarker->setVisible(false);
    // The lock goes on before check() so that no new link can begin while this one is judged. A
    // result of zero means the link is refused and its carrots vanish.
    taskBox->setLock(true);
    releaseLink(taskBox->check() != 0);
}

// An accepted link of 6 tiles gets tags 0 to 5, worth 1 + 1 + 1 + 1 + 10 + 10 = 24 carrots; in the
// final seconds each tag is 5 and it earns 60. The flag is read at release, so a link begun
// earlier pays the final rate even where its carrots still show the plain picture.
void TaskGameView::releaseLink(bool accepted) {
    int i = 0;
    for (Sprite* carrot : rewardSprites) {
        if (!accepted) {
            carrot->removeFromParent(true);
            --carrotsInFlight;
            continue;
        }
        const int tag = TaskGameRules::carrotTag(i++, finalSeconds);
        carrot->runAction(
            Sequence::create(MoveTo::create(0.5f, carrotTarget),
                             CallFuncN::create([this, tag](Node* n) { removeReward(n, tag); })));
    }
    // The flying carrots now belong to their actions and go in removeReward. Clearing the list
    // keeps the next link's undo from touching them.
    rewardSprites.clear();
    for (Sprite* s : lineSprites) s->removeFromParent(true);
    for (Sprite* s : dotSprites) s->removeFromParent(true);
    lineSprites.clear();
    dotSprites.clear();
    selectedTile = nullptr;
}

// ---- Carrots ------------------------------------------------------------------------------

void TaskGameView::addRewardSprite(GameTile* tile) {
    if (!tile || !taskBox) return;
    const int before = static_cast<int>(taskBox->readyToRemoveTiles.size());
    Sprite* carrot =
        picture(TaskGameRules::plainCarrot(before, finalSeconds) ? "UITY1.png" : "lanluobo.png");
    carrot->setPosition(cellOnLayer(tile->x, tile->y));
    carrot->setOpacity(180);
    carrot->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, 330), RotateTo::create(0.3f, 0))));
    addChild(carrot, kCarrotZ + 2);
    rewardSprites.push_back(carrot);
    // Counted from the moment the tile joins, not from take-off, so carrotsFlying also answers
    // true while a link is still under the finger.
    ++carrotsInFlight;
}

void TaskGameView::removeReward(Node* sprite, int tag) {
    if (sprite) sprite->removeFromParent(true);
    // The carrot's tag says what it is worth: a link's carrot landing while a special's burst
    // runs keeps its ten.
    const int carrots = TaskGameRules::carrotValue(tag);
    if (pMenu)
        pMenu->addNumber(GameTaskMenuUI::kCarrots, carrots);
    else
        UserContent::usercontent()->battleCarrots += carrots;
    // The count is shared by link carrots and special carrots, so the burst ends only when the
    // last of either kind has landed.
    if (--carrotsInFlight <= 0) {
        carrotsInFlight = 0;
        specialBurst = false;
    }
}

void TaskGameView::clearingApplied(const ClearStep& step) {
    // Every tile a special clears drops a carrot worth one, which flies once it has shown.
    if (!step.props) return;
    for (const ClearEntry& e : step.entries) {
        if (e.outcome != ClearEntry::Outcome::Removed) continue;
        Sprite* carrot = picture("UITY1.png");
        carrot->setPosition(cellOnLayer(e.at.x, e.at.y));
        carrot->setOpacity(0);
        addChild(carrot, kCarrotZ + 2);
        ++carrotsInFlight;
        // The carrot stays invisible for the tile's delay plus 0.4 s, appears at once and flies
        // for 0.3 s. With a delay of 0.2 it shows at 0.6 s and lands at 0.9 s.
        carrot->runAction(
            Sequence::create(DelayTime::create(e.delay + 0.1f + 0.3f), FadeTo::create(0, 255),
                             MoveTo::create(0.3f, carrotTarget), CallFuncN::create([this](Node* n) {
                                 removeReward(n, TaskGameRules::kSpecialCarrotTag);
                             })));
    }
}

// The board asks for its refill here and gets it 0.2 s later through repair. The null test covers
// a board that has been taken down by then.
void TaskGameView::refillDue() {
    scheduleOnce(
        [this](float) {
            if (taskBox) taskBox->repair();
        },
        0.2f, "repair");
}
