#include "hub/WheelRules.h"

#include <vector>

const WheelRules::Prize* WheelRules::prize(int id) {
    if (id < 1 || id > kSlots) return nullptr;
    return &kPrizes[static_cast<size_t>(id - 1)];
}

WheelRules::Ring WheelRules::shuffle(const std::function<int(int)>& roll) {
    std::vector<int> left;
    for (int id = 1; id <= kSlots; ++id) left.push_back(id);
    Ring ring{};
    for (int n = kSlots, i = 0; n >= 1; --n, ++i) {
        int r = roll(n);
        // A roll outside the list would read past it; the ring must still hold every prize.
        if (r < 0 || r >= n) r = 0;
        ring[static_cast<size_t>(i)] = left[static_cast<size_t>(r)];
        left.erase(left.begin() + r);
    }
    return ring;
}

std::array<int, WheelRules::kSlots> WheelRules::slotAmounts(const Ring& ring, bool freeMode) {
    const auto& props = freeMode ? kFreePropAmounts : kPaidPropAmounts;
    std::array<int, kSlots> amounts{};
    size_t nextProp = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Prize* p = prize(ring[i]);
        if (!p) continue;
        switch (p->grants) {
            case Grants::Prop:
                amounts[i] = nextProp < props.size() ? props[nextProp] : props.back();
                ++nextProp;
                break;
            case Grants::Carrots:
                amounts[i] = p->paidAmount;
                break;
            case Grants::Diamonds:
                amounts[i] = freeMode ? p->freeAmount : p->paidAmount;
                break;
        }
    }
    return amounts;
}

int WheelRules::drawPrize(int r) {
    int below = 0;
    for (const Prize& p : kPrizes) {
        below += p.weight;
        if (r < below) return p.id;
    }
    return kPrizes.back().id;
}

int WheelRules::slotOf(const Ring& ring, int id) {
    for (size_t i = 0; i < ring.size(); ++i)
        if (ring[i] == id) return static_cast<int>(i);
    return -1;
}

int WheelRules::stepsFor(int j, int turnsRoll) {
    const int turns = ((turnsRoll % 3) + 3) % 3;
    return j + 1 + 9 * kSlots + kSlots * turns;
}

WheelRules::Press WheelRules::press(int diamonds, int round, bool spinning) {
    // The way to more diamonds comes first, even while the highlight runs.
    if (diamonds < kPrice && !freeMode(round)) return Press::ToDiamondShop;
    if (spinning) return Press::Ignored;
    return freeMode(round) ? Press::Free : Press::Paid;
}

WheelRules::Step WheelRules::advance(Walk& w) {
    constexpr int kLastDelay = static_cast<int>(kStepDelays.size()) - 1;
    constexpr int kSlowSteps = kLastDelay;  // the slowing steps wait delays 6 .. 1
    Step s;
    s.slot = w.stepCount % kSlots;
    if (!w.slowing && w.delayIndex <= kLastDelay) {
        // Accelerating: each step comes sooner than the last.
        s.sound = true;
        s.wait = kStepDelays[static_cast<size_t>(w.delayIndex)];
        ++w.delayIndex;
        ++w.stepCount;
        --w.stepsLeft;
    } else if (!w.slowing && w.stepsLeft > kSlowSteps) {
        // Running at one slot a frame until the slowing steps are all that is left.
        s.sound = true;
        if (w.stepsLeft == kSlowSteps + 1) {
            w.slowing = true;
            w.delayIndex = kLastDelay;
        }
        ++w.stepCount;
        --w.stepsLeft;
    } else if (w.slowing && w.stepsLeft > 0) {
        s.sound = true;
        s.wait = kStepDelays[static_cast<size_t>(w.delayIndex)];
        --w.stepsLeft;
        --w.delayIndex;
        // The last step stays on its slot: that is the one the prize is read from.
        if (w.stepsLeft > 0) ++w.stepCount;
    } else if (w.slowing && w.delayIndex != -1) {
        // Stopped: a frame's pause before the prize is read.
        --w.delayIndex;
    } else {
        s.grant = true;
    }
    return s;
}
