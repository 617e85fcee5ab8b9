// The hub stages' overlay: the screen darkened but for one window over the control the player
// is to press, four corner pieces framing it, the guide's text panel and its pointing hand.
// Only touches inside the window get through, and each moves the stage on (GuideRules).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/Layer.h"
#include "engine/Types.h"

class GameLayer;
class TeachViewUI;

class PlayerGuide : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(PlayerGuide)
    static constexpr int kTag = 2456;
    static constexpr int kZOrder = 110;
    static constexpr int kTouchPriority = -201;
    /// The dark layer's opacity (75 %) and the corner pieces'.
    static constexpr uint8_t kDarkOpacity = 191;
    static constexpr uint8_t kCornerOpacity = 178;

    bool init() override;

    /// The guide on `host` (by its tag), or a new one added there; null when none can be made.
    static PlayerGuide* on(engine::Node* host);
    /// The guide on `host`, null when there is none.
    static PlayerGuide* find(const engine::Node* host);
    /// The guide over the running scene's layer, null when there is none.
    static PlayerGuide* shown();

    /// The window moves to the current step's (the profile's `teachStep`) of `stage`, with the
    /// dark layer, the corners, the step's text and the hand.
    void ShowRectPoint(int stage);
    /// The dark layer and the text panel go; until the next `ShowRectPoint` there is no window
    /// and every touch is swallowed. The guide itself stays.
    void removeLayer();

    /// Fills the battle's hooks of the props stage (PlayerGuideBattle.cpp): the guide over the
    /// battle at the current step, re-pointed when the capture notice comes and goes, and the
    /// fight started when the lesson is over.
    static void attachToBattle(GameLayer* battle);

    /// The report's "tutorial": `Teaching`, `teachMode`, `teachStep` and the guide's window on
    /// screen (`x`, `y`, `w`, `h` in design points, origin bottom left), or null.
    static void registerReport();

    /// The window in design points; none while closed.
    const std::optional<engine::Rect>& window() const { return window_; }
    TeachViewUI* textPanel() const { return text_; }

    /// The props stage's battle starts its fight (step 7 of stage 5).
    std::function<void()> onStartPlay;

    bool onTouchBegan(engine::Touch* touch) override;

  private:
    void drawDark(const engine::Rect& hole, bool whole, uint8_t opacity);
    void drawCorners(const engine::Rect& box, uint8_t opacity);
    void showText(const engine::Rect& box, bool whole);
    /// Lowest and highest point of the text panel's character and bubble, as laid out.
    std::pair<float, float> textBand() const;
    /// The touch inside the window: the stage's transition. True when the touch is kept.
    bool advance();

    std::optional<engine::Rect> window_;
    engine::Node* layer_ = nullptr;  // the dark strips and the corners
    TeachViewUI* text_ = nullptr;
    engine::Size screen_;
};
