#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Voices.h"

namespace snd::music {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr int kStepsPerBar = 16;  // sixteenth notes in 4/4

// Everything that makes one tune itself. Patterns are one character per sixteenth:
// an onset ('x', or a bass note name), '-' holds the previous note, '.' is silence.
struct Song {
    Mood mood;
    double bpm;
    int key;  // MIDI note of the tonic, around octave 3
    bool minor;
    int leadBase;                      // semitones from the key to the lead's home note
    std::vector<int> chords;           // scale degree of each bar's chord; the number of bars
    std::vector<std::string> rhythms;  // two-bar lead rhythms the melody is built from
    std::string bass;                  // 'R' root, '3' third, '5' fifth, 'O' root an octave up
    std::string arp;                   // digits: chord tone 0 root, 1 third, 2 fifth, 3 octave
    std::string kick, snare, hat, openHat;
    float swing;     // how far (in sixteenths) off-beat eighths are pushed late
    float leadGate;  // fraction of a note's written length that sounds
    bool pad, counter, octaveDouble;
    uint64_t seed;
};

const Song& song(Mood mood) {
    // The hub and menus: unhurried, soft, a gentle plucked arpeggio and pads.
    static const Song menu{Mood::Menu,
                           104,
                           53,
                           false,
                           12,
                           {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 4},
                           {"x-----x-x-------x---x---x-------", "x---x---x-x-x---x-----------....",
                            "x-------x---x---x---x---x---x---"},
                           "R-----5-O-----5-",
                           "0.1.2.3.2.1.2.1.",
                           "x.........x.....",
                           "....x.......x...",
                           "..x...x...x...x.",
                           "",
                           0.0f,
                           0.95f,
                           true,
                           false,
                           false,
                           11};
    // A battle: bright and driving, syncopated lead over bouncing eighth-note bass.
    static const Song battle{
        Mood::Battle,
        140,
        50,
        false,
        24,
        {0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 1, 3, 4, 4},
        {"x-x-..x-x-x-x---x-x-..x-x---x---", "x---x-x-..x-x-x-x-x-x-x-x-------",
         "..x-x-x-x---x-x-x-x-..x-x---x-x-"},
        "R.R.O.R.R.R.O.5.",
        "0.2.1.2.0.2.1.2.",
        "x.....x.x...x...",
        "....x.......x...",
        "x.x.x.x.x.x.x.x.",
        "..............x.",
        0.0f,
        0.85f,
        true,
        true,
        false,
        23};
    // Super mode: faster, minor, four on the floor, running arpeggios, lead doubled.
    static const Song super{
        Mood::Super,
        160,
        57,
        true,
        12,
        {0, 5, 2, 6, 0, 5, 2, 6, 3, 4, 5, 6, 3, 4, 5, 6},
        {"x-xxx-x-x-xxx-x-x-xxx-x-x-x-x---", "x-x-x-xxx-x-x-x-xxxxx-x-x---x---"},
        "R.O.R.O.R.O.R.O.",
        "0123012301230123",
        "x...x...x...x...",
        "....x.......x...",
        "xxxxxxxxxxxxxxxx",
        "..x...x...x...x.",
        0.0f,
        0.75f,
        false,
        true,
        true,
        37};
    // The task game: playful, swung, staccato hops with a mallet doubling over a soft bed.
    static const Song task{Mood::Task,
                           124,
                           55,
                           false,
                           12,
                           {0, 3, 4, 0, 0, 3, 1, 4, 5, 3, 0, 4, 3, 4, 0, 4},
                           {"x.x.x...x.x.x...x.x.x.x.x...x...", "x...x.x.x...x.x.x.x...x.x.x.....",
                            "x.x...x.x.x...x.x...x.x.x.x.x..."},
                           "R...5...O...5...",
                           "..0...1...2...1.",
                           "x.......x.x.....",
                           "....x.......x...",
                           "x.x.x.x.x.x.x.x.",
                           "",
                           0.33f,
                           0.5f,
                           true,
                           false,
                           false,
                           51};
    switch (mood) {
        case Mood::Menu:
            return menu;
        case Mood::Battle:
            return battle;
        case Mood::Super:
            return super;
        case Mood::Task:
            break;
    }
    return task;
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int mod7(int a) { return ((a % 7) + 7) % 7; }

// Semitones above the key of a scale index (0 = tonic, 7 = tonic an octave up, -1 = the
// leading note below).
int semis(const Song& s, int idx) {
    const auto& scale = s.minor ? kMinor : kMajor;
    return 12 * floorDiv(idx, 7) + scale[mod7(idx)];
}

int bars(const Song& s) { return static_cast<int>(s.chords.size()); }
int chordAt(const Song& s, int step) { return s.chords[(step / kStepsPerBar) % bars(s)]; }

bool isChordTone(int idx, int root) {
    const int d = mod7(idx - root);
    return d == 0 || d == 2 || d == 4;
}

constexpr int kLow = -3, kHigh = 7;  // the lead's range in scale steps around its home note

int nearestChordTone(int idx, int root) {
    for (int d = 0; d < 4; ++d) {
        if (idx - d >= kLow && isChordTone(idx - d, root)) return idx - d;
        if (idx + d <= kHigh && isChordTone(idx + d, root)) return idx + d;
    }
    return std::clamp(idx, kLow, kHigh);
}

struct Event {
    int step = 0, len = 1, idx = 0;
    float vel = 1.0f;
};

std::vector<Event> rhythm(const std::string& pattern, int startStep) {
    std::vector<Event> out;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
        if (pattern[i] == '-' && !out.empty()) {
            ++out.back().len;
        } else if (pattern[i] != '.' && pattern[i] != '-') {
            out.push_back({startStep + i, 1, 0, (i % 4 == 0) ? 1.0f : 0.8f});
        }
    }
    return out;
}

bool strong(int step) { return step % 8 == 0; }

// The next chord tone from `from` going in `dir`, turning back at the edge of the range.
int chordToneToward(int from, int dir, int root) {
    for (int d = 1; d < 8; ++d) {
        const int idx = from + dir * d;
        if (idx < kLow || idx > kHigh) break;
        if (isChordTone(idx, root)) return idx;
    }
    return nearestChordTone(from - dir, root);
}

// A passing note a tritone from the chord's root sounds sour even on a weak beat.
int clearOfTritone(const Song& s, int idx, int root, int dir) {
    if (((semis(s, idx) - semis(s, root)) % 12 + 12) % 12 != 6) return idx;
    const int moved = idx + dir;
    return moved < kLow || moved > kHigh ? idx - dir : moved;
}

// A new two-bar melodic cell: an arch that rises then falls, moving by step between chord
// tones on the strong beats, now and then leaping a chord tone further or staying put.
std::vector<Event> freshCell(const Song& s, Rng& rng, const std::string& pattern, int bar,
                             int& prev) {
    auto cell = rhythm(pattern, bar * kStepsPerBar);
    for (size_t i = 0; i < cell.size(); ++i) {
        Event& e = cell[i];
        const int root = chordAt(s, e.step);
        int dir = (i * 2 < cell.size()) ? 1 : -1;
        if (rng.uniform() < 0.2f) dir = -dir;
        int idx;
        if (i == 0) {
            idx = nearestChordTone(prev + rng.below(3) - 1, root);
        } else if (strong(e.step) || e.len >= 4) {
            const float r = rng.uniform();
            if (r < 0.15f && isChordTone(prev, root)) {
                idx = prev;
            } else {
                idx = chordToneToward(prev, dir, root);
                if (r > 0.75f) idx = chordToneToward(idx, dir, root);
            }
        } else {
            idx = prev + dir * (rng.uniform() < 0.75f ? 1 : 2);
            if (idx > kHigh || idx < kLow) idx = prev - dir;
            idx = clearOfTritone(s, idx, root, dir);
        }
        e.idx = std::clamp(idx, kLow, kHigh);
        prev = e.idx;
    }
    return cell;
}

// The same cell `bars` later, moved with the harmony (a sequence), strong notes re-fitted to
// the new chords.
std::vector<Event> variant(const Song& s, const std::vector<Event>& src, int barsLater, int& prev) {
    std::vector<Event> out = src;
    for (Event& e : out) {
        const int oldRoot = chordAt(s, e.step);
        e.step += barsLater * kStepsPerBar;
        const int newRoot = chordAt(s, e.step);
        int shift = mod7(newRoot - oldRoot);
        if (shift > 3) shift -= 7;
        int idx = e.idx + shift;
        if (strong(e.step) || e.len >= 4) idx = nearestChordTone(idx, newRoot);
        e.idx = std::clamp(idx, kLow, kHigh);
        prev = e.idx;
    }
    return out;
}

// A phrase ending: the opening bar of `src` again, then three notes settling on the chord.
std::vector<Event> cadence(const Song& s, const std::vector<Event>& src, int bar, int& prev) {
    std::vector<Event> first;
    const int srcBar = src.empty() ? 0 : src.front().step / kStepsPerBar;
    for (const Event& e : src)
        if (e.step / kStepsPerBar == srcBar) first.push_back(e);
    auto out = variant(s, first, bar - srcBar, prev);
    auto tail = rhythm("x---x---x-------", (bar + 1) * kStepsPerBar);
    const int root = chordAt(s, tail.front().step);
    for (size_t i = 0; i < tail.size(); ++i) {
        const int target =
            i + 1 == tail.size() ? nearestChordTone(prev, root) : prev + (prev > 2 ? -1 : 1);
        tail[i].idx = std::clamp(target, kLow, kHigh);
        prev = tail[i].idx;
    }
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::vector<Event> melody(const Song& s) {
    Rng rng(s.seed);
    int prev = 2;
    const auto& r = s.rhythms;
    std::vector<Event> m;
    auto add = [&](const std::vector<Event>& cell) { m.insert(m.end(), cell.begin(), cell.end()); };
    // Two eight-bar periods: A A' B A-cadence, then A'' B' C ending on the turn back home.
    const auto a = freshCell(s, rng, r[0], 0, prev);
    add(a);
    add(variant(s, a, 2, prev));
    const auto b = freshCell(s, rng, r[1 % r.size()], 4, prev);
    add(b);
    add(cadence(s, a, 6, prev));
    add(variant(s, a, 8, prev));
    add(variant(s, b, 6, prev));
    add(freshCell(s, rng, r[2 % r.size()], 12, prev));
    add(cadence(s, a, 14, prev));
    return m;
}

// --- Rendering ---------------------------------------------------------------------------

struct Grid {
    int stepSamples;
    int steps;
    int length() const { return stepSamples * steps; }
};

Grid grid(const Song& s) {
    const int step = static_cast<int>(std::lround(kRate * 60.0 / (s.bpm * 4.0)));
    return {step, bars(s) * kStepsPerBar};
}

int onset(const Song& s, const Grid& g, int step) {
    int at = step * g.stepSamples;
    if (s.swing > 0 && step % 4 == 2) at += static_cast<int>(s.swing * g.stepSamples);
    return at;
}

// Adds a note into a loop-length bus, wrapping what rings past the end onto the start.
void addCircular(Mono& bus, const Mono& note, int offset, float gain) {
    const size_t n = bus.size();
    for (size_t i = 0; i < note.size(); ++i) bus[(offset + i) % n] += note[i] * gain;
}

double noteHz(const Song& s, int semitonesAboveKey) { return midiHz(s.key + semitonesAboveKey); }

Mono leadNote(Mood mood, double hz, double hold) {
    Mono x;
    switch (mood) {
        case Mood::Menu: {
            const auto env = adsr(0.03f, 0.15f, 0.75f, 0.2f, hold);
            const auto pitch = vibrato(constant(hz), 5.0, 0.15, 0.25);
            x = tone(hold + 0.2, Wave::Triangle, pitch, env);
            mixInto(x, tone(hold + 0.2, Wave::Pulse25, pitch, env), 0, 0.3f);
            filter(x, Filter::Lowpass, constant(2500), 0.7);
            break;
        }
        case Mood::Battle:
            x = tone(hold + 0.06, Wave::Pulse25, vibrato(constant(hz), 5.5, 0.12, 0.18),
                     adsr(0.004f, 0.08f, 0.7f, 0.06f, hold));
            filter(x, Filter::Lowpass, constant(5000), 0.7);
            break;
        case Mood::Super:
            x = tone(hold + 0.05, Wave::Square, vibrato(constant(hz), 6.0, 0.1, 0.12),
                     adsr(0.003f, 0.05f, 0.75f, 0.05f, hold));
            filter(x, Filter::Lowpass, constant(4500), 0.7);
            break;
        case Mood::Task:
            x = tone(hold + 0.05, Wave::Pulse12, constant(hz),
                     adsr(0.002f, 0.06f, 0.5f, 0.05f, hold));
            filter(x, Filter::Lowpass, constant(5000), 0.7);
            mixInto(x, mallet(hz * 2.0, 0.35), 0, 0.45f);
            break;
    }
    return x;
}

Mono bassNote(Mood mood, double hz, double hold) {
    const float sustain = mood == Mood::Task ? 0.45f : 0.8f;
    const auto env = adsr(0.004f, 0.1f, sustain, 0.05f, hold);
    Mono x = tone(hold + 0.05, Wave::Triangle, constant(hz), env);
    // A little pulse on top keeps the bass audible on small speakers.
    Mono edge = tone(hold + 0.05, Wave::Pulse25, constant(hz), env);
    filter(edge, Filter::Lowpass, constant(900), 0.7);
    mixInto(x, edge, 0, 0.3f);
    return x;
}

Mono arpNote(Mood mood, double hz, double stepSec, uint64_t seed) {
    switch (mood) {
        case Mood::Menu:
            return pluck(hz, 1.0, seed, 0.45f);
        case Mood::Battle: {
            Mono x = tone(stepSec * 1.5, Wave::Pulse12, constant(hz),
                          adsr(0.002f, 0.04f, 0.3f, 0.04f, stepSec));
            filter(x, Filter::Lowpass, constant(4000), 0.7);
            return x;
        }
        case Mood::Super: {
            Mono x = tone(stepSec * 1.5, Wave::Pulse25, constant(hz),
                          adsr(0.002f, 0.04f, 0.4f, 0.03f, stepSec * 0.8));
            filter(x, Filter::Lowpass, constant(3500), 0.7);
            return x;
        }
        case Mood::Task:
            break;
    }
    return mallet(hz, 0.35);
}

Mono padChord(Mood mood, const std::vector<double>& hz, double hold) {
    Mono x;
    for (double f : hz) {
        const auto env = adsr(0.3f, 0.3f, 0.8f, 0.4f, hold);
        if (mood == Mood::Menu) {
            mixInto(x, tone(hold + 0.4, Wave::Triangle, constant(f * 1.003), env), 0, 0.5f);
            mixInto(x, tone(hold + 0.4, Wave::Triangle, constant(f * 0.997), env), 0, 0.5f);
        } else {
            Mono saw = tone(hold + 0.4, Wave::Saw, constant(f * 1.002), env);
            filter(saw, Filter::Lowpass, constant(1200), 0.7);
            mixInto(x, saw, 0, 0.5f);
        }
    }
    return x;
}

struct Kit {
    Mono kick, snare, hat, openHat;
};

Kit kit(Mood mood) {
    Kit k;
    const bool soft = mood == Mood::Menu;
    k.kick = soft ? kick(110, 50, 0.25) : kick(160, 48, 0.3);
    k.snare = noise(0.2, 301, Filter::Bandpass, constant(soft ? 2500 : 1800), 0.8,
                    perc(0.001, soft ? 0.03 : 0.06));
    mixInto(k.snare, tone(0.1, Wave::Triangle, glide(220, 160, 0.05), perc(0.001, 0.03)), 0,
            soft ? 0.2f : 0.6f);
    k.hat = noise(0.06, 302, Filter::Highpass, constant(7000), 0.7,
                  perc(soft ? 0.008 : 0.0005, soft ? 0.02 : 0.012));
    k.openHat = noise(0.3, 303, Filter::Highpass, constant(6500), 0.7, perc(0.001, 0.09));
    return k;
}

// The steady state of an effect on a looping signal: one warm-up pass, then the pass kept.
void circularReverb(const Mono& send, Mono& left, Mono& right, float room, float wet) {
    Reverb rl(room, 0.5f, 0), rr(room, 0.5f, 23);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < send.size(); ++i) {
            const float yl = rl.process(send[i]), yr = rr.process(send[i]);
            if (pass == 1) {
                left[i] += yl * wet;
                right[i] += yr * wet;
            }
        }
}

void circularEcho(Mono& bus, int delay, float feedback, float mix) {
    const size_t n = bus.size();
    Mono wet(n, 0.0f);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + n - delay % n) % n;
            wet[i] = bus[j] + wet[j] * feedback;
        }
    for (size_t i = 0; i < n; ++i) bus[i] += wet[i] * mix;
}

struct Bus {
    Mono x;
    float gain, pan, send;
};

void addToMix(const Bus& b, Mono& left, Mono& right, Mono& send) {
    // Constant-power pan, unity in the centre.
    const double theta = (b.pan + 1.0) * kPi / 4.0;
    const float gl = static_cast<float>(b.gain * std::cos(theta) * std::sqrt(2.0));
    const float gr = static_cast<float>(b.gain * std::sin(theta) * std::sqrt(2.0));
    for (size_t i = 0; i < b.x.size(); ++i) {
        left[i] += b.x[i] * gl;
        right[i] += b.x[i] * gr;
        send[i] += b.x[i] * b.gain * b.send;
    }
}

std::vector<int> triad(int root) { return {root, root + 2, root + 4}; }

}  // namespace

double loopSeconds(Mood mood) { return static_cast<double>(grid(song(mood)).length()) / kRate; }

Stereo render(Mood mood) {
    const Song& s = song(mood);
    const Grid g = grid(s);
    const int n = g.length();
    const double stepSec = static_cast<double>(g.stepSamples) / kRate;

    Bus lead{Mono(n, 0.0f), 0.5f, -0.1f, 0.25f};
    Bus counter{Mono(n, 0.0f), 0.22f, 0.35f, 0.25f};
    Bus bass{Mono(n, 0.0f), 0.6f, 0.0f, 0.0f};
    Bus arp{Mono(n, 0.0f), mood == Mood::Menu ? 0.35f : 0.2f, 0.35f, 0.3f};
    Bus pad{Mono(n, 0.0f),
            mood == Mood::Menu   ? 0.16f
            : mood == Mood::Task ? 0.12f
                                 : 0.09f,
            -0.2f, 0.5f};
    Bus drums{Mono(n, 0.0f), mood == Mood::Menu ? 0.4f : 0.55f, 0.0f, 0.08f};
    Bus hats{Mono(n, 0.0f), mood == Mood::Menu ? 0.15f : 0.2f, 0.25f, 0.05f};

    // Melody (and, in the second half of livelier tunes, a harmony a third below).
    for (const auto& e : melody(s)) {
        const double hold = e.len * stepSec * s.leadGate;
        const double f = noteHz(s, s.leadBase + semis(s, e.idx));
        const int at = onset(s, g, e.step);
        addCircular(lead.x, leadNote(mood, f, hold), at, e.vel);
        if (s.octaveDouble) {
            Mono up = tone(hold + 0.04, Wave::Pulse12, constant(f * 2.0),
                           adsr(0.003f, 0.05f, 0.6f, 0.04f, hold));
            filter(up, Filter::Lowpass, constant(6000), 0.7);
            addCircular(lead.x, up, at, 0.25f * e.vel);
        }
        if (s.counter && e.step >= g.steps / 2) {
            int idx = e.idx - 2;
            if (strong(e.step)) idx = nearestChordTone(idx, chordAt(s, e.step));
            addCircular(counter.x, leadNote(mood, noteHz(s, s.leadBase + semis(s, idx)), hold), at,
                        e.vel);
        }
    }
    if (mood == Mood::Menu) circularEcho(lead.x, g.stepSamples * 3, 0.3f, 0.3f);
    if (mood == Mood::Battle) circularEcho(lead.x, g.stepSamples * 3, 0.2f, 0.2f);

    const Kit k = kit(mood);
    for (int step = 0; step < g.steps; ++step) {
        const int inBar = step % kStepsPerBar;
        const int bar = step / kStepsPerBar;
        const int root = chordAt(s, step);
        const int at = onset(s, g, step);

        // Bass: the pattern's note names over this bar's chord, two octaves under the lead.
        const char b = s.bass[inBar];
        if (b != '.' && b != '-') {
            int len = 1;
            while (inBar + len < kStepsPerBar && s.bass[inBar + len] == '-') ++len;
            const int idx = b == '3' ? root + 2 : b == '5' ? root + 4 : b == 'O' ? root + 7 : root;
            const double hold = len * stepSec * (len > 1 ? 0.95 : 0.6);
            addCircular(bass.x, bassNote(mood, noteHz(s, semis(s, idx) - 12), hold), at, 1.0f);
        }

        // Arpeggio over the chord, an octave above the key.
        const char a = s.arp[inBar];
        if (a >= '0' && a <= '3') {
            const int chordTone = a == '3' ? root + 7 : root + 2 * (a - '0');
            const double f = noteHz(s, semis(s, chordTone) + 12);
            addCircular(arp.x, arpNote(mood, f, stepSec, 400 + step), at,
                        inBar % 4 == 0 ? 1.0f : 0.75f);
        }

        if (s.pad && inBar == 0) {
            std::vector<double> hz;
            for (int t : triad(root)) hz.push_back(noteHz(s, semis(s, t)));
            addCircular(pad.x, padChord(mood, hz, kStepsPerBar * stepSec * 0.95), at, 1.0f);
        }

        // Drums, with a snare run into every eighth bar of the livelier tunes.
        const bool fill =
            (mood == Mood::Battle || mood == Mood::Super) && bar % 8 == 7 && inBar >= 12;
        if (s.kick[inBar] == 'x') addCircular(drums.x, k.kick, at, 1.0f);
        if (fill) {
            addCircular(drums.x, k.snare, at, 0.5f + 0.15f * (inBar - 12));
        } else if (s.snare[inBar] == 'x') {
            addCircular(drums.x, k.snare, at, 1.0f);
        }
        if (s.hat[inBar] == 'x') addCircular(hats.x, k.hat, at, inBar % 4 == 0 ? 1.0f : 0.6f);
        if (!s.openHat.empty() && s.openHat[inBar] == 'x') addCircular(hats.x, k.openHat, at, 0.7f);
    }

    Stereo out{Mono(n, 0.0f), Mono(n, 0.0f)};
    Mono send(n, 0.0f);
    for (const Bus* bus : {&lead, &counter, &bass, &arp, &pad, &drums, &hats})
        addToMix(*bus, out.left, out.right, send);
    circularReverb(send, out.left, out.right, 0.6f, 1.0f);

    // Master: the same memoryless limiter on every sample keeps the loop seamless.
    float p = std::max(peak(out.left), peak(out.right));
    if (p <= 0) return out;
    const float drive = 1.15f / p;
    for (Mono* ch : {&out.left, &out.right})
        for (float& v : *ch) v = softLimit(v * drive);
    p = std::max(peak(out.left), peak(out.right));
    // The menus sit back; the battle tunes are allowed to be louder.
    const float level = mood == Mood::Menu     ? -4.0f
                        : mood == Mood::Super  ? -1.5f
                        : mood == Mood::Battle ? -2.0f
                                               : -2.5f;
    const float gain = dbGain(level) / p;
    for (Mono* ch : {&out.left, &out.right})
        for (float& v : *ch) v *= gain;
    return out;
}

}  // namespace snd::music
