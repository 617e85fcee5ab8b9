// A holder for what hangs over a fighter (its hit-point bar and level): it follows the body it
// is added to in place and size, but not in its turns, so a tumbling or charging body keeps a
// level bar right where the bar stands when the body is upright.
#pragma once

#include "engine/Node.h"

class LevelNode : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(LevelNode)

    /// The body's transform to its parent as if it were not turned.
    static engine::AffineTransform upright(const engine::Node& body);
    /// This node's transform to the screen, given the transform of the body it hangs on.
    engine::AffineTransform levelTransform(const engine::AffineTransform& bodyToScreen) const;

    void visit(engine::Renderer& r, const engine::DrawState& parent) override;

  private:
    engine::AffineTransform bodyUpright(const engine::AffineTransform& bodyToScreen) const;
};
