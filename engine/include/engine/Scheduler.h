// Deterministic timers and per-frame updates. Nothing reads a clock: the director passes each
// frame's time in. The same frame times give the same callbacks in the same order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    /// Registers a timer for `target` under `key` (an existing one is replaced): first call after
    /// `delay` + `interval` seconds, then every `interval`; `repeat` extra calls (-1 forever).
    /// An interval of 0 fires every frame with the frame's time.
    void schedule(Node* target, const std::string& key, Callback cb, float interval, int repeat,
                  float delay, bool paused);
    void unschedule(Node* target, const std::string& key);
    /// Stops the timers and the update of `target`.
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    /// Calls target->update(dt) every frame; lower priority runs first, then insertion order.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Engine-level per-frame hooks (the action manager), run before node updates.
    void addSystemUpdate(Callback cb) { systemUpdates_.push_back(std::move(cb)); }

    /// Advances every timer by `dt` seconds.
    void update(float dt);
    /// Scales every frame time (1 = real time).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    /// Live timers (for tests and reports).
    std::size_t timerCount() const;

  private:
    struct Timer {
        Node* target;
        std::string key;
        Callback cb;
        double interval;
        int repeat;
        double delay;
        double elapsed = 0;
        double nextFire = 0;
        int fired = 0;
        bool dead = false;
    };
    struct UpdateEntry {
        Node* target;
        int priority;
        unsigned order;
        bool dead = false;
    };
    static bool runsBefore(const UpdateEntry& a, const UpdateEntry& b);
    Timer* find(const Node* target, const std::string& key) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    std::unordered_map<const Node*, bool> paused_;  // target -> paused
    std::vector<Callback> systemUpdates_;
    unsigned nextOrder_ = 0;
    bool updating_ = false;
    bool updatesUnsorted_ = false;
    float timeScale_ = 1;
};

}  // namespace engine
