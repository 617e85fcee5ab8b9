// The hub stages of the tutorial as plain data: which window each step opens on the screen,
// how the overlay looks there, and what a touch inside the window does.
#pragma once

#include <array>
#include <optional>

#include "engine/Types.h"

class GuideRules {
  public:
    static constexpr int kFirstStage = 3;
    static constexpr int kLastStage = 6;

    /// Steps of a hub stage (0 for anything that is not one).
    static int stepCount(int stage);
    static bool isStage(int stage) { return stage >= kFirstStage && stage <= kLastStage; }

    /// The step's table entry (x, y, w, h) as the start scene left it for this screen.
    static std::array<int, 4> entry(int stage, int step);
    /// The window of a step in design points (lower-left corner and size): the table entry,
    /// the whole `screen` for the steps that take any touch, none outside the stages.
    static std::optional<engine::Rect> window(int stage, int step, const engine::Size& screen);
    /// Steps whose window any touch on the screen advances.
    static bool wholeScreen(int stage, int step);
    /// Steps whose dark layer and corners are not drawn (the control below is shown as it is).
    static bool transparent(int stage, int step);

    /// Height of the strip along the top of the screen that holds the hub's bar and the title
    /// of the panel that is open.
    static constexpr float kTitleBand = 62;
    /// How far the guide's text panel is moved up (positive) or down so that its character
    /// and bubble, spanning `bandBottom`..`bandTop` where the panel stands at rest, cover
    /// neither the title strip nor the step's `window` (none for the steps that take any
    /// touch). Under the title strip when the window leaves room, else under the window; on
    /// a screen with room for neither, where it covers the least of the window.
    static float textLift(const std::optional<engine::Rect>& window, float screenHeight,
                          float bandBottom, float bandTop);

    /// What a touch inside the window does at (stage, step).
    struct Transition {
        int nextStep = 0;
        int teachMode = 0;       // the stage that runs next; 0 keeps it
        int teaching = 0;        // `Teaching` is raised to this (saved); 0 leaves it
        bool close = false;      // the dark layer and the text go; no window until re-pointed
        bool pointNext = false;  // the window moves to the next step's at once
        bool remove = false;     // the whole overlay goes
        bool startPlay = false;  // the battle of the props stage starts its fight
        bool pass = false;       // the touch reaches the control under the window
    };
    /// Nullopt outside the stages.
    static std::optional<Transition> transition(int stage, int step);
};
