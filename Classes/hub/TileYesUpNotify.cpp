/*
 * Makes the purchase while the panel opens, then builds its labels and picture from the profile as
 * it stands afterwards. Touches only serve the close button.
 */
#include "hub/TileYesUpNotify.h"

#include <cstdio>

#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "hub/HubRules.h"
#include "ui/Widgets.h"

using namespace engine;

void TileYesUpNotify::initView(int price) {
    UserContent* uc = UserContent::usercontent();
    // The tutorial's tour buys one level; coming back to that tour later buys nothing more.
    if (!(uc->Teaching <= 6 && uc->Bullet > 1)) {
        // With Teaching 6, a Bullet of 1 becomes 2, but a Bullet of 2 skips this block and costs
        // nothing; from Teaching 7 on, each call buys. `price` is subtracted without a comparison,
        // so the caller must have checked the balance.
        uc->Bullet += 1;
        uc->setMyDate("Bullet", uc->Bullet);
        uc->GameGold -= price;
        uc->setMyDate("GameGold", uc->GameGold);
        upgraded = true;
        // Runs after both values are stored, so a redraw by the host reads the new ones.
        if (onUpgraded) onUpgraded();
    }
    levelLabel = ui::digitsInPlaceOf(pLevel.get(), "Numberlv.png", 12, 14, "1");
    attackLabel = ui::digitsInPlaceOf(pAttack.get(), "Numberlv.png", 12, 14, "1");
    ui::setNumber(levelLabel, uc->Bullet);
    ui::setNumber(attackLabel, uc->getTileAttack());
    if (pBullet) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "shuiguo%d.png", HubRules::bulletPicture(uc->Bullet));
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            pBullet->setDisplayFrame(f);
    }
}

bool TileYesUpNotify::onTouchBegan(Touch* touch) {
    pressed_ = ui::touches(pExitView.get(), touch->getLocation());
    if (pressed_) ui::squash(pExitView.get(), ui::kPress);
    return true;
}

void TileYesUpNotify::onTouchEnded(Touch* touch) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && ui::touches(pExitView.get(), touch->getLocation())) requestClose();
}
