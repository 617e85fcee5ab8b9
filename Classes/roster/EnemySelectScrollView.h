// The handbook's list: one `EnemykaUI` card per monster, three a page.
#pragma once

#include <vector>

#include "roster/CardPager.h"

class EnemykaUI;

class EnemySelectScrollView : public CardPager {
  public:
    ENGINE_CREATE_FUNC(EnemySelectScrollView)
    /// Fills a list of `view` points with the monster list's cards.
    void build(const engine::Size& view);
    EnemykaUI* cardOf(int index) const;
    static constexpr int kPerPage = 3;
    static constexpr float kGap = 15;
    std::vector<EnemykaUI*> cards;
};
