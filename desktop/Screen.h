// Where the game is drawn: a window (our CPU rasteriser straight into the window's surface, or
// SDL's accelerated renderer), or an off-screen software surface for headless runs. A window
// draws at its own size; screenshots are always frame-sized.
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

/// Which renderer a window draws with: chosen for the machine, or forced.
enum class RendererChoice { Auto, Software, Accelerated };

/// True when an OpenGL renderer string names a rasteriser running on the CPU (Mesa's
/// llvmpipe, softpipe, swrast, ...): drawing through it costs more than our own.
bool isSoftwareGlRenderer(const std::string& glRenderer);

class Screen {
  public:
    virtual ~Screen() = default;
    /// An off-screen software surface of `w` x `h` pixels; null when it cannot be made.
    static std::unique_ptr<Screen> createOffscreen(int w, int h);
    /// A resizable window showing a `w` x `h` frame (the window itself may start smaller to
    /// fit the display); null when no window can be opened.
    static std::unique_ptr<Screen> createWindow(const std::string& title, int w, int h,
                                                RendererChoice choice = RendererChoice::Auto);

    virtual engine::Renderer& renderer() = 0;
    /// The window, null off-screen.
    virtual SDL_Window* window() const { return nullptr; }
    /// Draws the running scene and shows it.
    virtual void draw() = 0;
    /// Draws the running scene at the frame size and reads it back.
    virtual bool capture(engine::Image& out) = 0;
    /// "software" (our CPU rasteriser) or "accelerated" (SDL's renderer over the GPU driver).
    virtual const char* rendererName() const { return "software"; }
    /// Pixels the last draw covered (the window's or surface's size).
    virtual double drawnPixels() const = 0;
    /// Pixels the last draw really filled again (less than drawnPixels where only the changed
    /// parts of the frame were drawn).
    virtual double redrawnPixels() const { return drawnPixels(); }
    /// Converts a window point (what mouse events carry) into frame pixels.
    virtual engine::Vec2 windowToFrame(float x, float y) const { return {x, y}; }
    /// The other way: a frame pixel into window coordinates.
    virtual engine::Vec2 frameToWindow(float x, float y) const { return {x, y}; }
};

}  // namespace desktop
