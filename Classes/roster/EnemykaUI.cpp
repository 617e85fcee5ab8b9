/*
 * Draws one handbook card from the monster list: the name is written either way, while the picture
 * shows for a met monster and the cover for one not met.
 */
#include "roster/EnemykaUI.h"

#include "data/UserContent.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"

using namespace engine;

void EnemykaUI::initView(int i) {
    prepareCard(i);
    const auto& monsters = UserContent::usercontent()->enemyList;
    const Enemy* m = i >= 0 && static_cast<size_t>(i) < monsters.size()
                         ? monsters[static_cast<size_t>(i)].get()
                         : nullptr;
    // A bad index or an empty row counts as not met.
    revealed = m && m->isShow;
    if (pPrtName) pPrtName->setString(m ? m->name : "");
    if (pisNotShow) pisNotShow->setVisible(!revealed);
    if (pPrtYingzi) {
        pPrtYingzi->setVisible(revealed);
        if (revealed && PetArt::showFrame(pPrtYingzi.get(), PetArt::pictureOf(m->id))) {
            const float scale = RosterRules::handbookScale(m->id);
            if (scale != 1.0f) pPrtYingzi->setScale(scale);
        }
    }
}
