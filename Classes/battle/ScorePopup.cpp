// The score popup and the carrots of a long link.
#include "battle/ScorePopup.h"

#include <string>

#include "battle/BattleRules.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"

using namespace engine;

void ScorePopup::create() {
    // The picture is cut into cells of 17 by 23 starting at the character '0', which suits the
    // plain digits set later.
    label_ = LabelAtlas::create("0", "Numberanniu.png", 17, 23, '0');
    if (!label_) return;
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_->setVisible(false);
    battle_.addChild(label_, 12);
}

// A preview counts as well as a score being banked; a score of 0 does not.
bool ScorePopup::showsScore() const { return label_ && label_->isVisible() && linkScore_ > 0; }

void ScorePopup::dropLastCarrot() {
    if (carrots_.empty()) return;
    carrots_.back()->removeFromParent(true);
    carrots_.pop_back();
}

void ScorePopup::endCarrots(bool accepted, const Vec2& target) {
    // A refused link's carrots go uncredited. An accepted one keeps spinning in flight, because
    // its endless rotation runs beside the move.
    for (Sprite* carrot : carrots_) {
        if (!accepted) {
            carrot->removeFromParent(true);
            continue;
        }
        // Captured by value below, as the tag decides what the carrot is worth on arrival.
        const int tag = carrot->getTag();
        carrot->runAction(
            Sequence::create(MoveTo::create(0.5f, target),
                             CallFuncN::create([this, tag](Node* n) { removeReward(n, tag); })));
    }
    // The list holds the current link's carrots. Those in flight stay on the battle's layer until
    // removeReward takes them off, so dropLastCarrot can no longer reach them.
    carrots_.clear();
}

// ---- Score popup and carrots --------------------------------------------------------------

int ScorePopup::setScores() const {
    // Without a board the link counts as 0 tiles.
    const int n =
        battle_.gameBox ? static_cast<int>(battle_.gameBox->readyToRemoveTiles.size()) : 0;
    return BattleRules::linkScore(n, UserContent::usercontent()->comboCount);
}

// Starts invisible 50 below its place and rises there in 0.2 s, stopping at opacity 180. pending_
// is not set, so a preview owes no score.
void ScorePopup::ShowScores(GameTile* tile) {
    if (!label_ || !tile) return;
    const Vec2 at = tile->pixPosition();
    // Banks what an earlier popup owes and stops its actions, which would otherwise go on changing
    // the opacity and position set below.
    hideScorePopup();
    label_->setString(std::to_string(linkScore_));
    label_->setScale(1.2f);
    label_->setOpacity(0);
    const Vec2 to = popupInside(Vec2(at.x, at.y + 25), 1.2f);
    label_->setPosition(to.x, to.y - 50);
    label_->setVisible(true);
    label_->runAction(Spawn::create(FadeTo::create(0.2f, 180), MoveTo::create(0.2f, to)));
}

void ScorePopup::setShowFenshu(const Vec2& point) {
    if (!label_) return;
    hideScorePopup();
    label_->setString(std::to_string(linkScore_));
    label_->setScale(1.2f);
    label_->setOpacity(180);
    // Fitted for the final scale 1.4 rather than the starting 1.2, so the popup is still on the
    // screen once it has grown.
    label_->setPosition(popupInside(point, 1.4f));
    label_->setVisible(true);
    bankAfter(
        Sequence::create(Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.4f)),
                         DelayTime::create(0.3f)),
        false);
}

Vec2 ScorePopup::popupInside(const Vec2& at, float scale) const {
    if (!label_) return at;
    // Long numbers over an edge column would run off the screen.
    const Size s = label_->getContentSize();
    const Vec2 anchor = label_->getAnchorPoint();
    const float w = s.width * scale, h = s.height * scale;
    // A window size of 0 falls back to 320 by 480.
    const float screenW = battle_.winSize.width > 0 ? battle_.winSize.width : 320;
    const float screenH = battle_.winSize.height > 0 ? battle_.winSize.height : 480;
    // When the popup is larger than the screen, lo exceeds hi and the low edge wins.
    auto within = [](float v, float lo, float hi) {
        return lo > hi ? lo : v < lo ? lo : v > hi ? hi : v;
    };
    // The anchor splits the size between the two sides. A label 51 wide is 71.4 at scale 1.4;
    // centred on a 320 screen, its x is kept between 35.7 and 284.3.
    return {within(at.x, w * anchor.x, screenW - w * (1 - anchor.x)),
            within(at.y, h * anchor.y, screenH - h * (1 - anchor.y))};
}

void ScorePopup::bankLinkPopup() {
    if (!label_) return;
    bankAfter(Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.4f)), true);
}

// Overwrites pending_, so a score still owed must be banked before this call; setShowFenshu does
// that through hideScorePopup.
void ScorePopup::bankAfter(FiniteTimeAction* growth, bool fadeAway) {
    // The score is owed from here on: whatever stops the popup's show banks it first.
    pending_ = linkScore_;
    FiniteTimeAction* after =
        fadeAway ? static_cast<FiniteTimeAction*>(Sequence::create(
                       Spawn::create(FadeOut::create(0.5f), MoveBy::create(0.5f, Vec2(0, 30))),
                       Hide::create()))
                 : static_cast<FiniteTimeAction*>(Hide::create());
    // The bank step sits between growth and departure, so the score is credited while the popup is
    // still visible.
    label_->runAction(
        Sequence::create(growth, CallFunc::create([this] { setTempScores(); }), after));
}

void ScorePopup::setTempScores() {
    if (!pending_) return;
    const int score = *pending_;
    // Emptied before the credit, so a nested call during creditScore finds nothing owed.
    pending_.reset();
    battle_.creditScore(score);
}

void ScorePopup::hideScorePopup() {
    // Must come before stopAllActions, which drops the action that would have banked the score.
    setTempScores();
    if (!label_) return;
    label_->stopAllActions();
    label_->setVisible(false);
}

void ScorePopup::addRewardSprite(GameTile* tile) {
    if (!tile || !battle_.gameBox) return;
    // The tag follows the length of the removal list at this moment, so the list must be up to
    // date before the call.
    const int tag =
        BattleRules::carrotTagFor(static_cast<int>(battle_.gameBox->readyToRemoveTiles.size()));
    // Tag 0 means that this length earns no carrot.
    if (tag == 0) return;
    const bool blue = tag == BattleRules::kBlueCarrotTag;
    Sprite* carrot = Sprite::create(blue ? "lanluobo.png" : "UITY1.png");
    // A missing picture gives an empty sprite, so the carrot still flies and is credited.
    if (!carrot) carrot = Sprite::create();
    carrot->setTag(tag);
    carrot->setPosition(tile->pixPosition());
    carrot->setOpacity(180);
    carrot->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, 330), RotateTo::create(0.3f, 0))));
    battle_.addChild(carrot, 11);
    carrots_.push_back(carrot);
}

void ScorePopup::removeReward(Node* sprite, int tag) {
    // The credit depends on the tag alone and is given even when the sprite is null.
    battle_.creditCarrots(BattleRules::carrotValue(tag));
    if (sprite) sprite->removeFromParent(true);
}
