// One cell of the battle board as it shows: the model's record of the cell and the sprite that
// shows it on the board node, with its overlay and decorations. The record stays in its cell
// for the whole battle; only its contents change when tiles fall into it or are cleared out.
#pragma once

#include <string>

#include "board/BoardModel.h"
#include "board/TileKinds.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class GameTile : public engine::Ref, public BoardCell {
  public:
    /// A new record for cell (x, y), held by the returned pointer alone.
    static engine::RefPtr<GameTile> make(int x, int y);
    GameTile(int x, int y) : BoardCell(x, y) {}
    ~GameTile() override;

    /// Centre of cell (x, y) in the board node's space (cells are 50 x 50 points).
    static engine::Vec2 cellCentre(int x, int y) { return {x * 50.0f + 35, y * 50.0f + 36}; }
    /// Centre of this cell.
    engine::Vec2 pixPosition() const { return cellCentre(x, y); }
    /// The sprite frame a tile of `kind` shows, on either board.
    static std::string frameName(int kind);
    /// End of a fall: the tile takes touches again.
    void setDown() { busy = false; }
    /// End of a new tile's drop: the tile takes touches again.
    void setDown2() { busy = false; }
    /// The little jump and wobble every tile does when the next monster arrives.
    void setTileMover();

    bool hasSprite() const { return sprite.get() != nullptr; }
    /// Changes the kind and shows its picture ("fangkuai%d.png"); the decorations stay.
    void setKind(int kind);
    void setKind(TileKind::Kind kind) { setKind(TileKind::value(kind)); }
    /// Animated overlay `type` (OverlayKind) on the sprite; ice also saves and replaces the props.
    void addDaojuCCB(int type);
    /// Takes the ice off when the tile is iced (the saved props come back), else the special's
    /// overlay.
    void removeDaojuCCB();
    /// Takes the ice off, whatever the tile shows under it.
    void removeIce();
    /// Shows the icon of the carried HP potion or shield on the sprite.
    void setTilePropsImage();
    /// Pet tile decorations: the rocking head of pet `petIndex` and the bobbing arrow.
    void setTilePetImage();
    /// Forgets the sprite and everything hanging on it (the board node still owns the sprite).
    void dropSprite();
    /// Takes over the sprite of `from` after a fall (the model moves the contents).
    void takeLookOf(const GameTile& from);

    engine::RefPtr<engine::Sprite> sprite;
    engine::RefPtr<engine::Node> propsSprite;
    engine::RefPtr<engine::Node> petHeadSprite;
    engine::RefPtr<engine::Node> arrowSprite;
    engine::RefPtr<engine::Node> overlay;     // a special's
    engine::RefPtr<engine::Node> iceOverlay;  // over whatever the tile shows
    int overlayType = -1;
};
