// The flash on a tile that a monster's skill has hit: four frames that grow and fade one step
// at a time while the skill's effect is on its way; the battle applies the effect at the step
// the flash asks for and takes the flash away.
#pragma once

#include <array>

#include "board/GameTile.h"
#include "engine/Sprite.h"

class PetSkillAnimation : public engine::Sprite {
  public:
    ENGINE_CREATE_FUNC(PetSkillAnimation)
    /// A flash over `tile`, its four frames hidden; the caller places and adds it.
    static PetSkillAnimation* createFor(GameTile* tile);
    bool init() override;

    /// One step of the flash; true when the effect lands now (the ninth step).
    bool shanAction();

    static constexpr int kFrames = 4;
    static constexpr int kLandingStep = 8;
    std::array<engine::RefPtr<engine::Sprite>, kFrames> frames;
    int step = 0;
    int effect = 0;  // the skill type it carries (0: the battle's skill in flight)
    engine::RefPtr<GameTile> tile;
};
