// One bullet of a clearing on its way to the monster: a fruit picture by the tile-attack level
// and the flight legs it still has to fly.
#pragma once

#include "engine/Sprite.h"

class GameBullet : public engine::Sprite {
  public:
    ENGINE_CREATE_FUNC(GameBullet)
    /// A bullet showing "shuiguo%d.png" of tile-attack level `bulletLevel` (the pictures stop
    /// at 79); an empty picture when the frame is missing.
    static GameBullet* createWithLevel(int bulletLevel);
    /// The picture number of level `bulletLevel`: 1..79.
    static int pictureFor(int bulletLevel);

    engine::RefPtr<engine::Sprite> picture;
    int steps = 0;       // flight legs left
    float distance = 0;  // from the launch point to the monster, at launch
    int legsDrawn = 0;   // the legs drawn at launch
};
