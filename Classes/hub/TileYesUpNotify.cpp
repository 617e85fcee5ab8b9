#include "hub/TileYesUpNotify.h"

#include <cstdio>

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "hub/HubRules.h"
#include "hub/HubWidgets.h"
#include "hub/PropsMenu.h"
#include "hub/StartMenuUI.h"

using namespace engine;

bool TileYesUpNotify::bindMembers(const std::string& name, Node* node) {
    return bindLayoutMember(name, "pExitView", node, pExitView) ||
           bindLayoutMember(name, "pPauseBack", node, pPauseBack) ||
           bindLayoutMember(name, "pBullet", node, pBullet) ||
           bindLayoutMember(name, "pLevel", node, pLevel) ||
           bindLayoutMember(name, "pAttack", node, pAttack);
}

void TileYesUpNotify::initView(int price) {
    UserContent* uc = UserContent::usercontent();
    // The tutorial's tour buys one level; coming back to that tour later buys nothing more.
    if (!(uc->Teaching <= 6 && uc->Bullet > 1)) {
        uc->add(&UserContent::Bullet, 1);
        uc->add(&UserContent::GameGold, -price);
        upgraded = true;
        if (PropsMenu::propsInstance) PropsMenu::propsInstance->MinLuoboNumber();
        if (StartMenuUI::StartMenuUIInstance) StartMenuUI::StartMenuUIInstance->setBullet();
    }
    levelLabel = hubui::digitsInPlaceOf(pLevel.get(), "Numberlv.png", 12, 14, "1");
    attackLabel = hubui::digitsInPlaceOf(pAttack.get(), "Numberlv.png", 12, 14, "1");
    hubui::setNumber(levelLabel, uc->Bullet);
    hubui::setNumber(attackLabel, uc->getTileAttack());
    if (pBullet) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "shuiguo%d.png", HubRules::bulletPicture(uc->Bullet));
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            pBullet->setDisplayFrame(f);
    }
}

bool TileYesUpNotify::onTouchBegan(Touch* touch) {
    pressed_ = hubui::touches(pExitView.get(), touch->getLocation());
    if (pressed_) hubui::squash(pExitView.get(), hubui::kPress);
    return true;
}

void TileYesUpNotify::onTouchEnded(Touch* touch) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && hubui::touches(pExitView.get(), touch->getLocation()) &&
        PropsMenu::propsInstance)
        PropsMenu::propsInstance->removeActionTileUpYesUI();
}
