// The super-mode overlay: thirty stars rising over the battle's background, over a gradient
// that cycles its colours (kind 0, the combo strip's super mode and the sprint's dash) or a
// dark one (kind 1, the element power). Pausing the battle stills it; resuming brings new
// stars.
#pragma once

#include <vector>

#include "battle/BattleRules.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MoLayer : public engine::Layer {
  public:
    std::string getClassName() const override { return "MoLayer"; }
    /// An overlay of kind 0 (cycling gradient) or 1 (dark gradient).
    static MoLayer* create(int kind);
    bool initWithKind(int kind);

    static constexpr int kStars = 30;
    /// Removes the stars and stops the colour cycling.
    void pauseOverlay();
    /// Thirty new stars and the cycling again.
    void resumeOverlay();
    bool isOverlayPaused() const { return paused; }
    /// One step of the kind 0 colour cycle.
    void cycleColours(float dt = 0);

    int kind = 0;
    bool paused = false;
    engine::LayerGradient* gradient = nullptr;
    BattleRules::GradientCycle colours;
    std::vector<engine::Sprite*> stars;

  private:
    void addStars();
    void riseAgain(engine::Node* star);
};
