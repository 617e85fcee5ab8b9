/*
 * Runs the task game's board by letting the model decide each step and then playing that step on
 * the sprites. A clearing goes through check, which shows the removals and either refills at once
 * (the initial fill) or tells the listener that a refill is due. repair plays the falls and new
 * tiles and schedules afterAllMoveDone, whose check on an empty removal list opens the board
 * again. Specials add their gathered tiles to the same list first, and a super bomb holds its
 * check back until the last pulled tile has arrived.
 */
#include "board/TaskBox.h"

#include <algorithm>
#include <cstdio>

#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Layer.h"

using namespace engine;

namespace {

constexpr int kBombSound = 14;       // "sound_effect_Bomb.mp3"
constexpr int kSuperBombSound = 26;  // "sound_effect_SupBomb.mp3"
// Marks the dark layer that showSpawn hangs on a new sprite, so it can be found among the
// children.
constexpr int kDimTag = 1234;
constexpr int kMostRemovalSounds = 3;

}  // namespace

TaskBox::TaskBox(Node* node, BoardListener* l)
    : BoardModel(BoardRules::taskBoard(), nullptr), boardNode(node), listener(l) {
    // A null listener is replaced by a silent one, so the calls further down need no test.
    if (!listener) listener = &BoardListener::nobody();
    OutBorderTile = GameTile::make(-1, -1);
    for (int y = 0; y < kRows; ++y) {
        std::vector<RefPtr<GameTile>> row;
        for (int x = 0; x < kColumns; ++x) {
            row.push_back(GameTile::make(x, y));
            attach(x, y, row.back().get());
        }
        content.push_back(std::move(row));
    }
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) readyToRemoveTiles.push_back(content[y][x]);
}

TaskBox::~TaskBox() { removeGameTile(); }

GameTile* TaskBox::objectAtXandY(int x, int y) const {
    // The size test covers the time after removeGameTile, when the grid is empty and every
    // position gives the sentinel.
    if (x < 0 || x > 5 || y < 0 || y > 5 || content.size() <= static_cast<std::size_t>(y))
        return OutBorderTile.get();
    return content[y][x].get();
}

void TaskBox::removeGameTile() {
    readyToRemoveTiles.clear();
    content.clear();
}

// ---- Clearing ---------------------------------------------------------------------------

int TaskBox::check() {
    // The limit on removal sounds counts afresh for each clearing.
    bombSoundCount = 0;
    const ClearStep step = clear(listCells(), {});
    if (step.refused) {
        // A refused link gives its tiles back: they take touches again and keep their sprites.
        for (auto& t : readyToRemoveTiles) {
            t->busy = false;
            if (t->sprite) GameBox::afterTwoShineTrun(t->sprite.get());
        }
        readyToRemoveTiles.clear();
        return 0;
    }
    for (const ClearEntry& e : step.entries) {
        GameTile* tile = objectAtXandY(e.at.x, e.at.y);
        if (e.outcome == ClearEntry::Outcome::BecomesBomb) addPropsImage(step.linked, tile);
        if (e.outcome == ClearEntry::Outcome::Removed) showRemoval(tile, e);
    }
    listener->clearingApplied(step);
    // The list must be empty before the refill, because the check that ends the refill relies on
    // being refused.
    readyToRemoveTiles.clear();
    if (step.initialFill)
        repair();
    else
        listener->refillDue();
    return 1;
}

void TaskBox::addPropsImage(int n, GameTile* tile) {
    // The model has already made the tile its link's bomb; here it shows as one.
    if (!tile || n < rules().lineBombLength) return;
    // The value is already the bomb's; setting it again only swaps the picture.
    tile->setKind(tile->value);
    tile->propsType = TileProps::None;
    tile->busy = false;
    if (tile->sprite) GameBox::afterTwoShineTrun(tile->sprite.get());
}

void TaskBox::showRemoval(GameTile* tile, const ClearEntry& e) {
    tile->busy = false;
    tile->queued = false;
    if (!tile->sprite) return;
    // With a delay of 0.2 s the sprite shrinks from 0.2 to 0.3 s and leaves the board at 0.7 s.
    // The action has to start before dropSprite, which empties the pointer; the board node keeps
    // the sprite alive until it removes itself.
    tile->sprite->runAction(Sequence::create(
        DelayTime::create(e.delay), ScaleTo::create(0.1f, 0), DelayTime::create(0.4f),
        CallFuncN::create([](Node* n) { n->removeAllChildren(true); }), RemoveSelf::create(true)));
    tile->dropSprite();
    // The first three drawn removals of a clearing sound, the others explode silently.
    const bool sound = bombSoundCount < kMostRemovalSounds;
    if (sound) ++bombSoundCount;
    GameBox::showExplosion(boardNode, tile->pixPosition(), e.delay, sound);
}

// ---- Refill ---------------------------------------------------------------------------

int TaskBox::repair() {
    // The model opens the battle board as its refill starts; this board waits for its tiles.
    const bool wasLocked = locked;
    // The refill may change the lock, so the earlier state is put back right after it.
    const RefillStep step = refill({});
    locked = wasLocked;
    float last = 0;
    for (const ColumnRefill& column : step.columns) {
        // Falls come before new tiles in each column. A new tile replaces the sprite of its
        // record, and a fall still to come from that record would pick up the wrong one.
        for (const TileFall& f : column.falls) last = std::max(last, showFall(f));
        for (const NewTile& s : column.spawns) last = std::max(last, showSpawn(s));
    }
    // Falls do not keep tiles busy here: the lock holds the board until they have landed.
    for (auto& row : content)
        for (auto& t : row) t->busy = false;
    // The falls and spawns return their times without clearDelay, so it is added once here.
    refillSeconds = clearDelay + last + 0.03f;
    if (boardNode)
        boardNode->runAction(Sequence::create(DelayTime::create(refillSeconds),
                                              CallFunc::create([this] { afterAllMoveDone(); })));
    listener->refilled(step);
    return step.most;
}

// A tile falling 3 rows takes 0.12 s and moves 150 points down. The record takes the look over at
// once, while the sprite arrives later.
float TaskBox::showFall(const TileFall& f) {
    if (f.rows == 0) return 0;
    GameTile* to = content[f.toY][f.x].get();
    to->takeLookOf(*content[f.fromY][f.x]);
    if (!to->sprite) return 0;
    const float seconds = 0.04f * f.rows;
    to->sprite->runAction(Sequence::create(DelayTime::create(clearDelay),
                                           MoveBy::create(seconds, Vec2(0, -50.0f * f.rows))));
    return seconds;
}

float TaskBox::showSpawn(const NewTile& n) {
    GameTile* rec = content[n.row][n.x].get();
    Sprite* s = Sprite::createWithSpriteFrameName(GameTile::frameName(n.kind));
    if (!s) s = Sprite::create();  // a missing picture must not leave a hole in the board
    // New tiles start above the top row, stacked by their number j: the first at row 6, the next
    // at row 7.
    s->setPosition(GameTile::cellCentre(n.x, n.j + kRows));
    if (boardNode) boardNode->addChild(s, 1);
    const Size ss = s->getContentSize();
    if (ss.width > 0 && ss.height > 0) {
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150), ss.width, ss.height);
        dim->setVisible(UserContent::usercontent()->teachMode == 1);
        s->addChild(dim, 2, kDimTag);
    }
    // Even columns start 0.02 s after odd ones. For j = 2 in column 1 the wait is 0.2 + 0.05 +
    // 0.08 = 0.33 s.
    const float wait = n.j / 10.0f + 0.05f + (n.x % 2 ? 0.08f : 0.1f);
    const float fall = 0.04f * n.rows;
    s->runAction(Sequence::create(DelayTime::create(clearDelay), DelayTime::create(wait),
                                  MoveBy::create(fall, Vec2(0, -50.0f * n.rows))));
    // Lets go of the old sprite and its decorations; a record below that took them over still
    // holds them.
    rec->dropSprite();
    rec->sprite = s;
    rec->busy = false;
    rec->propsType = TileProps::None;
    return wait + fall;
}

void TaskBox::afterAllMoveDone() {
    check();  // the list is empty: refused, and the board opens
    listener->refillLanded();
}

// ---- Specials ---------------------------------------------------------------------------

void TaskBox::addPropsEffect(int value, int x, int y) {
    GameTile* bomb = objectAtXandY(x, y);
    // Read before any pull starts, so the listener gets the place where the bomb stood.
    const Vec2 at = bomb->sprite ? bomb->sprite->getPosition() : bomb->pixPosition();
    const Gathering g = gather(value, x, y, listCells());
    for (const BoardPos& p : g.cells) addRemoveTile(objectAtXandY(p.x, p.y));
    listener->specialFired(value, at);
    UserContent* uc = UserContent::usercontent();
    if (value == TileKind::SuperBomb) {
        ringOneCount = g.ringOne;
        pendingMoves = 0;
        for (const BoardPos& p : g.cells) {
            GameTile* t = objectAtXandY(p.x, p.y);
            // Only drawn tiles are counted, since a tile without a sprite would never report its
            // arrival and the board would stay locked.
            if (!t->sprite) continue;
            ++pendingMoves;
            t->sprite->runAction(GameBox::pullToward(x - p.x, y - p.y, [this] { removeCheck(); }));
        }
        // One bang for each ring: the pull, then the clearing it brings.
        uc->ShowKaVideo(kSuperBombSound);
        // Nothing to pull (or nothing drawn to pull): the bomb still goes and the board opens.
        if (pendingMoves == 0) {
            uc->ShowKaVideo(kSuperBombSound);
            check();
        }
        return;
    }
    if (value == TileKind::LineBomb) uc->ShowKaVideo(kBombSound);
    check();
}

void TaskBox::removeCheck() {
    // A late arrival after the count has run out must not start a second clearing.
    if (pendingMoves <= 0) return;
    if (--pendingMoves > 0) return;
    UserContent::usercontent()->ShowKaVideo(kSuperBombSound);
    check();
}

bool TaskBox::ShiyongProps() {
    const std::optional<BoardPos> next = nextToFire();
    if (!next) {
        listener->nothingLeftToFire();
        return false;
    }
    GameTile* t = objectAtXandY(next->x, next->y);
    // The board locks before anything fires, and the tile joins the removal list first because
    // addPropsEffect adds only what the special gathers.
    setLock(true);
    SetPropsTile(true);
    addRemoveTile(t);
    GameBox::afterOneShineTrun(t->sprite.get());
    addPropsEffect(t->value, next->x, next->y);
    return true;
}
