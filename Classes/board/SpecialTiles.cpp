// Firing the special tiles: the model says what each one gathers, and here is the little show
// that runs before its clearing (the super bomb's pull, the colour bomb's lightning). Whatever
// a special gathers, even nothing, the clearing runs in the end: the bomb goes and the refill
// unlocks the board.
#include <algorithm>
#include <cstdlib>

#include "board/GameBox.h"
#include "board/ShandianAnaimation.h"
#include "data/UserContent.h"
#include "engine/Actions.h"

using namespace engine;

namespace {

constexpr int kColourBombSound = 9;  // "sound_effect_ColorBomb.mp3"
constexpr int kBombSound = 14;       // "sound_effect_Bomb.mp3"
constexpr int kSuperBombSound = 26;  // "sound_effect_SupBomb.mp3"
constexpr int kDimTag = 1234;        // the dimming child the refill hangs on every sprite
constexpr int kPullTag = 77;

void setDimmed(GameTile* t, bool on) {
    if (!t->sprite) return;
    if (Node* dim = t->sprite->getChildByTag(kDimTag)) dim->setVisible(on);
}

}  // namespace

void GameBox::addPropsEffect(int value, int x, int y) {
    GameTile* bomb = objectAtXandY(x, y);
    const Vec2 at = bomb->sprite ? bomb->sprite->getPosition() : bomb->pixPosition();
    const Gathering g = gather(value, x, y, listCells());
    for (const BoardPos& p : g.cells) addRemoveTile(objectAtXandY(p.x, p.y));
    if (value == TileKind::SuperBomb) {
        pendingMoves = 0;
        for (const BoardPos& p : g.cells) {
            ++pendingMoves;
            TilePropsAction(x, y, p.x, p.y);
        }
        ringOneCount = g.ringOne;
    }
    if (value == TileKind::ColourBomb) {
        pendingBolts = 0;
        // Nothing struck (no colour, or the colour only under ice): no bolt, no dimming.
        if (!g.cells.empty()) {
            for (const auto& row : content)
                for (const auto& t : row)
                    if (t->value != TileKind::Empty && !isHaveTile(t.get()))
                        setDimmed(t.get(), true);
            for (const BoardPos& p : g.cells) {
                const int d = std::max(std::abs(p.x - x), std::abs(p.y - y));
                GameTile* t = objectAtXandY(p.x, p.y);
                if (t->sprite) t->sprite->setLocalZOrder(98 + 2 * d);
                ++pendingBolts;
                addAnimationColor(x, y, p.x, p.y, g.colour, 97 + 2 * d);
            }
        }
    }
    listener->specialFired(value, at);
    switch (TileKind::of(value)) {
        case TileKind::LineBomb:
            UserContent::usercontent()->ShowKaVideo(kBombSound);
            check();
            break;
        case TileKind::SuperBomb:
            UserContent::usercontent()->ShowKaVideo(kSuperBombSound);
            if (pendingMoves == 0) check();
            break;
        case TileKind::ColourBomb:
            if (pendingBolts == 0) check();
            break;
        default:
            check();  // element power, or whatever else was asked to fire, must not hold the board
            break;
    }
}

void GameBox::TilePropsAction(int bombX, int bombY, int x, int y) {
    GameTile* t = objectAtXandY(x, y);
    Action* pull = pullToward(bombX - x, bombY - y, [this] { removeCheck(); });
    pull->setTag(kPullTag);
    t->sprite->runAction(pull);
}

Action* GameBox::pullToward(int dx, int dy, std::function<void()> arrived) {
    // Tiles pulled from a corner lean toward the bomb.
    const float lean = dx && dy ? (dx * dy < 0 ? 45.0f : 315.0f) : 0.0f;
    return Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(25.0f * dx, 25.0f * dy)),
                                          RotateTo::create(0.1f, lean)),
                            CallFunc::create(std::move(arrived)),
                            Spawn::create(MoveBy::create(0.05f, Vec2(-25.0f * dx, -25.0f * dy)),
                                          RotateTo::create(0.05f, 0)));
}

void GameBox::removeCheck() {
    if (pendingMoves <= 0) return;
    if (--pendingMoves == 0) check();
}

void GameBox::addAnimationColor(int bombX, int bombY, int x, int y, int colour, int z) {
    ShandianAnaimation* bolt = ShandianAnaimation::create(
        colour, GameTile::cellCentre(bombX, bombY), GameTile::cellCentre(x, y),
        [this](ShandianAnaimation* done) { removeShan(done); });
    if (!boardNode) {
        --pendingBolts;  // no board to show it on: the bolt is over before it began
        return;
    }
    boardNode->addChild(bolt, z);
    UserContent::usercontent()->ShowKaVideo(kColourBombSound);
}

void GameBox::removeShan(Node* bolt) {
    if (bolt) bolt->setVisible(false);  // it takes itself off the board right after
    if (pendingBolts <= 0) return;
    if (--pendingBolts > 0) return;
    for (const auto& row : content)
        for (const auto& t : row) setDimmed(t.get(), false);
    listener->colourBombStruck();
    check();
}
