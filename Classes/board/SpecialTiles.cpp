// Firing the special tiles: what each one gathers for the clearing and the little show that
// runs before it (the super bomb's pull, the colour bomb's lightning). Whatever a special
// gathers, even nothing, the clearing runs in the end: the bomb goes and the refill unlocks
// the board.
#include <algorithm>
#include <cstdlib>

#include "app/GameServices.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "board/ShandianAnaimation.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Services.h"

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

void GameBox::gatherForSpecial(int value, int x, int y) {
    auto take = [this](int cx, int cy) -> GameTile* {
        GameTile* t = objectAtXandY(cx, cy);
        if (t == OutBorderTile.get() || !TileKind::isColour(t->value) || t->isIced())
            return nullptr;
        if (!t->sprite || isHaveTile(t)) return nullptr;
        addRemoveTile(t);
        return t;
    };
    switch (value) {
        case TileKind::LineBomb:
            for (int d = 0; d < kColumns; ++d) {
                take(x + d, y);
                take(x - d, y);
                take(x, y + d);
                take(x, y - d);
            }
            break;
        case TileKind::SuperBomb: {
            pendingMoves = 0;
            auto pull = [&](int cx, int cy) {
                if (!take(cx, cy)) return;
                ++pendingMoves;
                TilePropsAction(x, y, cx, cy);
            };
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) pull(x + dx, y + dy);
            ringOneCount = pendingMoves;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (std::abs(dx) == 2 || std::abs(dy) == 2) pull(x + dx, y + dy);
            break;
        }
        case TileKind::ColourBomb: {
            bool present[TileKind::ColourCount] = {};
            bool any = false;
            for (const auto& row : content)
                for (const auto& t : row)
                    if (TileKind::isColour(t->value)) present[t->value] = any = true;
            pendingBolts = 0;
            if (!any) break;  // no colour at all: the bomb goes alone
            int c = GameServices::roll(TileKind::ColourCount);
            while (!present[c]) c = GameServices::roll(TileKind::ColourCount);
            std::vector<GameTile*> struck;
            for (int cy = 0; cy < kRows; ++cy)
                for (int cx = 0; cx < kColumns; ++cx) {
                    if (cx == x && cy == y) continue;
                    GameTile* t = content[cy][cx].get();
                    if (t->value == c && take(cx, cy)) struck.push_back(t);
                }
            // Nothing struck (the colour is only under ice): no bolt, no dimming.
            if (struck.empty()) break;
            for (int cy = 0; cy < kRows; ++cy)
                for (int cx = 0; cx < kColumns; ++cx) {
                    GameTile* t = content[cy][cx].get();
                    if (t->value != TileKind::Empty && !isHaveTile(t)) setDimmed(t, true);
                }
            for (GameTile* t : struck) {
                const int d = std::max(std::abs(t->x - x), std::abs(t->y - y));
                if (t->sprite) t->sprite->setLocalZOrder(98 + 2 * d);
                ++pendingBolts;
                addAnimationColor(x, y, t->x, t->y, c, 97 + 2 * d);
            }
            break;
        }
        default:
            break;
    }
}

void GameBox::addPropsEffect(int value, int x, int y) {
    GameTile* bomb = objectAtXandY(x, y);
    const Vec2 at = bomb->sprite ? bomb->sprite->getPosition() : bomb->pixPosition();
    gatherForSpecial(value, x, y);
    if (value != TileKind::Element && layer) {
        layer->linkScore = layer->setScores();
        // A tap shows its popup itself; the closing detonation has no tap.
        if (autoDetonate) layer->setShowFenshu(at);
    }
    switch (value) {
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
        case TileKind::Element:
            if (layer) layer->addMoLayerUI(1);
            check();
            break;
        default:
            check();  // whatever else was asked to fire must not hold the board
            break;
    }
}

void GameBox::TilePropsAction(int bombX, int bombY, int x, int y) {
    GameTile* t = objectAtXandY(x, y);
    const int dx = bombX - x, dy = bombY - y;
    // Tiles pulled from a corner lean toward the bomb.
    const float lean = dx && dy ? (dx * dy < 0 ? 45.0f : 315.0f) : 0.0f;
    Action* pull =
        Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(25.0f * dx, 25.0f * dy)),
                                       RotateTo::create(0.1f, lean)),
                         CallFunc::create([this] { removeCheck(); }),
                         Spawn::create(MoveBy::create(0.05f, Vec2(-25.0f * dx, -25.0f * dy)),
                                       RotateTo::create(0.05f, 0)));
    pull->setTag(kPullTag);
    t->sprite->runAction(pull);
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
    // The tutorial's colour bomb lesson is over once its lightning has struck.
    if (layer && layer->isTeachBattle() && UserContent::usercontent()->teachStep == 7)
        layer->teachAdvance();
    check();
}
