// The application object: screen set-up at launch and the background / foreground round trip.
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Types.h"

class AppDelegate : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Design size for a frame: 320 x 568 on a frame exactly 1136 pixels high, else 320 x 480.
    static engine::Size designSizeFor(const engine::Size& frame);
    /// Resource size for a frame: 640 x 1136 or 640 x 960.
    static engine::Size resourceSizeFor(const engine::Size& frame);
    /// The host's device id, or the fallback when the host has none.
    static std::string deviceIdFromHost();
};
