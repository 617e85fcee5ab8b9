// The three life-cycle notifications the platform sends to the game.
#pragma once

namespace engine {

class Application {
  public:
    virtual ~Application() = default;
    /// The platform is ready: set up the screen and run the first scene. False aborts.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (minimised, lost focus, phone locked).
    virtual void applicationDidEnterBackground() = 0;
    /// The app is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
