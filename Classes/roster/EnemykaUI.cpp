#include "roster/EnemykaUI.h"

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "roster/PetArt.h"
#include "roster/RosterRules.h"

using namespace engine;

void EnemykaUI::initView(int i) {
    index = i;
    setCascadeColorEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    const auto& monsters = UserContent::usercontent()->enemyList;
    const Enemy* m = i >= 0 && static_cast<size_t>(i) < monsters.size()
                         ? monsters[static_cast<size_t>(i)].get()
                         : nullptr;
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

void EnemykaUI::pulse(std::function<void()> then) {
    constexpr int kPulseTag = 0x5e2;
    if (getActionByTag(kPulseTag)) return;
    UserContent::usercontent()->ShowKaVideo(8);
    setColor({200, 200, 200});
    Action* a = Sequence::create(ScaleTo::create(0.15f, 1.1f, 0.8f),
                                 ScaleTo::create(0.2f, 0.95f, 1.1f), ScaleTo::create(0.2f, 1.0f),
                                 CallFunc::create([this, then = std::move(then)] {
                                     setColor({255, 255, 255});
                                     if (then) then();
                                 }));
    a->setTag(kPulseTag);
    runAction(a);
}
