// Small pieces the hub's panels share: digit labels put in the place of a layout's text
// label, the button feedbacks, and the stamina indicator (number and countdown) that the
// start panel, the props shop and later the fusion and settlement panels show.
#pragma once

#include <functional>
#include <string>

#include "data/StaminaTick.h"
#include "engine/Types.h"

namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine
class UserContent;

namespace ui {

/// A digit label from `atlas` (glyphs `w` x `h` points, first glyph '0') showing `text`, put at
/// the place, anchor and z-order of `placeholder`, which is hidden. Null when the placeholder
/// or the picture is missing.
engine::LabelAtlas* digitsInPlaceOf(engine::Node* placeholder, const std::string& atlas, float w,
                                    float h, const std::string& text);

/// Shows `n` on a digit label (nothing for a null label); negative numbers show as 0.
void setNumber(engine::LabelAtlas* label, int n);
/// The number a digit label shows (0 for a null or empty label).
int shownNumber(const engine::LabelAtlas* label);

/// One squash of a pressed button: scale to (sx1, sy1), to (sx2, sy2), back to 1 over the three
/// durations, optionally tinted grey meanwhile; then sound 8 and `then`.
struct Squash {
    float sx1, sy1, t1;
    float sx2, sy2, t2;
    float t3;
    bool tint;
};
/// The panels' usual press: tint, (1.1, 0.9), (0.9, 1.1), 1 in 0.1 s each.
inline constexpr Squash kPress{1.1f, 0.9f, 0.1f, 0.9f, 1.1f, 0.1f, 0.1f, true};
/// The top bar's shop buttons.
inline constexpr Squash kShopButton{1.2f, 0.9f, 0.1f, 0.9f, 1.2f, 0.2f, 0.1f, true};
/// The stamina "+".
inline constexpr Squash kStaminaPlus{1.2f, 0.9f, 0.2f, 0.9f, 1.2f, 0.3f, 0.3f, true};
/// A props-shop item.
inline constexpr Squash kItem{1.2f, 0.9f, 0.1f, 0.9f, 1.2f, 0.2f, 0.2f, false};
/// Plays the squash on `node` (sound 8 at once); `then` runs when it is over.
void squash(engine::Node* node, const Squash& how, std::function<void()> then = {});

/// The stamina number and, below 30, the countdown, both in "Numbermoney.png".
class StaminaIndicator {
  public:
    /// Puts the two labels in the place of the layout's `number` and `countdown` labels.
    void attach(engine::Node* number, engine::Node* countdown);
    /// Shows `Life` and, while it is below 30, `tiliTime` as MM:SS (hidden otherwise).
    void show(const UserContent& profile);
    /// Shows only the countdown text.
    void showCountdown(int seconds);
    /// Shows the profile's stamina and, while it is below 30, has `owner` call `tick` once a
    /// second (at 30 the calls stop).
    void showAndFollow(engine::Node* owner, std::function<void()> tick);
    /// One second of the refill counted on the profile: the countdown is shown while it runs,
    /// and `owner`'s calls stop when it is over. The caller shows an earned point its own way.
    StaminaTick::Step countSecond(engine::Node* owner);
    engine::LabelAtlas* number = nullptr;
    engine::LabelAtlas* countdown = nullptr;
};

/// True when design point `p` lies inside `node`'s box (false for null or hidden nodes, or
/// nodes under a hidden parent).
bool touches(const engine::Node* node, const engine::Vec2& p);

/// The world-space centre of a node's box.
engine::Vec2 worldCentre(const engine::Node* node);
/// The world-space box of a node.
engine::Rect worldBox(const engine::Node* node);

}  // namespace ui
