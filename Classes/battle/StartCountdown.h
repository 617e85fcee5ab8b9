// The count before play, the same in the battle and the task game: four pictures with their
// sounds, each bouncing up and fading over the board, a short gap between two. The scene keeps
// the step it is at (its `gameState`) and the picture; these run one step on its layer.
#pragma once

#include <functional>

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace StartCountdown {

/// Plays step `state` (0..3) over `host`: its sound, and its picture two thirds up a screen of
/// `screen`, made on the first step (z 100). `shown` runs when the picture has bounced and
/// faded, or at once when there is no picture to show, so the count still reaches play.
void showStep(engine::Node& host, engine::Sprite*& picture, int state, const engine::Size& screen,
              std::function<void()> shown);

/// `next` after the gap between two steps (the one-off timer "ShowGoGame" on `host`).
void afterGap(engine::Node& host, std::function<void()> next);

/// The count is over: its picture goes.
void finish(engine::Sprite*& picture);

}  // namespace StartCountdown
