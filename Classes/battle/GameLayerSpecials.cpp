// A fallen pet's talent turns tiles of the board into specials.
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "engine/Random.h"
#include "engine/Services.h"

using namespace engine;

int GameLayer::setTileToProps(int type, int n) {
    Random* r = services().random;
    if (!r || (type != 1 && type != 2)) return 0;
    const bool colourBomb = type == 2;
    int turned = 0;
    // The board may hold no fitting tile at all: the picks are bounded, not the search.
    int picks = 500;
    for (int i = 0; i < n && picks > 0; ++i) {
        while (picks-- > 0) {
            GameTile* t = GameBox::objectAtXandY(r->below(6), r->below(6));
            if (t == GameBox::OutBorderTile.get() || t->busy || !t->sprite) continue;
            if (!TileKind::isColour(t->value) || t->propsType != TileProps::None) continue;
            if (colourBomb && t->value == 0) continue;
            t->setKind(colourBomb ? TileKind::ColourBomb : TileKind::LineBomb);
            if (!t->overlay) t->addDaojuCCB(colourBomb ? OverlayKind::ColourBomb : OverlayKind::LineBomb);
            ++turned;
            break;
        }
    }
    return turned;
}
