/*
 * Fills a monster's card from its row in the monster list and closes when the exit button is
 * pressed and released.
 */
#include "roster/EnemyNofityUI.h"

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"

using namespace engine;

void EnemyNofityUI::initView(int i, int k) {
    index = i;
    kind = k;
    const auto& monsters = UserContent::usercontent()->enemyList;
    // A bad index or an empty row leaves the layout's own picture and texts as they are, though
    // `index` and `kind` are already set by then.
    if (i < 0 || static_cast<size_t>(i) >= monsters.size() || !monsters[static_cast<size_t>(i)])
        return;
    const Enemy& m = *monsters[static_cast<size_t>(i)];
    if (pPoint && PetArt::showFrame(pPoint.get(), PetArt::pictureOf(m.id))) {
        const float scale = RosterRules::monsterCardScale(m.id);
        if (scale != 1.0f) pPoint->setScale(scale);
    }
    if (pPrtName) pPrtName->setString(m.name);
    if (pPetInfo) pPetInfo->setString(m.monsterInfo);
}

bool EnemyNofityUI::onTouchBegan(Touch* touch) {
    pressFirst({pExitView.get()}, touch);
    return true;
}

void EnemyNofityUI::onTouchEnded(Touch* touch) {
    if (pExitView && releasedButton(touch) == pExitView.get()) requestClose();
}
