/*
 * Runs the multiplier wheel: a stake of carrots plus level bonus is multiplied by the segment
 * drawn, first in a free spin and then in one paid with diamonds. A spin draws its segment before
 * the wheel moves, and the turn is only an animation that ends there. When it ends, jieshudonghua
 * pays the winnings into GameGold, refreshView raises the stake for the next spin, and blinkWinner
 * frees the wheel or leaves after the last spin. Payment and leaving go through the callbacks
 * payForSpin and onLeave, which the owner sets.
 */
#include "taskgame/TaskZPView.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {

constexpr int kTickSound = 29;  // "sound_effect_zhuanpan.mp3"
constexpr int kStopSound = 30;  // "sound_effect_zhuanpanjieshu.mp3"
constexpr const char* kLampKey = "upShowDeng";
constexpr const char* kTickKey = "zhuanpanTick";
constexpr int kTurnTag = 0x2a9;
constexpr int kBlinks = 20;

// Patterns with a single number simply ignore b, as printf does with surplus arguments. Text
// beyond the buffer is cut off.
std::string format(const char* pattern, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

// Binds a layout name made of a prefix and exactly one digit to that slot: "m_pdeng7" goes to
// m_pdeng[7]. A longer number fails the length test, and false means the name was not taken here.
bool TaskZPView::bindMembers(const std::string& name, Node* node) {
    auto numbered = [&](const char* prefix, auto& slots) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (name.size() != n + 1 || name.compare(0, n, prefix) != 0) return false;
        const int k = name[n] - '0';
        if (k < 0 || k >= TaskGameRules::kSegments) return false;
        return bindLayoutMember(name, name.c_str(), node, slots[static_cast<std::size_t>(k)]);
    };
    return numbered("m_ZNumber", m_ZNumber) || numbered("m_pdeng", m_pdeng);
}

void TaskZPView::initView(int carrots) {
    base = carrots;
    levelBonus = TaskGameRules::levelBonus(base, UserContent::usercontent()->LV);
    wheelStake = base + levelBonus;
    baseLabel = ui::digitsInPlaceOf(pMNumber2.get(), "Numbermoney.png", 12, 15, "0");
    ui::setNumber(baseLabel, base);
    amountLabel = ui::digitsInPlaceOf(pMoneyNumber.get(), "Numberjiangli.png", 13, 15, "0");
    resultLabel = ui::digitsInPlaceOf(pRandomNumberImage.get(), "Numberjiangli.png", 13, 15, "0");
    if (p_dengjijiangli) p_dengjijiangli->setString(format("等级奖励＋%d", levelBonus));
    lampsAlternate(0);
    refreshView();
}

// Must run once for each result and no more, because it also multiplies the stake. With a stake of
// 120 and a result of 2 it shows 240, then keeps 240 as the stake, so the promised maximum for the
// paid spin is 240 * 6 = 1440.
void TaskZPView::refreshView() {
    const bool first = freeSpin;
    // The labels show what the next spin pays: the last segment reads 5 before the free spin and 6
    // after it.
    for (int k = 0; k < TaskGameRules::kSegments; ++k)
        if (LabelTTF* l = m_ZNumber[static_cast<std::size_t>(k)].get())
            l->setString(format("×%d", TaskGameRules::payout(k, !first)));
    if (pRandomMaxNumber) pRandomMaxNumber->setString(first ? "免费" : std::to_string(spinCost));
    const int m = lastResult.value_or(1);
    const int amount = wheelStake * std::max(m, 1);
    for (Node* n :
         {static_cast<Node*>(amountLabel), static_cast<Node*>(resultLabel), pMoneyImage.get()})
        if (n) n->setVisible(lastResult.has_value());
    ui::setNumber(resultLabel, m);
    ui::setNumber(amountLabel, amount);
    if (pMNumber) pMNumber->setString(format("能够获得 %d 个萝卜币", amount));
    if (pMNumber1)
        pMNumber1->setString(format("用 %d 个萝卜币试一次,最多可获得 %d 个萝卜币", amount,
                                    amount * (first ? 5 : 6)));
    if (lastResult) wheelStake *= *lastResult;
    if (GoRandomMenu) GoRandomMenu->setVisible(spins < TaskGameRules::kMostSpins);
}

void TaskZPView::spin() {
    if (spinning || leaving || spins >= TaskGameRules::kMostSpins) return;
    // The free spin never asks for payment. If payment fails or no callback is set, nothing has
    // changed yet and the button can be pressed again.
    if (!freeSpin && !(payForSpin && payForSpin(spinCost))) return;
    ++spins;
    spinning = true;
    runPan();
}

void TaskZPView::runPan() {
    const bool paid = !freeSpin;
    const int r = GameServices::roll(100);
    lastSegment = paid ? TaskGameRules::paidSegment(r) : TaskGameRules::freeSegment(r);
    const int target = TaskGameRules::targetAngle(lastSegment, GameServices::roll);
    // The steps are relative rotations, so the plan needs the angle at which the wheel last
    // stopped as well as the new one.
    const std::vector<TaskGameRules::TurnStep> plan = TaskGameRules::turnPlan(lastTarget, target);
    lastTarget = target;

    std::vector<FiniteTimeAction*> steps;
    for (const TaskGameRules::TurnStep& s : plan) {
        const float interval = s.tickInterval;
        // Set just before each rotation; tick() picks the value up when it schedules its next
        // call, so the sound follows the speed of the wheel.
        steps.push_back(CallFunc::create([this, interval] { tickInterval = interval; }));
        steps.push_back(RotateBy::create(s.seconds, s.degrees));
    }
    steps.push_back(CallFunc::create([this] {
        unschedule(kLampKey);
        unschedule(kTickKey);
        UserContent::usercontent()->ShowKaVideo(kStopSound);
    }));
    steps.push_back(DelayTime::create(1.0f));
    steps.push_back(CallFunc::create([this] { jieshudonghua(); }));
    Action* turn = Sequence::create(steps);
    turn->setTag(kTurnTag);
    // Without its picture the wheel still turns: the result does not wait on the art.
    Node* wheel = m_Zhuanpan ? static_cast<Node*>(m_Zhuanpan.get()) : this;
    wheel->runAction(turn);
    schedule([this](float) { upShowDeng(); }, kLampKey, 0.1f);
    // Needed before tick(), which uses it at once; otherwise a second spin could begin with the
    // interval the first one ended on.
    tickInterval = TaskGameRules::kFirstTickInterval;
    tick();
}

// Schedules itself one call at a time because the interval changes during the turn. It runs until
// the end of the turn unschedules its key.
void TaskZPView::tick() {
    UserContent::usercontent()->ShowKaVideo(kTickSound);
    scheduleOnce([this](float) { tick(); }, tickInterval, kTickKey);
}

void TaskZPView::upShowDeng() { lampsAlternate(++lampPhase); }

void TaskZPView::lampsAlternate(int phase) {
    for (std::size_t k = 0; k < m_pdeng.size(); ++k)
        if (Sprite* lamp = m_pdeng[k].get())
            lamp->setDisplayFrameWithName((k + phase) % 2 ? "UIzp12.png" : "UIzp11.png");
}

// The order matters: the multiplier is taken while freeSpin still describes this spin, and the
// gold is added before refreshView multiplies the stake. A free spin with a stake of 120 on a
// segment worth 2 adds 240.
void TaskZPView::jieshudonghua() {
    UserContent* uc = UserContent::usercontent();
    const int m = TaskGameRules::payout(lastSegment, !freeSpin);
    uc->GameGold += wheelStake * m;
    uc->store(&UserContent::GameGold);
    lastResult = m;
    freeSpin = false;
    refreshView();
    blinkWinner();
}

void TaskZPView::blinkWinner() {
    Sprite* lamp =
        lastSegment >= 0 ? m_pdeng[static_cast<std::size_t>(lastSegment)].get() : nullptr;
    lampsAlternate(1);  // all lamps at rest
    // spinning stays true through the 20 blinks, about 2 s, so spin() refuses until the result has
    // been shown.
    auto done = [this] {
        spinning = false;
        if (spins >= TaskGameRules::kMostSpins) goBack();
    };
    auto blink = std::make_shared<int>(0);
    schedule(
        [this, lamp, blink, done](float) {
            ++*blink;
            if (lamp) lamp->setDisplayFrameWithName(*blink % 2 ? "UIzp11.png" : "UIzp12.png");
            if (*blink < kBlinks) return;
            unschedule("blinkWinner");
            done();
        },
        "blinkWinner", 0.1f);
}

void TaskZPView::goBack() {
    // While the wheel turns its result is still to be paid: leaving now would lose it.
    if (leaving || (spinning && spins < TaskGameRules::kMostSpins)) return;
    leaving = true;
    // Without a spin the stake has not been paid yet, so it is added as it is. After a spin,
    // jieshudonghua has already paid.
    if (spins == 0) {
        UserContent* uc = UserContent::usercontent();
        uc->GameGold += wheelStake;
        uc->store(&UserContent::GameGold);
    }
    if (onLeave) onLeave();
}

bool TaskZPView::onTouchBegan(Touch* touch) {
    pressFirst({GoRandom.get(), GoMenuButton.get()}, touch);
    return true;
}

void TaskZPView::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == GoRandom.get())
        spin();
    else if (button == GoMenuButton.get())
        goBack();
}
