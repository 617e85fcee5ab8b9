/*
 * Works out a battle's numbers and choices without drawing anything or starting a timer. The free
 * functions depend on their arguments alone, and chance comes in as a drawn number or a draw
 * function, so the same draws give the same result. The small clocks and the gradient keep state
 * between calls: their owner has to call them at a steady pace and act on what they return.
 */
#include "battle/BattleRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace BattleRules {

int addScore(int total, int gain) {
    // Adding in 64 bits keeps the sum exact before it is clamped: 2147483647 + 100 stays
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + gain;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int linkScore(int tiles, int combo) {
    // This also keeps n - 2 above zero for the fractional power. Three tiles give (48 + 87) x 1 =
    // 135, and in combo 5 that becomes 135 x 1.5 = 202.5, cut to 202.
    if (tiles < 3) return 0;
    // Single precision throughout: scores are compared with the server's and with older
    // results, and a double differs by a point now and then (10 tiles in combo 16).
    const float n = static_cast<float>(tiles);
    const float base = std::trunc((16.0f * n + 87.0f) * std::pow(n - 2.0f, 1.2f));
    const float factor = 1.0f + 0.1f * static_cast<float>(std::max(combo, 0));
    return static_cast<int>(std::trunc(base * factor));
}

int carrotTagFor(int held) {
    if (held <= 2) return 0;
    return held > 8 ? kBlueCarrotTag : kCarrotTag;
}

int carrotValue(int tag) {
    if (tag == kCarrotTag) return 1;
    if (tag == kBlueCarrotTag) return 10;
    return 0;
}

// Ten tiles: the first three earn nothing, the next six 1 each and the tenth 10, so 16.
int carrotsForLink(int tiles) {
    int total = 0;
    for (int held = 0; held < tiles; ++held) total += carrotValue(carrotTagFor(held));
    return total;
}

int counterStep(int shown, int target, int frame) {
    if (frame >= kCounterFrames) return target;
    // Whole-number division moves nothing when the gap is under 5, so the last frame has to jump.
    // From 0 to 100 it shows 20, 36, 48, 58, 66, 100.
    return shown + (target - shown) / 5;
}

int energyStep(int shown, int target) {
    if (shown < target) return shown + 1;
    if (shown > target) return shown - 1;
    return shown;
}

// The test for 10 or more keeps out combo 0, which also divides by 10.
bool superAttackDue(int combo, int roll) { return combo >= 10 && combo % 10 == 0 && roll <= 6; }

bool QuietTicks::tick() {
    if (ticks < 3) {
        ++ticks;
        return true;
    }
    ticks = 0;
    return false;
}

ComboStrip::Step ComboStrip::advance() {
    // From idle, seven clearings take chainStep from -1 to 6; the eighth reports Full and leaves
    // it at 6 until reset().
    if (chainStep <= 5) {
        ++chainStep;
        return Step::Lit;
    }
    return Step::Full;
}

bool SuperClock::startFromChain() {
    if (running()) return false;
    fromChain = true;
    ticks = 0;
    return true;
}

bool SuperClock::startFromElement() {
    const bool replaced = fromChain;
    fromChain = false;
    fromElement = true;
    // Starting at 1 with a limit of 10 gives nine running calls and an end on the tenth. A chain
    // start from 0 with a limit of 8 gives eight and ends on the ninth.
    ticks = 1;
    return replaced;
}

SuperClock::Tick SuperClock::tick(bool paused) {
    if (paused) return Tick::Paused;
    if (ticks < limit()) {
        ++ticks;
        return Tick::Running;
    }
    ticks = 0;
    fromChain = fromElement = false;
    return Tick::Ended;
}

namespace {

struct Walk {
    int channel;  // 0 r, 1 g, 2 b
    int dir;
};
// Each phase finds its channel at the end the walk leaves from, so the order of entries matters.
// From red, this wheel passes yellow, green, cyan, blue and magenta; the other takes them in
// reverse.
constexpr std::array<Walk, 6> kForward{{{1, +1}, {0, -1}, {2, +1}, {1, -1}, {0, +1}, {2, -1}}};
constexpr std::array<Walk, 6> kBackward{{{2, +1}, {0, -1}, {1, +1}, {2, -1}, {0, +1}, {1, -1}}};
constexpr int kLow = 139, kHigh = 255, kStride = 20;

void walk(engine::Color3B& c, int& phase, const std::array<Walk, 6>& wheel) {
    const Walk w = wheel[static_cast<std::size_t>(phase)];
    uint8_t* ch = w.channel == 0 ? &c.r : w.channel == 1 ? &c.g : &c.b;
    // The range of 116 is no multiple of 20, so the sixth step is cut short: 139, 159, 179, 199,
    // 219, 239, 255. Without the clamp the equality test below would miss the end and the phase
    // would not change.
    const int v = std::clamp(*ch + w.dir * kStride, kLow, kHigh);
    *ch = static_cast<uint8_t>(v);
    if (v == (w.dir > 0 ? kHigh : kLow)) phase = (phase + 1) % 6;
}

}  // namespace

void GradientCycle::step() {
    walk(start, startPhase, kForward);
    walk(end, endPhase, kBackward);
}

CountdownStep countdownStep(int state) {
    switch (state) {
        case 0:
            return {"donghua3.png", -1};  // sound_effect_Time
        case 1:
            return {"donghua4.png", -2};  // sound_effect_Time1
        case 2:
            return {"donghua5.png", -3};  // sound_effect_Time2
        default:
            return {"donghua6.png", 0};  // sound_effect_Time3
    }
}

// Order is kept: {0, 7, 4} becomes {7, 4, -1}.
std::array<int, 3> packTeam(const std::array<int, 3>& slots) {
    std::array<int, 3> packed{{-1, -1, -1}};
    std::size_t next = 0;
    for (int pet : slots)
        if (pet != -1 && pet != 0) packed[next++] = pet;
    return packed;
}

BoardProps planBoardProps(const std::array<bool, 8>& chosen, const std::function<int(int)>& draw) {
    BoardProps p;
    p.dropSuperBomb = chosen[0];
    p.dropColourBomb = chosen[1];
    p.dropHpPotion = chosen[2];
    p.dropShield = chosen[3];
    p.sprint = chosen[4];
    p.dropElement = chosen[6];
    p.brush = chosen[7];
    // The bundle must be opened before the timing below, which reads p.sprint. With shield, sprint
    // and element all taken, a single draw of 3 sets clearings 5, 6 and 7.
    if (chosen[5]) p.dropColourBomb = p.dropSuperBomb = p.dropHpPotion = p.sprint = true;
    if (p.dropShield) p.shieldAtCheck = 2 + draw(5);
    if (p.sprint) p.sprintAtCheck = p.dropShield ? p.shieldAtCheck + 1 : 2 + draw(5);
    if (p.dropElement) p.elementAtCheck = p.sprint ? p.sprintAtCheck + 1 : 2 + draw(5);
    // The potion waits until a pet is down to half its hit points.
    return p;
}

bool propChosen(const std::array<bool, 8>& chosen, int kind) {
    if (kind < 0 || kind > 7) return false;
    if (chosen[static_cast<std::size_t>(kind)]) return true;
    return chosen[5] && (kind == 0 || kind == 1 || kind == 2 || kind == 4);
}

int pickOfferedProp(const std::array<bool, 8>& chosen, const std::function<int(int)>& draw) {
    // The fixed number of draws ends the loop even when every kind is already chosen.
    for (int i = 0; i < 10; ++i) {
        const int k = draw(8);
        if (k == 5 || propChosen(chosen, k)) continue;
        return k;
    }
    return -1;
}

int offerPrice(int kind) {
    if (kind == 5) return 0;
    return kind == 4 ? 40 : 10;
}

// The position in this list is also the index into the shown counts and the result of
// pickTipsPanel(), so reordering it shifts all three.
const std::array<const char*, 5> kTipsPanels = {
    "UIBZbishaji.ccbi", "UIBZbuzhuochenggong.ccbi", "UIBZchongwushangdian.ccbi",
    "UIBZchongwutouxiang.ccbi", "UIBZzidanshengji.ccbi"};

int pickTipsPanel(int pick, const std::array<int, 5>& shown) {
    // The search does not wrap round: pick 3 with counts {0, 0, 0, 3, 1} gives 4, and with {0, 0,
    // 0, 3, 3} it gives -1.
    for (int i = std::max(pick, 0); i < 5; ++i)
        if (shown[static_cast<std::size_t>(i)] < kTipsShowLimit) return i;
    return -1;
}

std::string tipsCounterKey(const std::string& file) {
    const std::string ext = ".ccbi";
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}

// Scores {500, 300, 0} give 1, the friend with 300.
int friendToBeatAtStart(const std::vector<int>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (scores[i] == 0) return static_cast<int>(i) - 1;
    return static_cast<int>(scores.size()) - 1;
}

}  // namespace BattleRules
