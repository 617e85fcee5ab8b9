/*
 * Plays the board model's steps on screen: check() and repair() let the model change the cells
 * first, then turn the step it returns into sprite actions and report it to the listener. A
 * clearing takes its tiles from the removal list and leads to a refill, directly for the initial
 * fill and through the listener otherwise. A refill can in turn queue tiles at row 0 or fire a
 * remaining special, which leads to the next clearing. While an animation runs, the cells already
 * hold their new contents, so a sprite's position may lag behind its record.
 */
#include "board/GameBox.h"

#include <algorithm>
#include <cstdio>

#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"

using namespace engine;

// These three refer to fields of the current game state, not to one board, so building another
// GameBox replaces the grid that the static readers see.
std::vector<std::vector<RefPtr<GameTile>>>& GameBox::content = GameState::current.boardContent;
Size& GameBox::size = GameState::current.boardSize;
RefPtr<GameTile>& GameBox::OutBorderTile = GameState::current.outBorderTile;

namespace {

// The board whose records `content` holds now; a new battle builds its board before the old
// one is torn down, and the old one must not take the new records with it.
GameBox*& owner = GameState::current.boardOwner;

constexpr int kTileRemoveSound = 11;  // "sound_effect_TileRemove.mp3"
constexpr int kDimTag = 1234;
constexpr int kSelectTag = 4102;  // the selected look's growth

}  // namespace

// The model receives plain pointers through attach, while `content` owns the records, so the
// records must outlive every step. A null listener is replaced here, which lets the other methods
// call it unchecked. The 36 queued cells only wait: the fill starts when check() is called.
GameBox::GameBox(const Size& s, Node* node, BoardListener* l)
    : BoardModel(BoardRules::battleBoard(), nullptr), boardNode(node), listener(l) {
    if (!listener) listener = &BoardListener::nobody();
    size = s;
    OutBorderTile = GameTile::make(-1, -1);
    content.clear();
    for (int y = 0; y < kRows; ++y) {
        std::vector<RefPtr<GameTile>> row;
        row.reserve(kColumns);
        for (int x = 0; x < kColumns; ++x) {
            row.push_back(GameTile::make(x, y));
            attach(x, y, row.back().get());
        }
        content.push_back(std::move(row));
    }
    owner = this;
    petDropPending[0] = listener->extraPet(0) > 0;
    petDropPending[1] = listener->extraPet(1) > 0;
    // The initial fill is an ordinary clearing of a board that is all empty.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) readyToRemoveTiles.push_back(content[y][x]);
}

GameBox::~GameBox() {
    if (owner == this) {
        removeGameTile();
        owner = nullptr;
    }
}

// Returns a record even for a bad coordinate or while the grid is empty or half built, so callers
// can read `value` or `sprite` without a null test. The border record is shared and must not be
// changed.
GameTile* GameBox::objectAtXandY(int x, int y) {
    if (!OutBorderTile) OutBorderTile = GameTile::make(-1, -1);
    if (x < 0 || x > 5 || y < 0 || y > 5) return OutBorderTile.get();
    if (static_cast<int>(content.size()) <= y || static_cast<int>(content[y].size()) <= x)
        return OutBorderTile.get();
    return content[y][x].get();
}

void GameBox::afterOneShineTrun(Node* sprite) {
    if (!sprite) return;
    // ScaleBy multiplies the current scale, so selecting twice would give 1.1 x 1.1 = 1.21. The
    // normal look therefore stops every action with this tag and sets the scale to exactly 1.
    Action* grow = ScaleBy::create(0.04f, 1.1f);
    grow->setTag(kSelectTag);
    sprite->runAction(grow);
    sprite->setOpacity(200);
}

void GameBox::afterTwoShineTrun(Node* sprite) {
    if (!sprite) return;
    // Only the selection's own growth: a shake or a fall running on the tile must finish, or
    // the tile stays off its cell.
    while (sprite->getActionByTag(kSelectTag)) sprite->stopActionByTag(kSelectTag);
    sprite->setScale(1.0f);
    sprite->setOpacity(255);
}

// ---- Clearing ---------------------------------------------------------------------------

int GameBox::check() {
    bombSoundCount = 0;
    const ClearStep step = clear(listCells(), listener->clearContext());
    if (step.refused) {
        for (auto& t : readyToRemoveTiles) {
            if (!t->sprite) continue;
            t->busy = false;
            afterTwoShineTrun(t->sprite.get());
        }
        readyToRemoveTiles.clear();
        return 0;
    }
    // The tiles super mode added join the list before the listener is told, so that during
    // clearingApplied the list holds the whole clearing and not just the link.
    for (const BoardPos& p : step.spread) readyToRemoveTiles.emplace_back(objectAtXandY(p.x, p.y));
    for (const ClearEntry& e : step.entries) playEntry(e);
    listener->clearingApplied(step);

    // Emptied before the refill, because repair() may queue row 0 tiles in this same list for the
    // next clearing; emptying it afterwards would lose them.
    readyToRemoveTiles.clear();
    if (step.initialFill)
        repair();
    else
        listener->refillDue();
    listener->clearingCounted();
    return 1;
}

void GameBox::playEntry(const ClearEntry& e) {
    GameTile* tile = objectAtXandY(e.at.x, e.at.y);
    // The bullet comes first: showRemoval makes the record drop its sprite, and the sprite's
    // position would then be gone. A tile without a sprite still asks for its bullet, from its
    // cell.
    if (e.bullet)
        listener->bulletAsked(
            e.bulletAtSprite && tile->sprite ? tile->sprite->getPosition() : tile->pixPosition(),
            e.bulletDelay);
    if (!tile->sprite) return;
    if (e.outcome == ClearEntry::Outcome::BecomesBomb) showBomb(tile);
    if (e.outcome == ClearEntry::Outcome::Removed) showRemoval(tile, e);
}

void GameBox::showRemoval(GameTile* tile, const ClearEntry& e) {
    RefPtr<Sprite> sprite = tile->sprite;
    // With the battle's time scale of 5 the shrink takes 0.1 / 5 = 0.02 s and the pause after it
    // 0.06 s, so the sprite leaves the board 0.08 s after the entry's delay.
    sprite->runAction(Sequence::create(
        DelayTime::create(e.delay), ScaleTo::create(scaled(0.1f), 0),
        DelayTime::create(scaled(0.3f)),
        CallFuncN::create([](Node* n) { n->removeAllChildren(true); }), RemoveSelf::create(true)));
    if (e.carried == TileProps::HpPotion || e.carried == TileProps::Shield)
        listener->propCleared(e.carried, sprite.get(), e.delay);
    for (const BoardPos& p : e.thawed) showThaw(objectAtXandY(p.x, p.y));
    // The record lets go of the sprite now: it is the board node's until it has shrunk away.
    tile->dropSprite();

    const bool sound = bombSoundCount < 2;  // a clearing is heard at most twice
    if (sound) ++bombSoundCount;
    showExplosion(boardNode, tile->pixPosition(), e.delay, sound);
}

void GameBox::showExplosion(Node* board, const Vec2& centre, float delay, bool sound) {
    if (!board) return;
    Sprite* boom = Sprite::create("ZDDHxiaoshi0.png");
    if (!boom) return;
    boom->setPosition(centre);
    // Invisible until the delay has passed, since the burst is added to the board right away but
    // must not show before its tile vanishes.
    boom->setOpacity(0);
    board->addChild(boom, 11);
    Animation* burst = AnimationCache::getInstance()->animationByName("baozha");
    boom->runAction(
        Sequence::create({DelayTime::create(delay), MoveTo::create(0, centre),
                          FadeTo::create(0, 255), CallFunc::create([sound] {
                              if (sound) UserContent::usercontent()->ShowKaVideo(kTileRemoveSound);
                          }),
                          burst ? Animate::create(burst) : nullptr, RemoveSelf::create(true)}));
}

void GameBox::showBomb(GameTile* tile) {
    // The model has already written the bomb's kind into `value`; this brings the picture into
    // line with it.
    tile->setKind(tile->value);
    if (!tile->overlay) tile->addDaojuCCB(TileKind::overlayOf(tile->value));
    if (tile->propsSprite) {
        tile->propsSprite->removeFromParent();
        tile->propsSprite = nullptr;
    }
    // The bomb keeps its place in the link's look no longer than the link itself.
    afterTwoShineTrun(tile->sprite.get());
}

void GameBox::showThaw(GameTile* t) {
    if (boardNode) {
        if (ParticleSystem* shards = ParticleSystem::create("BINGKUAISUILIE.plist")) {
            shards->setPosition(t->pixPosition());
            shards->setAutoRemoveOnFinish(true);
            boardNode->addChild(shards, 11);
        }
    }
    t->removeIce();
}

// ---- Refill ---------------------------------------------------------------------------

int GameBox::repair() {
    const RefillStep step = refill(listener->refillStarts());
    const float fallPerRow = scaled(0.2f);
    for (const ColumnRefill& column : step.columns) {
        for (const TileFall& f : column.falls) showFall(f, fallPerRow);
        for (const NewTile& s : column.spawns) showSpawn(s, fallPerRow);
    }
    // The fixed second outlasts the falls: at 0.2 / 5 = 0.04 s a row, the last tile of an empty
    // column starts at most 0.185 s after the clearing delay and falls six rows in 0.24 s,
    // arriving after 0.425 s.
    if (boardNode)
        boardNode->runAction(Sequence::create(DelayTime::create(clearDelay),
                                              DelayTime::create(1.0f),
                                              CallFunc::create([this] { afterAllMoveDone(); })));
    listener->refilled(step);
    carryOffRowZero(step);
    return step.most;
}

// The upper record's look moves to the lower record at once and the sprite then catches up: from
// row 4 to row 1 it moves 150 down in 0.12 s. Without a sprite no landing callback would run, so
// `busy` is cleared here.
void GameBox::showFall(const TileFall& f, float fallPerRow) {
    GameTile* to = content[f.toY][f.x].get();
    if (f.rows > 0) to->takeLookOf(*content[f.fromY][f.x]);
    if (!to->sprite) {
        to->busy = false;
        return;
    }
    RefPtr<GameTile> landing(to);
    to->sprite->runAction(Sequence::create(
        DelayTime::create(clearDelay),
        EaseSineOut::create(MoveBy::create(fallPerRow * f.rows, Vec2(0, -50.0f * f.rows))),
        CallFunc::create([landing] { landing->setDown(); })));
}

void GameBox::showSpawn(const NewTile& n, float fallPerRow) {
    UserContent* uc = UserContent::usercontent();
    GameTile* rec = content[n.row][n.x].get();
    // The energy bomb's tile is tested first, so its picture wins whatever the kind. It is loaded
    // as a file of its own, the others by sprite frame name.
    const std::string frame = n.energyBomb                  ? "0.png"
                              : n.kind == TileKind::PetTile ? "dizuo.png"
                                                            : GameTile::frameName(n.kind);
    Sprite* s = frame == "0.png" ? Sprite::create(frame) : Sprite::createWithSpriteFrameName(frame);
    if (!s) s = Sprite::create();  // a missing picture must not leave a hole in the board
    // New tiles start stacked above the top row. With two in a column, tile 0 starts at row 6 and
    // tile 1 at row 7; both fall two rows, to rows 4 and 5.
    s->setPosition(GameTile::cellCentre(n.x, n.j + kRows));
    if (boardNode) boardNode->addChild(s, 1);
    const Size ss = s->getContentSize();
    if (ss.width > 0 && ss.height > 0) {
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150), ss.width, ss.height);
        dim->setVisible(uc->teachMode == 1);
        s->addChild(dim, 2, kDimTag);
    }
    // Staggers the drops by column and by height: tile 2 of column 1 waits 2 / 40 + 0.01 + 0.04 =
    // 0.1 s after the clearing delay.
    const float columnDelay = n.x % 2 ? 0.04f : 0.05f;
    RefPtr<GameTile> landing(rec);
    s->runAction(Sequence::create(
        DelayTime::create(clearDelay), DelayTime::create(n.j / 40.0f + 0.01f + columnDelay),
        EaseSineOut::create(MoveBy::create(fallPerRow * n.rows, Vec2(0, -50.0f * n.rows))),
        CallFunc::create([landing] { landing->setDown2(); })));

    rec->dropSprite();
    rec->sprite = s;
    if (TileKind::isSpecial(n.kind)) rec->addDaojuCCB(TileKind::overlayOf(n.kind));
    if (n.kind == TileKind::PetTile)
        rec->setTilePetImage();
    else if (n.props != TileProps::None)
        rec->setTilePropsImage();
}

void GameBox::carryOffRowZero(const RefillStep& step) {
    // Every tile that reached row 0 slides off; one clearing takes them all once the last one
    // is gone. Pets first, then stones, each left to right.
    for (const TileKind::Kind kind : {TileKind::PetTile, TileKind::Stone})
        for (const BoardPos& p : step.atRowZero) {
            GameTile* t = objectAtXandY(p.x, p.y);
            // `atRowZero` runs by column with both kinds mixed. With a stone in column 0 and a pet
            // in column 3, the first pass queues column 3 and the second column 0.
            if (t->value != kind || isHaveTile(t)) continue;
            const Vec2 from =
                t->sprite ? t->sprite->getPosition() - Vec2(0, 100) : t->pixPosition();
            addRemoveTile(t);
            SetPropsTile(true);
            // Counted before `leave` can run, because a tile without a sprite calls it at once.
            // With three tiles sliding the count falls 3, 2, 1, 0, and only the last arrival calls
            // check().
            ++carriedSliding;
            RefPtr<GameTile> keep(t);
            auto leave = [this, keep, kind] {
                // The first extra pet has joined: the second may drop now.
                if (kind == TileKind::PetTile && keep->petIndex == listener->extraPet(0))
                    secondPetReady = true;
                if (--carriedSliding > 0) return;
                setLock(true);
                SetPropsTile(true);
                check();
            };
            // Read before `leave`, which may run the clearing immediately and change the record
            // the listener is about to hear of.
            const int pet = t->petIndex;
            if (t->sprite)
                t->sprite->runAction(
                    Sequence::create(MoveBy::create(0.2f, Vec2(0, -100)), CallFunc::create(leave)));
            else
                leave();
            listener->carriedTileLeaves(kind, pet, from);
        }
}

void GameBox::BoxsetTileMover() {
    for (const auto& row : content)
        for (const auto& t : row)
            if (t->value != TileKind::Empty) t->setTileMover();
}

// Releases the records the model's cell pointers refer to, so no clearing or refill may follow on
// this board.
void GameBox::removeGameTile() {
    readyToRemoveTiles.clear();
    content.clear();
}

// The special must be in the removal list before addPropsEffect runs, as that call expects it
// there. The board is locked first, so no finger link starts while the special plays.
bool GameBox::ShiyongProps() {
    const std::optional<BoardPos> next = nextToFire();
    if (!next) return false;
    GameTile* t = objectAtXandY(next->x, next->y);
    setLock(true);
    SetPropsTile(true);
    addRemoveTile(t);
    afterOneShineTrun(t->sprite.get());
    addPropsEffect(t->value, next->x, next->y);
    return true;
}

// During the closing detonation this keeps the chain going: each special fired leads to a clearing
// and a refill, whose end comes back here until nextToFire() finds nothing.
void GameBox::afterAllMoveDone() {
    // The closing detonation fires one special per refill; with none left the settlement follows.
    if (autoDetonate && !ShiyongProps()) listener->nothingLeftToFire();
}
