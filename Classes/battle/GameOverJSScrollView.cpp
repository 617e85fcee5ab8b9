/*
 * Builds a sideways scrolling row of bobbing pictures and later plays the bonus animation on the
 * first of them. build must run before showRewards, which relies on the pictures and the cell
 * width stored there; without them it does nothing. Both place pictures through pictureX, so the
 * scroll target matches the layout.
 */
#include "battle/GameOverJSScrollView.h"

#include <algorithm>
#include <string>

#include "battle/SettlementRules.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr int kBobTag = 31;
constexpr int kFirstId = 11;

// One round of the endless bob. The moves add up to zero (+10, +10, -10, -10) and the rotation
// ends at 0, so repeating it doesn't let a picture drift. The leading delay is part of each round:
// picture 0 repeats every 1.1 s, picture 5 every 1.6 s, which keeps neighbours out of step.
ActionInterval* bobbing(int i) {
    return Sequence::create(
        DelayTime::create(static_cast<float>(i) / 10.0f), MoveBy::create(0.3f, Vec2(0, 10)),
        Spawn::create(MoveBy::create(0.2f, Vec2(0, 10)), RotateTo::create(0.2f, 355)),
        Spawn::create(MoveBy::create(0.2f, Vec2(0, -10)), RotateTo::create(0.2f, 5)),
        Spawn::create(MoveBy::create(0.2f, Vec2(0, -10)), RotateTo::create(0.1f, 0)),
        DelayTime::create(0.2f));
}
}  // namespace

bool GameOverJSScrollView::build(const Size& viewSize, int tujian) {
    view = ScrollView::create(viewSize);
    if (!view) return false;
    view->setDirection(ScrollView::Direction::Horizontal);
    addChild(view);
    // With `tujian` 3 this gives 5 pictures, IDs 11 to 15; a negative value counts as 0 and gives
    // two.
    const int count = std::max(0, tujian) + 2;
    float right = 0;
    for (int i = 0; i < count; ++i) {
        Sprite* pic = Sprite::createWithSpriteFrameName("PetIDNumber" +
                                                        std::to_string(kFirstId + i) + ".png");
        // When a frame is missing the row ends early, and since the last index is then not
        // reached, no picture is shaded.
        if (!pic) break;  // the line of monsters ends here
        pic->setAnchorPoint(Vec2(0.5f, 0));
        pic->setScale(0.7f);
        // The first picture sets the spacing for the whole row: a width of 100 gives cells of 80,
        // with centres at 40, 120 and 200.
        if (cell == 0) cell = 0.8f * pic->getContentSize().width;
        pic->setPosition(pictureX(i, cell), 2);
        // The next monster, not met yet, shows only as a shadow.
        if (i == count - 1) {
            pic->setColor(Color3B{0, 0, 0});
            pic->setOpacity(150);
        }
        Action* bob = RepeatForever::create(bobbing(i));
        bob->setTag(kBobTag);
        pic->runAction(bob);
        view->addChild(pic);
        pictures.push_back(pic);
        right = pictureX(i, cell) + cell / 2;
    }
    view->setContentSize(Size(std::max(right, viewSize.width), viewSize.height));
    return true;
}

void GameOverJSScrollView::showRewards(const std::vector<int>& clearBonuses, int defeated) {
    const int n = std::min<int>(defeated, static_cast<int>(pictures.size()));
    for (int i = 0; i < n; ++i) {
        Sprite* pic = pictures[i];
        const float wait = 0.15f * static_cast<float>(i);
        // Stopping can catch a picture in mid-bob, so its height and rotation are put back before
        // the tilt, which is relative.
        pic->stopAllActions();
        pic->setPosition(pic->getPositionX(), 2);
        pic->setRotation(0);
        pic->runAction(Sequence::create(DelayTime::create(wait), RotateBy::create(0.5f, 60)));
        // A defeated monster without an entry in the list shows 0.
        const int bonus = i < static_cast<int>(clearBonuses.size()) ? clearBonuses[i] : 0;
        LabelAtlas* label =
            LabelAtlas::create(std::to_string(bonus), "Numberjiesuan.png", 11, 13, '0');
        if (!label) continue;
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setScale(1.5f);
        const float top = pic->getPositionY() + pic->getContentSize().height * pic->getScaleY();
        const float stripHeight = view ? view->getViewSize().height : 0;
        label->setPosition(
            pic->getPositionX(),
            SettlementRules::bonusStartY(top, stripHeight, label->getContentSize().height * 1.5f));
        label->setVisible(false);
        view->addChild(label, 12);
        // The label stays hidden until its picture's turn, rises 20, then fades over the rest of
        // kBonusRise and removes itself from the strip.
        label->runAction(Sequence::create(
            DelayTime::create(wait), Show::create(),
            EaseBackOut::create(
                Spawn::create(ScaleTo::create(0.3f, 1.5f), MoveBy::create(0.3f, Vec2(0, 20)))),
            Spawn::create(FadeOut::create(0.2f),
                          MoveBy::create(0.2f, Vec2(0, SettlementRules::kBonusRise - 20))),
            RemoveSelf::create()));
    }
    if (n > 3 && view) {
        // The last defeated monster comes to the middle of the view.
        const float x = view->getViewSize().width / 2 - pictureX(n - 1, cell);
        // The offset is kept between the container's minimum and 0, so the strip can't scroll past
        // either end. In a view 480 wide with cells of 80, five defeated give 240 - 360 = -120.
        const Vec2 lo = view->minContainerOffset();
        view->setContentOffsetInDuration(Vec2(std::max(lo.x, std::min(0.0f, x)), 0),
                                         0.3f * static_cast<float>(defeated));
    }
}
