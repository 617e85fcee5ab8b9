// Where the game is drawn: a window with SDL's accelerated renderer, or an off-screen
// software surface for headless runs. Both draw the running scene at the frame size.
#pragma once

#include <memory>
#include <string>

#include "engine/Renderer.h"

struct SDL_Window;

namespace desktop {

/// Where a frame of `frameW` x `frameH` sits, undistorted and centred, in an output of
/// `outW` x `outH` (bars fill the rest when the aspect ratios differ).
struct Letterbox {
    float x = 0, y = 0, w = 0, h = 0;  // from the top left, in output units
};
Letterbox fitFrame(float outW, float outH, float frameW, float frameH);

class Screen {
  public:
    virtual ~Screen() = default;
    /// An off-screen software surface of `w` x `h` pixels; null when it cannot be made.
    static std::unique_ptr<Screen> createOffscreen(int w, int h);
    /// A resizable window showing a `w` x `h` frame (the window itself may start smaller to
    /// fit the display); null when no window can be opened.
    static std::unique_ptr<Screen> createWindow(const std::string& title, int w, int h);

    virtual engine::Renderer& renderer() = 0;
    /// The window, null off-screen.
    virtual SDL_Window* window() const { return nullptr; }
    /// Draws the running scene and shows it.
    virtual void draw() = 0;
    /// Draws the running scene at the frame size and reads it back.
    virtual bool capture(engine::Image& out) = 0;
    /// Converts a window point (what mouse events carry) into frame pixels.
    virtual engine::Vec2 windowToFrame(float x, float y) const { return {x, y}; }
};

}  // namespace desktop
