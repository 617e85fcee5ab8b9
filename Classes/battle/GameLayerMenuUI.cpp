/*
 * Keeps the battle's running counters, the row of team heads and the two buttons. Each counter has
 * a total, which changes at once, and a shown value, which a per-frame roll moves toward it until
 * the roll unschedules itself. Score and carrots are also written to UserContent, while energy
 * stays here. initView has to come first because it builds the labels and heads; the later methods
 * skip whatever could not be built.
 */
#include "battle/GameLayerMenuUI.h"

#include <cstdlib>

#include "battle/BattleRules.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace battleui {

// The label hangs on the placeholder's parent with the same anchor, position and z-order, but
// takes its scale from the argument. The placeholder is only hidden, and stays visible if no label
// could be made.
LabelAtlas* digitsInPlaceOf(Node* placeholder, const char* atlas, float w, float h,
                            const std::string& text, float scale) {
    if (!placeholder || !placeholder->getParent()) return nullptr;
    LabelAtlas* label = LabelAtlas::create(text, atlas, w, h, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(placeholder->getAnchorPoint());
    label->setPosition(placeholder->getPosition());
    label->setScale(scale);
    placeholder->getParent()->addChild(label, placeholder->getLocalZOrder());
    placeholder->setVisible(false);
    return label;
}

int shownNumber(const LabelAtlas* label) {
    if (!label || label->getString().empty()) return 0;
    return std::atoi(label->getString().c_str());
}

}  // namespace battleui

namespace {
// Scheduling, the running test and the stop all use this one key, so there is a single roll for
// the three counters.
constexpr const char* kRollKey = "upDateNumber";
constexpr int kPopTag = 0x5c0e;
constexpr int kFillTag = 0x5c0f;
constexpr int kHeadTag = 100;  // the face on a team pedestal, which the fight greys out
}  // namespace

void GameLayerMenuUI::initView(const std::array<int, 3>& team) {
    const UserContent* uc = UserContent::usercontent();
    goldLabel = battleui::digitsInPlaceOf(mGoldNumber.get(), "Numbermoney.png", 12, 15, "0");
    energyLabel = battleui::digitsInPlaceOf(mColorNumber.get(), "Numbermoney.png", 12, 15, "0");
    priceLabel =
        battleui::digitsInPlaceOf(pBuzhuoNumber.get(), "Numbermoney.png", 12, 15, "300", 0.6f);
    bestLabel = battleui::digitsInPlaceOf(pMaxNumber.get(), "Numbermoney.png", 12, 15,
                                          std::to_string(uc->GameBigNumber), 0.6f);
    scoreLabel = battleui::digitsInPlaceOf(mFractionNumber.get(), "Numberfenshu.png", 21, 26, "0");
    if (priceLabel) priceLabel->setVisible(false);
    if (bestLabel) bestLabel->setVisible(false);
    // The fill starts empty, and setColorNumberImage later stretches it along x.
    if (pColorNumberImage) pColorNumberImage->setScaleX(0);

    const std::array<Node*, 3> anchors{pMyPetT0.get(), pMyPetT1.get(), pMyPetT2.get()};
    for (std::size_t i = 0; i < 3; ++i) {
        if (team[i] <= 0 || !anchors[i] || !anchors[i]->getParent()) continue;
        Sprite* pedestal = Sprite::create("dizuo.png");
        if (!pedestal) continue;
        pedestal->setAnchorPoint({0.5f, 0.5f});
        pedestal->setPosition(anchors[i]->getPosition());
        const std::string headFile = "PetHeadImage" + std::to_string(team[i]) + ".png";
        if (Sprite* head = Sprite::create(headFile)) {
            const Size s = pedestal->getContentSize();
            head->setAnchorPoint({0.5f, 0.5f});
            head->setPosition(s.width / 2, s.height / 2);
            pedestal->addChild(head, 0, kHeadTag);
        }
        anchors[i]->getParent()->addChild(pedestal, anchors[i]->getLocalZOrder() + 1);
        // Stored before the pose is set, because both pose methods find the pedestal through
        // teamHead.
        heads[i] = pedestal;
        if (i == 0)
            setHeadLeading(0);
        else
            setHeadWaiting(static_cast<int>(i));
    }
}

Sprite* GameLayerMenuUI::teamHead(int slot) const {
    if (slot < 0 || slot > 2) return nullptr;
    return heads[static_cast<std::size_t>(slot)];
}

// Undoes the smaller, faded waiting pose and starts an endless swing. 350 degrees is the same
// heading as -10, so the swing's ends lie 10 degrees either side of upright.
void GameLayerMenuUI::setHeadLeading(int slot) {
    Sprite* h = teamHead(slot);
    if (!h) return;
    h->stopAllActions();
    h->setScale(0.7f);
    h->setOpacity(255);
    h->setRotation(0);
    h->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 350), DelayTime::create(0.2f),
                         RotateTo::create(0.5f, 10), DelayTime::create(0.2f))));
}

void GameLayerMenuUI::setHeadWaiting(int slot) {
    Sprite* h = teamHead(slot);
    if (!h) return;
    // Stopping the swing leaves the head at whatever tilt it had reached, hence the rotation reset
    // that follows.
    h->stopAllActions();
    h->setRotation(0);
    h->setScale(0.6f);
    h->setOpacity(155);
}

// battleScore is overwritten with this object's total, whereas battleCarrots is increased by n.
// The score callback receives the new total, not the amount added. An unknown type returns before
// a roll can start.
void GameLayerMenuUI::addNumber(int type, int n) {
    UserContent* uc = UserContent::usercontent();
    switch (type) {
        case kScore:
            scoreTotal = BattleRules::addScore(scoreTotal, n);
            uc->battleScore = scoreTotal;
            if (onScoreChanged) onScoreChanged(scoreTotal);
            break;
        case kCarrots:
            carrotTotal += n;
            uc->battleCarrots += n;
            break;
        case kEnergy:
            energyTotal += n;
            break;
        default:
            log("GameLayerMenuUI: no counter of type %d", type);
            return;
    }
    // An amount added during a roll joins it without restarting the frame count.
    if (!isRolling()) {
        rollFrame = 0;
        schedule([this](float dt) { upDateNumber(dt); }, kRollKey, 0);
    }
}

// Gives the totals, which can be ahead of the digits on screen while a roll runs.
int GameLayerMenuUI::getTypeNumber(int type) const {
    switch (type) {
        case kScore:
            return scoreTotal;
        case kCarrots:
            return carrotTotal;
        case kEnergy:
            return energyTotal;
        default:
            return 0;
    }
}

bool GameLayerMenuUI::isRolling() const { return isScheduled(kRollKey); }

// Sets total and shown value together, so the energy jumps to n without rolling.
void GameLayerMenuUI::setColorNumber(int n) {
    energyTotal = shownEnergy = n;
    if (energyLabel) energyLabel->setString(std::to_string(n));
}

void GameLayerMenuUI::setColorNumberImage(float fraction) {
    // Held within 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
    fillFraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    if (!pColorNumberImage) return;
    // An earlier stretch still running would pull the scale toward its own target.
    pColorNumberImage->stopActionByTag(kFillTag);
    Action* a = ScaleTo::create(0.3f, fillFraction, pColorNumberImage->getScaleY());
    a->setTag(kFillTag);
    pColorNumberImage->runAction(a);
}

void GameLayerMenuUI::pop(Node* label) {
    // A pop in progress is left alone, since its current scale would be taken for the full size.
    // At full scale 1, a second pop begun at 0.8 would shrink to 0.64 and settle at 0.8.
    if (!label || label->getActionByTag(kPopTag)) return;
    Action* a = Sequence::create(ScaleTo::create(0.1f, 0.8f * label->getScaleY()),
                                 ScaleTo::create(0.1f, label->getScaleY()));
    a->setTag(kPopTag);
    label->runAction(a);
}

void GameLayerMenuUI::upDateNumber(float) {
    ++rollFrame;
    const int score = BattleRules::counterStep(shownScore, scoreTotal, rollFrame);
    const int carrots = BattleRules::counterStep(shownCarrots, carrotTotal, rollFrame);
    if (score != shownScore) {
        shownScore = score;
        if (scoreLabel) {
            scoreLabel->setString(std::to_string(score));
            pop(scoreLabel);
        }
    }
    if (carrots != shownCarrots) {
        shownCarrots = carrots;
        if (goldLabel) {
            goldLabel->setString(std::to_string(carrots));
            pop(goldLabel);
        }
    }
    const int energy = BattleRules::energyStep(shownEnergy, energyTotal);
    if (energy != shownEnergy) {
        shownEnergy = energy;
        if (energyLabel) energyLabel->setString(std::to_string(energy));
    }
    // Energy moves by its own step, without the frame count, so it may need longer than the other
    // two; the roll waits for both conditions.
    if (rollFrame >= BattleRules::kCounterFrames && shownEnergy == energyTotal) {
        unschedule(kRollKey);
        rollFrame = 0;
    }
}

// A touch on either button is claimed even when its callback is unset or refuses. The pause
// button's image changes only if onPause returns true.
bool GameLayerMenuUI::onTouchBegan(Touch* touch) {
    if (hit(mPauseButton.get(), touch)) {
        if (onPause && onPause()) UserContent::usercontent()->setSpriteImage(mPauseButton.get());
        return true;
    }
    if (hit(pBuzhuo.get(), touch)) {
        if (onCapture) onCapture();
        return true;
    }
    // The board below takes every other touch.
    return false;
}
