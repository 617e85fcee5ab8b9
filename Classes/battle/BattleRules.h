// The battle's bookkeeping that needs no screen: what a link scores and earns, how the display's
// numbers roll, when a combo may fire the super attack, the combo strip, the super-mode clock,
// the start countdown's steps and the choices made before a battle. The battle layer drives
// these from its touch handlers and one-second ticks; tests call them directly.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace BattleRules {

// ---- Score and carrots ----

/// `total` + `gain`, held at the largest int: scores are stored as ints, and a marathon battle
/// must not wrap round to a negative best.
int addScore(int total, int gain);

/// Score of a clearing of `tiles` tiles during combo `combo` (0 after a quiet spell):
/// trunc((16 n + 87) (n - 2)^1.2), then trunc(that x (1 + 0.1 c)), in single precision.
int linkScore(int tiles, int combo);

inline constexpr int kCarrotTag = 51111115;      // worth 1
inline constexpr int kBlueCarrotTag = 59999995;  // worth 10
/// Tag of the carrot a tile earns when it joins a link already holding `held` tiles; 0 when
/// it earns none (the first three tiles).
int carrotTagFor(int held);
/// Carrots a carrot sprite of `tag` is worth (0 for other tags).
int carrotValue(int tag);
/// Carrots a whole link of `tiles` tiles earns.
int carrotsForLink(int tiles);

// ---- Display counters ----

inline constexpr int kCounterFrames = 6;
/// The shown value on frame `frame` (1..6) of the number animation: a fifth of the way to
/// `target` per frame, `target` itself on the last one.
int counterStep(int shown, int target, int frame);
/// The energy number moves one per frame toward its total.
int energyStep(int shown, int target);

// ---- Combo count ----

/// Whether clearing number `combo` of one combo fires the pets' super attack, given a draw
/// `roll` of 0..9 (7 chances in 10 on every tenth clearing). The caller adds the conditions
/// of the fight (no attack under way, battle not halted).
bool superAttackDue(int combo, int roll);

/// The 3-second timeout shared by the combo label and the combo strip: the first call comes
/// at once after a clearing, then one a second; the call that finds three ticks counted ends
/// it.
struct QuietTicks {
    int ticks = 0;
    /// One call; true while the timeout runs on (call again in 1 s), false when it has run out
    /// (the count is back at 0).
    bool tick();
};

// ---- Combo strip ----

/// Rows of cell backgrounds lit by quick clearings (1 = bottom row .. 6 = top row).
struct ComboStrip {
    enum class Step { Lit, Full };
    int chainStep = -1;  // -1 idle, 0 counting but nothing lit, 1..6 rows lit
    /// A clearing: the next row lights (`Lit`, `chainStep` tells which; 0 lights none), or the
    /// strip is full and super mode may start (`Full`).
    Step advance();
    /// The strip has gone quiet or super mode ended: back to idle.
    void reset() { chainStep = -1; }
};

// ---- Super mode ----

struct SuperClock {
    enum class Tick { Paused, Running, Ended };
    bool fromChain = false;    // kind 0: the combo strip filled
    bool fromElement = false;  // kind 1: an element-power tile
    int ticks = 0;
    bool running() const { return fromChain || fromElement; }
    /// Kind 0 from the full strip; false (nothing changes) while any super mode runs.
    bool startFromChain();
    /// Kind 1; a running kind 0 is replaced (true is returned when one was).
    bool startFromElement();
    /// The last tick: kind 1 runs 10 ticks, kind 0 eight (it ends on its ninth call).
    int limit() const { return fromElement ? 10 : 8; }
    /// One call of the one-second timer. A paused battle counts nothing; at the limit super
    /// mode ends and both flags clear.
    Tick tick(bool paused);
    /// The team fell: the next call ends super mode.
    void finishNow() { ticks = 10; }
};

/// The kind 0 overlay's gradient: two end colours whose channels walk between 139 and 255 in
/// steps of 20, one channel per phase, six phases round the colour wheel.
struct GradientCycle {
    engine::Color3B start{255, 139, 139};
    engine::Color3B end{255, 139, 139};
    int startPhase = 0, endPhase = 0;
    /// One step (every 0.1 s): the start colour walks the wheel forward, the end colour back.
    void step();
};

// ---- Start countdown ----

/// Picture and sound of the countdown step shown while `gameState` is `state` (0..3).
struct CountdownStep {
    const char* picture;
    int sound;  // sound table id
};
CountdownStep countdownStep(int state);
inline constexpr float kCountdownStepSeconds = 0.6f;
inline constexpr float kCountdownGapSeconds = 0.1f;

// ---- Set-up ----

/// The team's pet numbers with empty slots (-1 or 0) closed up from the back.
std::array<int, 3> packTeam(const std::array<int, 3>& slots);

/// What the props chosen before the battle put on the board (prop kinds 0..7).
struct BoardProps {
    bool dropSuperBomb = false, dropColourBomb = false, dropHpPotion = false, dropShield = false,
         sprint = false, dropElement = false, brush = false;
    int shieldAtCheck = 0, sprintAtCheck = 0, elementAtCheck = 0;
    std::optional<int> hpPotionAtCheck;  // not due until a pet is hurt enough in the battle
};
/// Flags from the chosen kinds, then the clearings at which the shield, the sprint and the
/// element tile come (2 + a draw of 0..4 each, one after the other when taken together).
/// `draw(n)` gives a uniform integer in [0, n).
BoardProps planBoardProps(const std::array<bool, 8>& chosen, const std::function<int(int)>& draw);

/// Whether prop kind `kind` counts as bought (kinds 0, 1, 2 and 4 also through the bundle).
bool propChosen(const std::array<bool, 8>& chosen, int kind);
/// The prop kind offered before the battle: up to ten draws of 0..7, skipping the bundle and
/// kinds already chosen; -1 when the ten draws find none.
int pickOfferedProp(const std::array<bool, 8>& chosen, const std::function<int(int)>& draw);
/// Diamonds the offer of `kind` costs (the sprint 40, its free introduction (5) nothing).
int offerPrice(int kind);

/// The five tips panels, in the order a used-up pick falls through.
extern const std::array<const char*, 5> kTipsPanels;
/// Times a tips panel is shown in the game's life.
inline constexpr int kTipsShowLimit = 3;
/// Index of the tips panel shown for pick `pick` (0..4) given each panel's shown count; -1
/// when the pick and every panel after it have been shown enough.
int pickTipsPanel(int pick, const std::array<int, 5>& shown);
/// The stored-settings key that counts a tips panel ("UIBZbishaji" for "UIBZbishaji.ccbi").
std::string tipsCounterKey(const std::string& file);

// ---- Friend display ----

/// Index of the friend whose best score is the next to beat at battle start: the one just
/// before the first friend with a score of 0 (the last when none is 0); -1 for an empty list
/// or a first friend of 0. `scores` run from the highest down.
int friendToBeatAtStart(const std::vector<int>& scores);

}  // namespace BattleRules
