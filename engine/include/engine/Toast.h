// Short notices over whatever scene runs ("copied to the clipboard"): a line of text on a dark
// strip near the bottom of the screen that stays a few seconds and fades out. They live outside
// the scene graph, so a scene swap does not cut them short, and they take no touches. Time is
// the director's step (a paused game's too; a stopped one keeps its toast), so tests step it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Renderer;

class Toasts {
  public:
    /// Seconds a toast is shown at full strength, then the seconds it takes to fade out.
    static constexpr float kHoldSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;
    /// Toasts on screen at once; a newer one pushes the oldest off.
    static constexpr std::size_t kMaxShown = 3;
    /// Texts kept for `recent`, oldest dropped first.
    static constexpr std::size_t kHistory = 10;

    /// The process-wide toasts (stepped and drawn by the director).
    static Toasts& instance();

    /// Shows `utf8` from now on; an empty text is ignored.
    void show(const std::string& utf8);
    /// Ages the toasts by `dt` seconds and removes the ones that have faded out.
    void update(float dt);
    /// Draws the shown toasts over a frame of `design` points.
    void draw(Renderer& r, const Size& design);

    struct Shown {
        std::string text;
        float age = 0;          // seconds since shown
        uint8_t opacity = 255;  // what it is drawn with now
    };
    /// Toasts on screen, oldest first.
    std::vector<Shown> shown() const;
    bool empty() const { return live_.empty(); }
    /// The last texts shown (still on screen or not), oldest first.
    const std::deque<std::string>& recent() const { return recent_; }
    /// Removes every toast and forgets the history (tests, the director's reset).
    void clear();

  private:
    struct Live {
        std::string text;
        float age = 0;
        RefPtr<Node> node;  // strip and label, built at the first draw
    };
    static uint8_t opacityAt(float age);
    static RefPtr<Node> build(const std::string& text, const Size& design);

    std::deque<Live> live_;
    std::deque<std::string> recent_;
};

}  // namespace engine
