// Score popup and carrots of a link. The display counters, the combo strip and super mode are
// still to come; until then banked score and carrots go straight to the profile's battle values.
#include <cmath>
#include <string>

#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"

using namespace engine;

namespace {
constexpr int kCarrotTag = 51111115;      // one carrot
constexpr int kBlueCarrotTag = 59999995;  // ten carrots
}  // namespace

int GameLayer::setScores() {
    const int n = gameBox ? static_cast<int>(gameBox->readyToRemoveTiles.size()) : 0;
    if (n <= 2) return 0;
    const int c = UserContent::usercontent()->comboCount;
    const float base = std::trunc((16.0f * n + 87.0f) * std::pow(static_cast<float>(n - 2), 1.2f));
    return static_cast<int>(std::trunc(base * (1.0f + 0.1f * static_cast<float>(c))));
}

void GameLayer::ShowScores(GameTile* tile) {
    if (!scoreLabel || !tile) return;
    const Vec2 at = tile->pixPosition();
    scoreLabel->stopAllActions();
    scoreLabel->setString(std::to_string(linkScore));
    scoreLabel->setScale(1.2f);
    scoreLabel->setOpacity(0);
    scoreLabel->setPosition(at.x, at.y - 25);
    scoreLabel->setVisible(true);
    scoreLabel->runAction(
        Spawn::create(FadeTo::create(0.2f, 180), MoveTo::create(0.2f, Vec2(at.x, at.y + 25))));
}

void GameLayer::setShowFenshu(const Vec2& point) {
    if (!scoreLabel) return;
    const int score = linkScore;
    scoreLabel->stopAllActions();
    scoreLabel->setString(std::to_string(score));
    scoreLabel->setScale(1.2f);
    scoreLabel->setOpacity(180);
    scoreLabel->setPosition(point);
    scoreLabel->setVisible(true);
    scoreLabel->runAction(Sequence::create(
        Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.4f)), DelayTime::create(0.3f),
        CallFunc::create([this, score] { setTempScores(score); })));
}

void GameLayer::setTempScores(int score) {
    hideScorePopup();
    UserContent::usercontent()->battleScore += score;
}

void GameLayer::hideScorePopup() {
    if (!scoreLabel) return;
    scoreLabel->stopAllActions();
    scoreLabel->setVisible(false);
}

void GameLayer::addRewardSprite(GameTile* tile) {
    if (!tile || !gameBox) return;
    const bool blue = gameBox->readyToRemoveTiles.size() > 8;
    Sprite* carrot = Sprite::createWithSpriteFrameName(blue ? "lanluobo.png" : "UITY1.png");
    if (!carrot) carrot = Sprite::create();
    carrot->setTag(blue ? kBlueCarrotTag : kCarrotTag);
    carrot->setPosition(tile->pixPosition());
    carrot->setOpacity(180);
    carrot->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, 330), RotateTo::create(0.3f, 0))));
    addChild(carrot, 11);
    rewardSprites.push_back(carrot);
    ++rewardCount;
}

void GameLayer::removeReward(Node* sprite, int tag) {
    UserContent::usercontent()->battleCarrots += tag == kBlueCarrotTag ? 10 : 1;
    if (sprite) sprite->removeFromParent(true);
}

void GameLayer::setBoxUI() {
    // The combo strip on the cell backgrounds advances here.
}

void GameLayer::setLianjiNumber(int n) { shownCombo = n; }
