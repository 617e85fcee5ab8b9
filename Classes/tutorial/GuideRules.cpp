/*
 * Answers from fixed tables what the tutorial shows and does at a (stage, step) pair, holding no
 * state of its own. Window rectangles come from the profile class's rectangle tables, while looks
 * and touch results come from the lists here. The two sources are joined only by their indices, so
 * inserting a step means shifting every later row, list entry and `nextStep` of that stage.
 * Unknown pairs give an empty result instead of an error.
 */
#include "tutorial/GuideRules.h"

#include <algorithm>
#include <array>

#include "data/UserContent.h"

namespace {

using T = GuideRules::Transition;

// Built once; each row is one (stage, step) of the hub stages.
struct Row {
    int stage, step;
    T t;
};

// The common row: the overlay's drawing closes and the touch goes on to the control below, so the
// next window appears only once somebody points the guide again.
constexpr T pass(int next) { return {.nextStep = next, .close = true, .pass = true}; }

// The size must match the rows: a row taken out without lowering 24 leaves a zeroed one that
// answers for stage 0, step 0. Rows without `pass` swallow the touch, and each of them is also in
// `kWholeScreen`.
const std::array<Row, 24> kTransitions = {{
    {3, 0, pass(1)},
    {3, 1, {.nextStep = 0, .teachMode = 4, .teaching = 4, .remove = true, .pass = true}},
    {4, 0, pass(1)},
    {4, 1, pass(2)},
    {4, 2, pass(3)},
    {4, 3, pass(4)},
    {4, 4, {.nextStep = 5, .close = true, .pointNext = true, .pass = true}},
    {4, 5, {.nextStep = 6, .teaching = 5, .close = true, .pointNext = true}},
    {4, 6, {.nextStep = 7, .close = true, .pointNext = true}},
    {4, 7, {.nextStep = 0, .teachMode = 5, .close = true, .pass = true}},
    {5, 0, {.nextStep = 1, .remove = true, .pass = true}},
    {5, 1, {.nextStep = 2, .pointNext = true, .pass = true}},
    {5, 2, {.nextStep = 3, .close = true, .remove = true, .pass = true}},
    {5, 3, {.nextStep = 4, .pointNext = true}},
    {5, 4, {.nextStep = 5, .pointNext = true}},
    {5, 5, pass(6)},
    {5, 6, {.nextStep = 7, .teaching = 6, .pointNext = true, .pass = true}},
    {5, 7, {.nextStep = 0, .teachMode = 6, .remove = true, .startPlay = true, .pass = true}},
    {6, 0, pass(1)},
    {6, 1, {.nextStep = 2, .pointNext = true}},
    {6, 2, pass(3)},
    {6, 3, pass(4)},
    {6, 4, pass(5)},
    {6, 5, {.nextStep = 6, .teachMode = 7, .teaching = 7, .close = true, .remove = true}},
}};

struct Step {
    int stage, step;
};
constexpr Step kWholeScreen[] = {{4, 5}, {4, 6}, {5, 3}, {5, 4}, {5, 7}, {6, 1}, {6, 5}};
// Shares no step with `kWholeScreen`; the window still takes touches here, only its drawing is
// invisible.
constexpr Step kTransparent[] = {{3, 1}, {4, 2}, {5, 1}, {5, 2}, {5, 6}, {6, 3}, {6, 4}};

bool listed(const auto& list, int stage, int step) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](const Step& s) { return s.stage == stage && s.step == step; });
}

}  // namespace

int GuideRules::stepCount(int stage) {
    switch (stage) {
        case 3:
            return static_cast<int>(UserContent::StudyTestRect3.size());
        case 4:
            return static_cast<int>(UserContent::StudyTestRect4.size());
        case 5:
            return static_cast<int>(UserContent::StudyTestRect5.size());
        case 6:
            return static_cast<int>(UserContent::StudyTestRect6.size());
        default:
            return 0;
    }
}

// The bounds check also rejects foreign stages, whose step count is 0, so `default` is reached by
// stage 6 alone.
std::array<int, 4> GuideRules::entry(int stage, int step) {
    if (step < 0 || step >= stepCount(stage)) return {0, 0, 0, 0};
    const auto i = static_cast<size_t>(step);
    switch (stage) {
        case 3:
            return UserContent::StudyTestRect3[i];
        case 4:
            return UserContent::StudyTestRect4[i];
        case 5:
            return UserContent::StudyTestRect5[i];
        default:
            return UserContent::StudyTestRect6[i];
    }
}

bool GuideRules::wholeScreen(int stage, int step) { return listed(kWholeScreen, stage, step); }

bool GuideRules::transparent(int stage, int step) { return listed(kTransparent, stage, step); }

std::optional<engine::Rect> GuideRules::window(int stage, int step, const engine::Size& screen) {
    if (step < 0 || step >= stepCount(stage)) return std::nullopt;
    // Tested before the size check, so a whole-screen step may have an empty table entry.
    if (wholeScreen(stage, step)) return engine::Rect(0, 0, screen.width, screen.height);
    const auto [x, y, w, h] = entry(stage, step);
    if (w <= 0 || h <= 0) return std::nullopt;
    // The table gives the middle of the lower edge; the halving is whole-number.
    const int left = x - w / 2;  // NOLINT(bugprone-integer-division): meant whole-number
    return engine::Rect(static_cast<float>(left), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h));
}

// Example: screen height 320, band 130..280, window 150..200. The title line is 258, so `under` is
// -22 and the band 108..258 covers all 58 points of the padded window 146..204. `below` is -130,
// the band 0..150 covers only 4, and -130 wins.
float GuideRules::textLift(const std::optional<engine::Rect>& window, float screenHeight,
                           float bandBottom, float bandTop) {
    constexpr float kGap = 4;  // between the bubble and the window's corner pieces
    const float titleLine = screenHeight - kTitleBand;
    const float under = std::min(0.0f, titleLine - bandTop);
    if (!window) return under;
    const float lo = window->getMinY() - kGap, hi = window->getMaxY() + kGap;
    auto overlap = [&](float lift) {
        return std::max(0.0f, std::min(hi, bandTop + lift) - std::max(lo, bandBottom + lift));
    };
    if (overlap(under) == 0) return under;
    // As high as it stays clear of the window is right under it (any higher spot clear of it
    // would have been under the title already); nothing lower than the screen's foot.
    const float below = std::max(lo - bandTop, -bandBottom);
    // On a tie the place under the title is kept.
    return overlap(below) < overlap(under) ? below : under;
}

std::optional<GuideRules::Transition> GuideRules::transition(int stage, int step) {
    for (const Row& r : kTransitions)
        if (r.stage == stage && r.step == step) return r.t;
    return std::nullopt;
}
