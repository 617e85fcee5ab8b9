/*
 * Builds the handbook's wall in two passes: the first loads the cards and learns their width, the
 * second places them, because the page width given to the pager depends on it. Each card's monster
 * index doubles as its pager number, so `cardOf` can turn a tap result back into a card.
 */
#include "roster/EnemySelectScrollView.h"

#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "roster/EnemykaUI.h"

using namespace engine;

void EnemySelectScrollView::build(const Size& view) {
    const int count = static_cast<int>(UserContent::usercontent()->enemyList.size());
    float cardW = 0;
    std::vector<EnemykaUI*> made;
    for (int i = 0; i < count; ++i) {
        auto* card = dynamic_cast<EnemykaUI*>(
            panels::loadPanel(this, "TUJIANKa.ccbi", "EnemykaUI", loaderFor<EnemykaUI>()));
        if (!card) continue;
        card->initView(i);
        cardW = card->getContentSize().width;
        made.push_back(card);
    }
    const float pageW = kPerPage * (cardW + kGap);
    if (!initPager(view, pageW > 0 ? pageW : view.width)) return;
    for (EnemykaUI* card : made) {
        const Size s = card->getContentSize();
        // For index 7, 7 / 3 gives page 2 and 7 % 3 gives column 1, so x is 2 * pageW + (cardW +
        // kGap).
        const int i = card->index;
        // NOLINTNEXTLINE(bugprone-integer-division): the card's page, a whole number
        const float x = static_cast<float>(i / kPerPage) * pageW +
                        static_cast<float>(i % kPerPage) * (cardW + kGap);
        addCard(card, Vec2(x, (view.height - s.height) / 2), i);
        cards.push_back(card);
    }
    setPageCount((count + kPerPage - 1) / kPerPage);
}

EnemykaUI* EnemySelectScrollView::cardOf(int index) const {
    for (EnemykaUI* c : cards)
        if (c->index == index) return c;
    return nullptr;
}
