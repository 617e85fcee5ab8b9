/*
 * Holds the arithmetic of the task game: the carrots of a link, the level bonus, and the turn,
 * where a number picks a segment, targetAngle a point inside it and turnPlan the steps that lead
 * there.
 */
#include "taskgame/TaskGameRules.h"

#include <algorithm>
#include <cmath>

namespace TaskGameRules {

int linkCarrots(int n, bool finalSeconds) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += carrotValue(carrotTag(i, finalSeconds));
    return sum;
}

int levelBonus(int carrots, int level) {
    // Cut towards zero: 130 carrots at level 4 give 5.46, so 5.
    return static_cast<int>(std::trunc(carrots * (level + 0.2) * 0.01));
}

Arc segmentArc(int k) {
    k = std::clamp(k, 0, kSegments - 1);
    const int upper = kEdges[static_cast<std::size_t>(k)];
    const int lower = k == 0 ? kEdges[kSegments - 1] : kEdges[static_cast<std::size_t>(k - 1)];
    // The segment across the pointer's zero counts from 0.
    return lower > upper || lower == 360 ? Arc{0, upper} : Arc{lower, upper};
}

namespace {

int segmentOf(int r, const std::array<int, kSegments>& upTo) {
    for (int k = 0; k < kSegments; ++k)
        if (r <= upTo[static_cast<std::size_t>(k)]) return k;
    return kSegments - 1;
}

}  // namespace

// The bounds are inclusive, so 10 is still segment 0 and 11 is segment 1.
int freeSegment(int r) { return segmentOf(r, {10, 20, 30, 40, 50, 60, 70, 80, 90, 99}); }

int paidSegment(int r) { return segmentOf(r, {5, 10, 15, 20, 28, 36, 45, 60, 75, 99}); }

int targetAngle(int k, const std::function<int(int)>& roll) {
    const Arc a = segmentArc(k);
    // Starts 5 degrees inside the lower edge; the arc must be wider than 5 for the roll to have a
    // range.
    return a.lower + 5 + roll(a.upper - a.lower - 5);
}

std::vector<TurnStep> turnPlan(int previousTarget, int target) {
    const float b = 360.0f - static_cast<float>(target);
    float c = 0;
    // c becomes the largest step below b, which keeps the last step within 90 degrees: target 100
    // gives b = 260, c = 180 and a last step of 80.
    for (float step : {270.0f, 180.0f, 90.0f, 45.0f})
        if (step < b) {
            c = step;
            break;
        }
    std::vector<TurnStep> plan;
    float tick = kFirstTickInterval;
    auto add = [&](float degrees, float seconds) { plan.push_back({degrees, seconds, tick}); };
    // Speeding up: the ticks come closer after each step.
    for (auto [deg, sec] : {std::pair{45.0f, 0.5f}, {45.0f, 0.4f}, {90.0f, 0.3f}}) {
        add(deg, sec);
        tick -= 0.1f;
    }
    // previousTarget cancels the offset left by the turn before; the whole plan adds up to
    // previousTarget + 1440 - target, whatever c is.
    add(static_cast<float>(previousTarget) + c + 720.0f, 1.0f);
    // Slowing down: further apart.
    for (auto [deg, sec] : {std::pair{90.0f, 0.3f}, {45.0f, 0.4f}, {45.0f, 0.5f}}) {
        tick += 0.1f;
        add(deg, sec);
    }
    tick += 0.1f;
    add(b - c, (b - c) / 45.0f * 0.5f);
    return plan;
}

}  // namespace TaskGameRules
