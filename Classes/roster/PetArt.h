// How the roster panels draw a creature: its picture or head fitted to a box, mirrored so it
// faces into the screen, and frames swapped by name.
#pragma once

#include <string>

namespace engine {
class Sprite;
class Node;
}  // namespace engine

class PetArt {
  public:
    /// The frame names of creature `id`'s picture and of its head.
    static std::string pictureOf(int id);
    static std::string headOf(int id);
    /// Shows frame `name` on `sprite`; false (logged, sprite unchanged) when there is none.
    static bool showFrame(engine::Sprite* sprite, const std::string& name);
    /// Creature `id`'s picture on `sprite`, scaled so its larger side is `fit` points, mirrored.
    static void showFitted(engine::Sprite* sprite, int id, float fit);
    /// The standard look of a creature not owned: black at `opacity`.
    static void darken(engine::Node* node, int opacity);
    static void lighten(engine::Node* node);
};
