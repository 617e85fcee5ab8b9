// One card of the monster handbook ("TUJIANKa.ccbi"): the monster's name and, once it has been
// met, its picture; a monster not met yet stays under its cover.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class EnemykaUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(EnemykaUI)
    /// Monster `index` of the monster list.
    void initView(int index);
    /// The tap's pulse (as the pet cards'); `then` runs when it is over.
    void pulse(std::function<void()> then);

    int index = -1;
    bool revealed = false;

    LAYOUT_MEMBER(engine::LabelTTF, pPrtName);
    LAYOUT_MEMBER(engine::Node, pisNotShow);
    LAYOUT_MEMBER(engine::Sprite, pPrtYingzi);
};
ENGINE_LOADER(EnemykaUI);
