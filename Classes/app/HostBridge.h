// The effects of the host's three callbacks (the calls into the host are UserContent's
// `diaoyongJavaFunc` family).
#pragma once

#include <functional>
#include <string>

class HostBridge {
  public:
    /// Hands the three callbacks to the host of `engine::services()`.
    static void install();

    /// Purchase result or host request: -2 init again, -4 daily tasks, else a purchase result.
    static void goumaiCallBackByJava(int code);
    /// Offer-wall points: >= 1 remembered, -1 credits what was remembered.
    static void dianleCallBackByJava(int value);
    /// Diamonds earned on the second offer wall.
    static void wpCallBackByJava(int diamonds);

    /// Offer-wall points waiting for the host to clear them.
    static int& pendingDianle;
    /// Called after the callbacks changed the diamonds while the hub is shown.
    static std::function<void()>& onDiamondsChanged;
    /// Called for code -4 while the hub is shown (opens the daily tasks).
    static std::function<void()>& onOpenDailyTasks;
};
