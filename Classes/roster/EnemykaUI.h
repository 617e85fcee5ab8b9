// One card of the monster handbook ("TUJIANKa.ccbi"): the monster's name and, once it has been
// met, its picture; a monster not met yet stays under its cover.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "roster/RosterCard.h"

class EnemykaUI : public RosterCard {
  public:
    ENGINE_CREATE_FUNC(EnemykaUI)
    /// Monster `index` of the monster list.
    void initView(int index);

    bool revealed = false;

    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::Node, pisNotShow);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
};
ENGINE_LOADER(EnemykaUI);
