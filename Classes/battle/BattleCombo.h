// The combo and super mode: the combo count's sign and its three-second timeout, the combo
// strip lit on the cell backgrounds row by row, and super mode (started by the full strip or an
// element tile) with its overlay and its clock of whole seconds of play. The battle owns one;
// its timers and sprites live on the battle's layer (the numbers are BattleRules).
#pragma once

#include <optional>

#include "battle/BattleRules.h"
#include "engine/Types.h"

class GameLayer;
class MoLayer;
namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

class BattleCombo {
  public:
    explicit BattleCombo(GameLayer& battle) : battle_(battle) {}
    BattleCombo(const BattleCombo&) = delete;
    BattleCombo& operator=(const BattleCombo&) = delete;

    // Timer keys of the one-second ticks (the pause stops them, the resume arms them again).
    static constexpr const char* kComboTimeoutKey = "setGameMaxButterNumber";
    static constexpr const char* kStripTimeoutKey = "setGameButterNumber";
    static constexpr const char* kSuperClockKey = "setSupVis";

    /// The combo picture and number beside the front pet (z 13, hidden).
    void addLianjiNumber();
    /// Shows the combo count `n` (every clearing); a tenth may start a super attack.
    void setLianjiNumber(int n);
    /// Restarts the combo's 3-second timeout.
    void setGameMaxButterUI();
    /// One call of the combo's timeout.
    void setGameMaxButterNumber();
    /// Hides the combo display and the combo count goes back to 0.
    void setLianjiNumberVisible();

    /// Advances the combo strip (every clearing but the closing detonation); the full strip
    /// starts super mode.
    void setBoxUI();
    /// Lights the strip's row (1 = bottom .. 6 = top).
    void setBoxLayerUISprite();
    /// 1: every cell background blinks; 0: the blinking stops, every cell at full opacity.
    void setBoxLayerUISpriteOp(int op);
    /// Every cell background back to its unlit picture.
    void RemoveBoxLayerUISprite();
    /// One call of the strip's 3-second timeout.
    void setGameButterNumber();

    /// Super mode of kind 1 starts (kind 0 is started by the full strip); either kind adds the
    /// overlay if there is none and starts the super-mode music.
    void addMoLayerUI(int kind);
    /// Takes the overlay away.
    void removeMoLayerUI();
    /// One call of the super-mode timer.
    void setSupVis();
    /// Runs the super-mode timer from the part of a second already played.
    void armSuperClock();
    /// Super mode, if on, ends at once (the team fell).
    void endSuperModeNow();
    /// The sprint's dash begins: the kind 0 overlay and the blinking cells.
    void beginDashOverlay();
    /// The dash is over: its overlay goes unless super mode is on.
    void endDash();

    /// The timeouts and the super-mode clock stop for a pause, and go on from where they stood.
    void pause();
    void resume();

    /// Super mode of either kind runs.
    bool isSuperMode() const { return fromChain_ || fromElement_; }
    bool superFromChain() const { return fromChain_; }
    bool superFromElement() const { return fromElement_; }
    const BattleRules::ComboStrip& strip() const { return strip_; }
    const BattleRules::SuperClock& superClock() const { return superClock_; }
    MoLayer* overlay() const { return overlay_; }
    engine::Sprite* comboImage() const { return comboImage_; }
    engine::LabelAtlas* comboLabel() const { return comboLabel_; }

    /// Super mode as the rules see it, set without playing up to it (tests and tools).
    struct Moment {
        std::optional<bool> fromChain{}, fromElement{};
    };
    void placeAt(const Moment& m);

  private:
    /// The two flags follow the clock when it starts and ends.
    void mirrorSuperFlags();

    GameLayer& battle_;
    MoLayer* overlay_ = nullptr;
    engine::Sprite* comboImage_ = nullptr;
    engine::LabelAtlas* comboLabel_ = nullptr;
    engine::Vec2 comboImageAt_, comboLabelAt_;
    BattleRules::QuietTicks comboQuiet_;  // `comboTicks`
    BattleRules::ComboStrip strip_;       // `chainStep`
    BattleRules::QuietTicks chainQuiet_;  // `chainTicks`
    BattleRules::SuperClock superClock_;  // `superTicks`
    double superElapsed_ = 0;             // of the super-mode second under way
    bool fromChain_ = false, fromElement_ = false;
};
