// A stand-in application: a gradient and the game's name, for running the program before
// (or without) the game's own application object.
#pragma once

#include "engine/Application.h"
#include "engine/Layer.h"

namespace desktop {

/// Sets the screen up as the game does: design 320 x 480 points (320 x 568 on a frame
/// 1136 pixels high), exact fit, two pixels per point, the "hd" search path, 1/60 s frames.
void setUpGameScreen();

class PlaceholderLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(PlaceholderLayer)
    bool init() override;
};

class PlaceholderApplication : public engine::Application {
  public:
    /// Picks the design size from the frame as the game does and runs the placeholder scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace desktop
