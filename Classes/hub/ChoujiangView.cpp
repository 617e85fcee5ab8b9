/*
 * Runs a prize wheel: a spin is paid for with diamonds or a free round, the prize is drawn at
 * once, and a highlight then walks the slots to reach it. spin starts a chain in which
 * choujiangAction reschedules itself until WheelRules::advance says to grant; grantPrize then
 * stores the prize, jieshoule shows it and shuaxinyemian reshuffles for the next spin. prizeDue_
 * marks a prize still owed, so it is paid once, either by the walk or by onExit. prizeOrder must
 * not change between the draw and the payout, because the prize is found by its slot.
 */
#include "hub/ChoujiangView.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameServices.h"
#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {

// Names of the timed callbacks; each is cancelled by its key, so the walk, the lamps and the
// refresh do not disturb one another.
constexpr const char* kStepKey = "choujiangAction";
constexpr const char* kLampKey = "Showdeng";
constexpr const char* kRefreshKey = "shuaxinyemian";
constexpr int kPulseTag = 0x4a31;
constexpr int kGiftTag = 0x4a32;
constexpr int kStepSound = 29;
constexpr int kPrizeSound = 33;
constexpr float kPrizeScale = 1.5f;
constexpr float kSlotNumberScale = 0.8f;

// Puts n into the pattern, so "pImage%d" with 1 gives "pImage1"; snprintf cuts off whatever does
// not fit the 32 bytes.
std::string numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// An unknown frame is logged and the sprite keeps the picture it had.
void showFrame(Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        sprite->setDisplayFrame(f);
    else
        log("lucky wheel: no picture %s", frame.c_str());
}

void setShown(Node* n, bool shown) {
    if (n) n->setVisible(shown);
}

}  // namespace

bool ChoujiangView::bindMembers(const std::string& name, Node* node) {
    // The layout counts from 1 and the arrays from 0, so "pImage1" goes to pImage[0].
    for (int i = 0; i < WheelRules::kSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        if (bindLayoutMember(name, numbered("pImage%d", i + 1).c_str(), node, pImage[k]) ||
            bindLayoutMember(name, numbered("pNumber%d", i + 1).c_str(), node, pNumber[k]))
            return true;
    }
    for (size_t i = 0; i < m_pdeng.size(); ++i)
        if (bindLayoutMember(name, numbered("m_pdeng%d", static_cast<int>(i) + 1).c_str(), node,
                             m_pdeng[i]))
            return true;
    return false;
}

// The slots on screen keep the old prizes until initView draws them again, so it has to follow
// every new order.
void ChoujiangView::getRacRandom() { prizeOrder = WheelRules::shuffle(GameServices::roll); }

void ChoujiangView::initView() {
    UserContent* uc = UserContent::usercontent();
    // A zero in the first slot means no order has been made yet. After a spin shuaxinyemian has
    // already shuffled, and that order is kept.
    if (!prizeOrder[0]) getRacRandom();
    // The labels are made once, in the places the layout keeps for them.
    for (int i = 0; i < WheelRules::kSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        if (slotLabels[k]) continue;
        slotLabels[k] = ui::digitsInPlaceOf(pNumber[k].get(), "Numberjiesuan.png", 11, 13, "0");
        // Five digits fit a slot only a little smaller.
        if (slotLabels[k]) slotLabels[k]->setScale(kSlotNumberScale);
    }
    if (!prizeAmountLabel)
        prizeAmountLabel = ui::digitsInPlaceOf(pSNumber.get(), "Numberjiesuan.png", 11, 13, "0");
    if (!priceLabel)
        priceLabel = ui::digitsInPlaceOf(pCJNumber.get(), "Numberanniu.png", 17, 23,
                                         std::to_string(WheelRules::kPrice));

    setShown(pGongxi.get(), false);
    setShown(pSImage.get(), false);
    setShown(pSNumber.get(), false);
    setShown(prizeAmountLabel, false);

    freeShown = WheelRules::freeMode(uc->round);
    // Kept in step with freeShown, which also picks the amounts written on the slots below.
    propAmounts = freeShown ? WheelRules::kFreePropAmounts : WheelRules::kPaidPropAmounts;
    setShown(pCJNumber.get(), false);
    setShown(pImageFree.get(), freeShown);
    setShown(priceLabel, !freeShown);

    for (auto& n : pNumber) setShown(n.get(), false);
    setShown(pSceletImage.get(), false);

    const auto amounts = WheelRules::slotAmounts(prizeOrder, freeShown);
    for (size_t k = 0; k < prizeOrder.size(); ++k) {
        const WheelRules::Prize* p = WheelRules::prize(prizeOrder[k]);
        if (!p) continue;
        showFrame(pImage[k].get(), p->icon);
        // This text is more than display: grantPrize reads the amount to pay back from it.
        ui::setNumber(slotLabels[k], amounts[k]);
    }
    pulseSpinButton();
    showGiftUnlessPrize();
}

void ChoujiangView::showGiftUnlessPrize() {
    if (!pGift) return;
    // The gift and the won prize take turns: the gift shows just while the prize picture is
    // hidden.
    const bool shown = !(pSImage && pSImage->isVisible());
    pGift->setVisible(shown);
    if (!shown || pGift->getActionByTag(kGiftTag)) return;
    // Six up and six down, so each round ends where it began. The tag check above keeps a second
    // bob from being added to the first.
    Action* bob = RepeatForever::create(
        Sequence::create(EaseSineInOut::create(MoveBy::create(0.6f, Vec2(0, 6))),
                         EaseSineInOut::create(MoveBy::create(0.6f, Vec2(0, -6)))));
    bob->setTag(kGiftTag);
    pGift->runAction(bob);
}

void ChoujiangView::pulseSpinButton() {
    // Called again after each press and each refresh, so a pulse already running must not be
    // doubled.
    if (!pOKButton || pOKButton->getActionByTag(kPulseTag)) return;
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(kPulseTag);
    pOKButton->runAction(pulse);
}

int ChoujiangView::getRandomNumber() {
    // The roll runs over the total of the weights, which drawPrize turns into a prize id.
    return WheelRules::drawPrize(GameServices::roll(WheelRules::kWeightTotal));
}

void ChoujiangView::spin() {
    UserContent* uc = UserContent::usercontent();
    // Both paying cases store their cost before anything is drawn, so a failed save leaves the
    // wheel at rest.
    switch (WheelRules::press(uc->Diamond, uc->round, spinning)) {
        case WheelRules::Press::ToDiamondShop:
            if (toDiamondShop) toDiamondShop();
            return;
        case WheelRules::Press::Ignored:
            return;
        case WheelRules::Press::Paid:
            // A price the save refuses is not taken, and no spin starts for it.
            if (!uc->storeTogether({{"Diamond", uc->Diamond - WheelRules::kPrice}})) return;
            if (onDiamondsSpent) onDiamondsSpent();
            break;
        case WheelRules::Press::Free:
            // The free round is used up by storing round as 0.
            if (!uc->storeTogether({{"round", 0}})) return;
            if (onFreeSpinUsed) onFreeSpinUsed();
            break;
    }
    spinning = true;
    // From here the player is owed a prize, and onExit pays it if the walk does not get that far.
    prizeDue_ = true;
    setShown(pGongxi.get(), false);
    setShown(pSImage.get(), false);
    setShown(prizeAmountLabel, false);
    showGiftUnlessPrize();
    lightsOn = true;
    lightTick = 0;
    Showdeng();

    drawnPrize = getRandomNumber();
    drawnSlot_ = WheelRules::slotOf(prizeOrder, drawnPrize);
    // If the drawn id is not on the wheel, slot 0 takes its place. The payout follows the slot, so
    // the prize shown there is the one given.
    if (drawnSlot_ < 0) drawnSlot_ = 0;
    delayIndex = 0;
    stepCount = 0;
    slowing = false;
    // Whatever the roll adds, the walk has to end on drawnSlot_, because onExit pays that slot
    // without walking.
    stepsLeft = WheelRules::stepsFor(drawnSlot_, GameServices::roll(3));
    GameState::current.wheel.spins += 1;
    if (pSceletImage) {
        pSceletImage->stopAllActions();
        // The blink after the last prize ends in a fade-out, so the highlight would be invisible
        // without full opacity here.
        pSceletImage->setOpacity(255);
        pSceletImage->setVisible(true);
        pSceletImage->setPosition(getPropsPosition(0));
    }
    choujiangAction();
}

Vec2 ChoujiangView::getPropsPosition(int slot) const {
    const Sprite* icon = pImage[static_cast<size_t>(slot % WheelRules::kSlots)].get();
    if (!icon || !icon->getParent()) return {};
    // Icon and highlight may have different parents, so the position passes through world
    // coordinates.
    const Vec2 world = icon->getParent()->convertToWorldSpace(icon->getPosition());
    Node* parent = pSceletImage ? pSceletImage->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}

void ChoujiangView::choujiangAction() {
    unschedule(kStepKey);
    // advance works on a copy of the walk, and all four fields are copied back so that the next
    // timed step continues from them.
    WheelRules::Walk walk{delayIndex, stepsLeft, stepCount, slowing};
    const WheelRules::Step step = WheelRules::advance(walk);
    delayIndex = walk.delayIndex;
    stepsLeft = walk.stepsLeft;
    stepCount = walk.stepCount;
    slowing = walk.slowing;
    if (pSceletImage) pSceletImage->setPosition(getPropsPosition(step.slot));
    if (step.grant) {
        // Paid before it is shown: this sets the icon and amount jieshoule displays, and it needs
        // stepCount, which jieshoule resets.
        getPropsName();
        if (pSceletImage)
            pSceletImage->runAction(Sequence::create(CallFunc::create([this] { jieshoule(); }),
                                                     FadeIn::create(0.3f), FadeOut::create(0.3f),
                                                     FadeIn::create(0.3f), FadeOut::create(0.3f)));
        else
            jieshoule();
        return;
    }
    if (step.sound) UserContent::usercontent()->ShowKaVideo(kStepSound);
    // Each step plans the next, and the wait from advance sets the pace. A granting step has
    // already returned, which ends the chain.
    scheduleOnce([this](float) { choujiangAction(); }, step.wait, kStepKey);
}

void ChoujiangView::grantPrize(bool tellHost) {
    if (!prizeDue_) return;
    // Cleared before anything else, so a second call for the same spin returns at once.
    prizeDue_ = false;
    UserContent* uc = UserContent::usercontent();
    // The slot where the walk stopped, wrapped round the wheel; onExit puts the drawn slot into
    // stepCount for this.
    const int slot = stepCount % WheelRules::kSlots;
    const WheelRules::Prize* p = WheelRules::prize(prizeOrder[static_cast<size_t>(slot)]);
    if (!p) return;
    // What the slot shows is what is paid.
    const LabelAtlas* label = slotLabels[static_cast<size_t>(slot)];
    drawnAmount = label ? std::atoi(label->getString().c_str())
                        : WheelRules::slotAmounts(prizeOrder, freeShown)[static_cast<size_t>(slot)];
    drawnIcon = p->icon;
    int* value = uc->myDateField(p->column);
    if (!value) return;
    // Stored before it is shown, so a hub left at once keeps it; a save that refuses it still
    // leaves it with the player for this run.
    if (!uc->storeTogether({{p->column, *value + drawnAmount}})) {
        *value += drawnAmount;
        log("lucky wheel: prize %d (%d) not saved", p->id, drawnAmount);
    }
    GameState::current.wheel.lastPrize = p->id;
    GameState::current.wheel.lastAmount = drawnAmount;
    // onExit passes false, so the host is not called back while the panel is leaving.
    if (!tellHost) return;
    if (p->grants == WheelRules::Grants::Carrots && onCarrotsWon) onCarrotsWon();
    if (p->grants == WheelRules::Grants::Diamonds && onDiamondsWon) onDiamondsWon();
}

void ChoujiangView::getPropsName() { grantPrize(true); }

void ChoujiangView::jieshoule() {
    // The refresh is timed from the moment the prize appears, while the highlight is still
    // blinking.
    scheduleOnce([this](float) { shuaxinyemian(); }, WheelRules::kRefreshDelay, kRefreshKey);
    if (onPrizeShown) onPrizeShown();
    showFrame(pSImage.get(), drawnIcon);
    ui::setNumber(prizeAmountLabel, drawnAmount);
    if (pSImage) {
        pSImage->setVisible(true);
        pSImage->setScale(kPrizeScale);
    }
    if (prizeAmountLabel && pSNumber) {
        prizeAmountLabel->setAnchorPoint(pSNumber->getAnchorPoint());
        prizeAmountLabel->setPosition(pSNumber->getPosition());
        prizeAmountLabel->setScale(kPrizeScale);
        prizeAmountLabel->setVisible(true);
    }
    if (pGongxi) {
        pGongxi->setVisible(true);
        // Drawing orders compare just between children of one parent, so the order is raised only
        // when the two share it.
        if (pSImage && pGongxi->getParent() == pSImage->getParent())
            pGongxi->setLocalZOrder(pSImage->getLocalZOrder() + 1);
    }
    showGiftUnlessPrize();
    UserContent::usercontent()->ShowKaVideo(kPrizeSound);
    delayIndex = 0;
    stepCount = 0;
    slowing = false;
}

void ChoujiangView::shuaxinyemian() {
    setShown(pSceletImage.get(), false);
    spinning = false;
    unschedule(kRefreshKey);
    // The lamps are not cancelled: their pending tick changes the pictures once more and then
    // plans no other.
    lightsOn = false;
    getRacRandom();
    initView();
    // The last prize stays in the centre until the next spin.
    setShown(pGongxi.get(), true);
    // Has to follow initView, which hides the centre and brings the gift back; the call below then
    // hides the gift again.
    setShown(pSImage.get(), true);
    setShown(prizeAmountLabel, true);
    showGiftUnlessPrize();
}

void ChoujiangView::Showdeng() {
    unschedule(kLampKey);
    // On tick 0 the odd lamps get UIzp11 and the even ones UIzp12; on tick 1 they swap, and so on
    // every tenth of a second.
    const int n = lightTick++;
    for (size_t i = 0; i < m_pdeng.size(); ++i) {
        // m_pdeng1 is index 0: the odd-numbered lamps are the even indices.
        const bool oddLamp = i % 2 == 0;
        showFrame(m_pdeng[i].get(), oddLamp == (n % 2 == 0) ? "UIzp11.png" : "UIzp12.png");
    }
    if (lightsOn) scheduleOnce([this](float) { Showdeng(); }, 0.1f, kLampKey);
}

bool ChoujiangView::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    if (isClosing()) return true;
    if (hit(pExitView.get(), touch)) {
        if (!spinning) ui::squash(pExitView.get(), ui::kPress);
        pressed_ = pExitView.get();
    } else if (hit(pOKButton.get(), touch)) {
        // A press during a spin is remembered but not animated; WheelRules::press is told of the
        // spin when the button is released.
        pressed_ = pOKButton.get();
        if (!spinning) {
            // The pulse gives way to the press and comes back after it.
            pOKButton->stopActionByTag(kPulseTag);
            pOKButton->setScale(1.0f);
            ui::squash(pOKButton.get(), ui::kPress, [this] { pulseSpinButton(); });
        }
    }
    return true;
}

void ChoujiangView::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    // Forgotten before acting, so one press leads to one action at most.
    pressed_ = nullptr;
    if (!b || !released(b, touch)) return;
    if (b == pOKButton.get()) {
        spin();
    } else if (b == pExitView.get() && !spinning) {
        // The exit button does not close the wheel while it turns.
        requestClose();
    }
}

void ChoujiangView::onExit() {
    // A spin that was paid for pays out, even when the wheel goes before its highlight stops.
    if (prizeDue_) {
        // The walk may have stopped on any slot, so the drawn one is put in its place and the
        // player gets the prize it was heading for.
        stepCount = drawnSlot_;
        grantPrize(false);
    }
    LayoutPanel::onExit();
}
