/*
 * Gives a board record its look: it swaps the picture on the sprite, hangs overlays, icons and pet
 * decorations on it as children, and lets go of them again. The record holds counted pointers to
 * the sprite and these children, which move and scale with the sprite. Without a sprite nothing is
 * drawn, though kind, ice and overlay type are still recorded. After a fall takeLookOf copies the
 * pointers into the receiving record, and dropSprite empties them when a tile is cleared.
 */
#include "board/GameTile.h"

#include <cstdio>

#include "board/daojuView.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Services.h"

using namespace engine;

// The longest name needs 24 bytes with its terminator (8 letters, up to 11 characters of number,
// ".png"), so the buffer cannot cut it short.
std::string GameTile::frameName(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "fangkuai%d.png", kind);
    return name;
}

namespace {

// Overlays are small layout files; until a file is there the tile simply shows its picture.
Node* loadOverlay(int type) {
    char file[32];
    // The file number is one above the overlay type, so ice (4) loads "UIdaoju05.ccbi".
    std::snprintf(file, sizeof file, "UIdaoju0%d.ccbi", type + 1);
    Files* files = services().files;
    if (!files || !files->exists(file)) return nullptr;
    daojuView* view = LayoutEffect::load<daojuView>(file, "daojuView");
    if (!view) return nullptr;
    view->type = type;
    if (LayoutAnimationManager* m = view->getAnimationManager())
        m->runAnimationsForSequenceNamed("putong");
    return view;
}

Node* showOverlay(Sprite* sprite, int type, int z) {
    Node* view = loadOverlay(type);
    if (!view) return nullptr;
    // A child's position counts from the sprite's lower left corner, so half the size centres the
    // overlay.
    const Size s = sprite->getContentSize();
    view->setPosition(s.width / 2, s.height / 2);
    sprite->addChild(view, z);
    return view;
}

// The overlay's own vanishing plays out before it goes; a stand-in without one just goes.
// By value: callers move their overlay member in, which leaves the member empty.
void vanish(RefPtr<Node> gone) {  // NOLINT(performance-unnecessary-value-param)
    if (!gone) return;
    if (auto* view = dynamic_cast<daojuView*>(gone.get())) {
        view->removeaction();
        return;
    }
    gone->runAction(
        Sequence::create(DelayTime::create(0.2f), Hide::create(), RemoveSelf::create()));
}

}  // namespace

RefPtr<GameTile> GameTile::make(int x, int y) {
    RefPtr<GameTile> t(new GameTile(x, y));
    t->release();  // the pointer's reference is the only one
    return t;
}

GameTile::~GameTile() = default;

void GameTile::setTileMover() {
    if (!sprite) return;
    const float step = 0.05f;
    // The vertical moves add up to zero (15 - 20 + 15 - 17 + 10 - 3), so the sprite ends where it
    // began after seven steps of 0.05 s. Unbalanced numbers would shift the tile a little with
    // every jump.
    sprite->runAction(Sequence::create(
        MoveBy::create(step, Vec2(0, 15)), MoveBy::create(step, Vec2(0, -20)),
        Spawn::create(MoveBy::create(step, Vec2(0, 15)), RotateTo::create(step, 350)),
        MoveBy::create(step, Vec2(0, -17)),
        Spawn::create(MoveBy::create(step, Vec2(0, 10)), RotateTo::create(step, 10)),
        MoveBy::create(step, Vec2(0, -3)), RotateTo::create(step, 0)));
}

void GameTile::setKind(int kind) {
    value = kind;
    // Empty (-1) and pet tiles change only the value; the sprite keeps the frame it had.
    if (sprite && kind >= 0 && kind != TileKind::PetTile)
        sprite->setDisplayFrameWithName(frameName(kind));
}

void GameTile::addDaojuCCB(int type) {
    if (type == OverlayKind::Ice) {
        // Only the first freeze saves the props. A potion tile goes from 0 to Ice with 0 saved;
        // saving again while iced would overwrite that 0 with Ice and lose the potion.
        if (!isIced()) {
            savedPropsType = propsType;
            propsType = TileProps::Ice;
        }
        // The ice has a slot of its own, so a frozen special shows both.
        if (!iceOverlay && sprite) iceOverlay = showOverlay(sprite.get(), type, 3);
        return;
    }
    // The first overlay wins. With no sprite to hang it on, only the type is noted.
    if (overlay || !sprite) {
        overlayType = overlay ? overlayType : type;
        return;
    }
    overlayType = type;
    overlay = showOverlay(sprite.get(), type, 2);
}

void GameTile::removeDaojuCCB() {
    // One call takes one layer: a frozen special needs a second call to lose its own overlay.
    if (isIced()) {
        removeIce();
        return;
    }
    overlayType = -1;
    vanish(std::move(overlay));
}

void GameTile::removeIce() {
    if (isIced()) {
        propsType = savedPropsType;
        savedPropsType = TileProps::None;
    }
    // Outside the test, so an ice overlay still goes when the props no longer say ice.
    vanish(std::move(iceOverlay));
}

void GameTile::setTilePropsImage() {
    if (!sprite) return;
    // The old icon goes first, so a call with neither potion nor shield carried simply clears it.
    if (propsSprite) {
        propsSprite->removeFromParent();
        propsSprite = nullptr;
    }
    const char* icon = propsType == TileProps::HpPotion ? "daoju4.png"
                       : propsType == TileProps::Shield ? "daoju5.png"
                                                        : nullptr;
    if (!icon) return;
    if (Sprite* s = Sprite::create(icon)) {
        const Size size = sprite->getContentSize();
        s->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(s, 1);
        propsSprite = s;
    }
}

void GameTile::setTilePetImage() {
    if (!sprite) return;
    const Size size = sprite->getContentSize();
    char head[40];
    std::snprintf(head, sizeof head, "PetHeadImage%d.png", petIndex);
    if (Sprite* s = Sprite::create(head)) {
        s->setPosition(size.width / 2, size.height / 2);
        s->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.4f, 10), RotateTo::create(0.4f, 350))));
        sprite->addChild(s, 1);
        petHeadSprite = s;
    }
    if (Sprite* arrow = Sprite::create("sanjiao.png")) {
        arrow->setAnchorPoint(Vec2(0.5f, 0));
        arrow->setPosition(size.width / 2, 0);
        arrow->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(0, -5)), MoveBy::create(0.5f, Vec2(0, 5)))));
        sprite->addChild(arrow, 3);
        arrowSprite = arrow;
    }
}

void GameTile::dropSprite() {
    sprite = nullptr;
    propsSprite = nullptr;
    petHeadSprite = nullptr;
    arrowSprite = nullptr;
    overlay = nullptr;
    iceOverlay = nullptr;
    overlayType = -1;
}

void GameTile::takeLookOf(const GameTile& from) {
    // The other record keeps its pointers, so both name the same sprite until that one is refilled
    // or dropped.
    sprite = from.sprite;
    overlay = from.overlay;
    iceOverlay = from.iceOverlay;
    overlayType = from.overlayType;
    // The icons are children of the sprite and travel with it; the record follows them.
    propsSprite = from.propsSprite;
    petHeadSprite = from.petHeadSprite;
    arrowSprite = from.arrowSprite;
}
