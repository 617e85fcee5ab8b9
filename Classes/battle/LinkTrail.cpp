#include "battle/LinkTrail.h"

#include "engine/Sprite.h"

using namespace engine;

namespace {

Sprite* picture(const char* frame) {
    Sprite* s = Sprite::createWithSpriteFrameName(frame);
    return s ? s : Sprite::create();
}

}  // namespace

namespace LinkTrail {

Sprite* piece(int dx, int dy) {
    Sprite* piece = nullptr;
    // Pieces are mirrored through their anchor (a negative scale), so the flipped piece still
    // starts at the centre of the first tile and reaches the centre of the next.
    if (dx == 0) {
        piece = picture("line3.png");
        piece->setAnchorPoint(Vec2(0.5f, 0));
        if (dy < 0) piece->setScaleY(-1);
    } else if (dy == 0) {
        piece = picture("line1.png");
        piece->setAnchorPoint(Vec2(0, 0.5f));
        if (dx < 0) piece->setScaleX(-1);
    } else {
        piece = picture("line2.png");  // drawn pointing down and right
        piece->setAnchorPoint(Vec2(0, 1));
        if (dy > 0) piece->setScaleY(-1);
        if (dx < 0) piece->setScaleX(-1);
    }
    return piece;
}

Sprite* dot() { return picture("line0.png"); }

void addMarkers(Node& host, int z, Sprite*& start, Sprite*& finger) {
    for (Sprite** marker : {&start, &finger}) {
        Sprite* s = picture("line0.png");
        s->setVisible(false);
        host.addChild(s, z);
        *marker = s;
    }
}

}  // namespace LinkTrail
