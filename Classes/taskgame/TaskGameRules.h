// The task game's numbers as plain rules: what a carrot is worth, the level bonus of the wheel,
// the wheel's segments, its two draw tables, where it stops and how it turns there.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace TaskGameRules {

inline constexpr int kGameSeconds = 30;
/// The tick that shows this many seconds starts the ten-carrot links.
inline constexpr int kFinalSecondsFrom = 11;
inline constexpr float kBarPointsPerSecond = 5.6666665f;
inline constexpr int kSpinCost = 20;  // diamonds for the spin after the free one
inline constexpr int kMostSpins = 2;  // the free one and one paid
inline constexpr int kFinalCarrotTag = 5;
inline constexpr int kSpecialCarrotTag = 1;

/// Carrots a landing carrot sprite credits: the first four of a link are worth 1, the rest 10.
constexpr int carrotValue(int tag) { return tag <= 3 ? 1 : 10; }
/// The tag the i-th carrot of an accepted link lands with.
constexpr int carrotTag(int index, bool finalSeconds) {
    return finalSeconds ? kFinalCarrotTag : index;
}
/// Whether the carrot of a tile that joins a link holding `before` tiles is the plain one.
constexpr bool plainCarrot(int before, bool finalSeconds) { return before < 4 && !finalSeconds; }
/// What a link of `n` tiles earns.
int linkCarrots(int n, bool finalSeconds);

/// The wheel's level bonus on a base of `carrots` at player level `level`.
int levelBonus(int carrots, int level);

inline constexpr int kSegments = 10;
inline constexpr std::array<int, kSegments> kMultipliers{1, 1, 1, 1, 2, 2, 3, 3, 3, 5};
/// Upper edges in degrees, clockwise from the pointer; segment 0 starts at 240.
inline constexpr std::array<int, kSegments> kEdges{288, 312, 360, 24, 48, 96, 144, 168, 216, 240};

struct Arc {
    int lower, upper;  // degrees, lower < upper
};
/// Where segment `k` lies on the wheel (segment 3 from 0 to 24).
Arc segmentArc(int k);
/// The segment a draw `r` (0..99) lands on.
int freeSegment(int r);
int paidSegment(int r);
/// A whole angle at least 5 degrees into segment `k` and below its upper edge; `roll(n)`
/// gives 0 .. n-1.
int targetAngle(int k, const std::function<int(int)>& roll);
/// The multiplier a spin on segment `k` pays; a paid spin pays one more.
constexpr int payout(int k, bool paid) {
    return kMultipliers[static_cast<std::size_t>(k)] + (paid ? 1 : 0);
}

/// One step of the wheel's turn: degrees clockwise over seconds, and the ticking sound's
/// interval while it runs.
struct TurnStep {
    float degrees, seconds, tickInterval;
};
inline constexpr float kFirstTickInterval = 0.4f;
/// The turn from a wheel that stopped at `previousTarget` to `target`: three speed-up steps,
/// the long turn, three slow-down steps and the creep onto the target.
std::vector<TurnStep> turnPlan(int previousTarget, int target);

}  // namespace TaskGameRules
