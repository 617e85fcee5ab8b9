// The colour bomb's lightning: a bolt of "shandian%d.png" segments from the bomb's centre to a
// struck tile, flickering for a moment before it goes.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Types.h"

class ShandianAnaimation : public engine::Node {
  public:
    static constexpr int kFlickerSteps = 14;
    static constexpr float kStepTime = 0.01f;

    /// A bolt of colour `colour` from `from` to `to` (the parent's space); it flickers, calls
    /// `done` with itself and removes itself.
    static ShandianAnaimation* create(int colour, const engine::Vec2& from, const engine::Vec2& to,
                                      std::function<void(ShandianAnaimation*)> done);

    /// Segment count (each one is doubled by its flicker copy).
    int segmentCount() const { return static_cast<int>(segments.size()); }
    /// Bolt length in points.
    float length() const { return boltLength; }
    /// Flicker steps taken so far.
    int stepsTaken() const { return step; }

  private:
    void build(int colour, const engine::Vec2& from, const engine::Vec2& to);
    void flicker();

    std::vector<engine::Node*> segments, copies;
    float boltLength = 0;
    int step = 0;
};
