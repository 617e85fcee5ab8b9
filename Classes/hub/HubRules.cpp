#include "hub/HubRules.h"

#include <algorithm>
#include <cstdint>
#include <span>

int HubRules::tileUpgradePrice(int bullet) {
    // The step factor is taken in single precision and the rest in double: the prices players
    // know (5 -> 399, 10 -> 1099) come from exactly this rounding.
    const float q = static_cast<float>(bullet) / 6.0f;
    const double price =
        static_cast<double>(bullet - 1) * static_cast<double>(q) * 0.6 * 100.0 + 200.0;
    return static_cast<int>(price);
}

double HubRules::experienceFraction(int exp, int lv) {
    const int64_t levelSpan = int64_t{100} * lv - 90;
    // A fresh level shows a sliver rather than an empty bar; a full bar would read as a
    // missed level-up. A level below 1 only comes from a damaged save.
    if (exp <= 0 || levelSpan <= 0) return 0.01;
    return std::min(static_cast<double>(exp) / static_cast<double>(levelSpan), 0.99);
}

int HubRules::experiencePercent(int exp, int lv) {
    const int64_t levelSpan = int64_t{100} * lv - 90;
    if (exp <= 0 || levelSpan <= 0) return 1;
    // In whole numbers, so the cap shows as 99 and never as 98 through rounding.
    return static_cast<int>(std::min<int64_t>(int64_t{100} * exp / levelSpan, 99));
}

int HubRules::bulletPicture(int level) { return std::clamp(level, 1, 79); }

int HubRules::propPrice(int kind) {
    static constexpr std::array<int, kPropKinds> prices = {2000, 1200, 1200, 300,
                                                           3000, 5000, 100,  100};
    return kind >= 0 && kind < kPropKinds ? prices[static_cast<size_t>(kind)] : 0;
}

namespace {

// The bundle holds a super bomb, a colour bomb, an HP potion and a sprint, so it and those four
// never go into one battle together; element power and the brush are one or the other.
std::span<const int> excludedBy(int kind) {
    static constexpr int bundleParts[] = {0, 1, 2, 4};
    static constexpr int bundle[] = {5};
    static constexpr int six[] = {6};
    static constexpr int seven[] = {7};
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
            return bundle;
        case 5:
            return bundleParts;
        case 6:
            return seven;
        case 7:
            return six;
        default:
            return {};
    }
}

}  // namespace

int HubRules::refundIfDeselected(const PropsCart& cart, int kind) {
    const auto k = static_cast<size_t>(kind);
    return cart.selected[k] && cart.counts[k] == -1 ? propPrice(kind) : 0;
}

void HubRules::deselect(PropsCart& cart, int kind) {
    const auto k = static_cast<size_t>(kind);
    if (!cart.selected[k]) return;
    cart.carrots += refundIfDeselected(cart, kind);
    cart.selected[k] = false;
    cart.counts[k] += 1;
}

HubRules::Touch HubRules::touchProp(PropsCart& cart, int kind) {
    if (kind < 0 || kind >= kPropKinds) return Touch::Ignored;
    const auto k = static_cast<size_t>(kind);
    if (cart.selected[k]) {
        deselect(cart, kind);
        return Touch::Deselected;
    }
    if (kind >= 6) {
        // Never sold here: they come from the sign-in calendar and the lucky wheel.
        if (cart.counts[k] <= 0) return Touch::NeedOwned;
        for (int other : excludedBy(kind)) deselect(cart, other);
        cart.selected[k] = true;
        cart.counts[k] -= 1;
        return Touch::Selected;
    }
    const bool owned = cart.counts[k] > 0;
    if (!owned) {
        // What the other side of the bundle gives back counts towards the price, so trading
        // a super bomb and a sprint for the bundle works with no coins left over.
        int refunds = 0;
        for (int other : excludedBy(kind)) refunds += refundIfDeselected(cart, other);
        if (cart.carrots + refunds < propPrice(kind)) return Touch::NeedCarrots;
    }
    for (int other : excludedBy(kind)) deselect(cart, other);
    cart.selected[k] = true;
    if (!owned) cart.carrots -= propPrice(kind);
    cart.counts[k] -= 1;
    return Touch::Selected;
}

void HubRules::undoAll(PropsCart& cart) {
    for (int kind = 0; kind < kPropKinds; ++kind) deselect(cart, kind);
}

int HubRules::countToStore(const PropsCart& cart, int kind) {
    return std::max(0, cart.counts[static_cast<size_t>(kind)]);
}
