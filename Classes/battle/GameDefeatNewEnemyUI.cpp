/*
 * Shows one newly met monster and pays the reward when OK is released. initView swaps the layout's
 * placeholder for the monster's picture and keeps its ID, which the share button passes to the
 * host. Sharing leaves the panel and its OK callback untouched.
 */
#include "battle/GameDefeatNewEnemyUI.h"

#include "data/Enemy.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

void GameDefeatNewEnemyUI::initView(int index) {
    UserContent* uc = UserContent::usercontent();
    if (pLight) pLight->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    // Out of range, the light still turns but the layout's name and picture stay and enemyId is
    // unchanged.
    if (index < 0 || index >= static_cast<int>(uc->enemyList.size())) return;
    const Enemy* e = uc->enemyList[index].get();
    enemyId = e->id;
    if (auto* label = dynamic_cast<LabelTTF*>(pName.get())) label->setString(e->name);
    if (pEnemyImage) {
        // The placeholder is hidden only once the new picture exists, so a missing frame leaves it
        // visible.
        if (Sprite* pic =
                Sprite::createWithSpriteFrameName("PetIDNumber" + std::to_string(e->id) + ".png")) {
            pic->setPosition(pEnemyImage->getPosition());
            pic->setScaleX(-1.5f);  // facing the player, as on the field
            pic->setScaleY(1.5f);
            pEnemyImage->getParent()->addChild(pic, pEnemyImage->getLocalZOrder());
            pEnemyImage->setVisible(false);
        }
    }
}

bool GameDefeatNewEnemyUI::onTouchBegan(Touch* touch) {
    pressFirst({pOKButton.get(), pShare.get()}, touch);
    return true;
}

void GameDefeatNewEnemyUI::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pShare.get()) {
        if (onShare) onShare(enemyId);
        return;
    }
    // Moved to a local so that the host may destroy the panel inside the call; no member is
    // touched after it.
    std::function<void()> ok = std::move(onOK);
    onOK = nullptr;
    takeReward();
    rewardGiven = true;
    if (ok) ok();
}

void GameDefeatNewEnemyUI::takeReward() {
    UserContent* uc = UserContent::usercontent();
    uc->Diamond += kDiamonds;
    uc->setMyDate("Diamond", uc->Diamond);
}
