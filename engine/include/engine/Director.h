// The director: runs one scene at a time, steps the clock, owns the scheduler, the action
// manager and the touch dispatcher, and maps the design resolution onto the frame.
#pragma once

#include <memory>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class Scene;
class Renderer;

enum class ResolutionPolicy { ExactFit };

class Director {
  public:
    /// The process-wide director.
    static Director* getInstance();
    /// Ends the running scene and empties the scheduler, actions, touch handlers and pool
    /// (tests start from a clean director with it; the program calls it at exit).
    void reset();

    /// Frame size in pixels (window or surface).
    void setFrameSize(float w, float h) {
        frame_ = {w, h};
        dirty_ = true;
    }
    const Size& getFrameSize() const { return frame_; }
    /// Design resolution in points; with exact fit both axes stretch to the frame.
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    /// The design size (what the game lays out in).
    const Size& getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// Frame pixels per design point, per axis.
    float getScaleX() const { return frame_.width / design_.width; }
    float getScaleY() const { return frame_.height / design_.height; }
    /// Converts a frame pixel (origin top left) into design points (origin bottom left).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

    /// Runs the first scene at once.
    void runWithScene(Scene* scene);
    /// Replaces the running scene (no transition); the old one is destroyed at the swap.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    /// True while a replacement waits for the next frame.
    bool hasPendingScene() const { return static_cast<bool>(next_); }

    /// Hands the back key to the running scene's layers that enabled keypad input (topmost first).
    void dispatchBackKey();
    /// Advances the game by `dt` seconds: network and host replies, actions, updates, timers,
    /// then a pending scene swap. Does nothing while animation is stopped.
    void step(float dt);
    /// Draws the running scene into `r`.
    void drawScene(Renderer& r);
    /// Ends the frame: releases what was parked in the release pool.
    void endFrame();

    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }
    /// Stops stepping (background); `startAnimation` resumes.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Pauses the game clock (drawing goes on).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    Scheduler* getScheduler() { return scheduler_.get(); }
    ActionManager* getActionManager() { return actions_.get(); }
    TouchDispatcher* getTouchDispatcher() { return touch_.get(); }

    /// Frames stepped and game seconds simulated since start.
    long long getTotalFrames() const { return frames_; }
    double getGameSeconds() const { return gameSeconds_; }
    /// Set when something on screen changed since the last draw: a node on stage changed how
    /// it looks, a child came or went, particles moved, the scene was swapped. Stepping alone
    /// does not set it, so a screen at rest is not drawn again.
    bool needsRedraw() const { return dirty_; }
    /// Asks for the next draw (the window was uncovered or resized).
    void markDirty() { dirty_ = true; }

  private:
    Director();
    void swapScene();

    Size frame_{640, 960};
    Size design_{320, 480};
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touch_;
    void makeSystems();
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool paused_ = false;
    long long frames_ = 0;
    double gameSeconds_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
