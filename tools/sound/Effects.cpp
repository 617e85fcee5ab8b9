#include "Effects.h"

#include <cmath>
#include <vector>

#include "Voices.h"

namespace snd::fx {
namespace {

// The game's sounds sit in C major so that effects overlapping the music never clash badly;
// sparkles use the pentatonic subset, which has no dissonant pair at all.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

double hz(double midi) { return midiHz(midi); }

void put(Mono& out, const Mono& s, double at, float gain = 1.0f) {
    mixInto(out, s, samples(at), gain);
}

Mono finished(Mono x, float peakDb) {
    finishEffect(x, peakDb);
    return x;
}

// A soft chiptune note: pulse wave, gentle envelope, the fizz above 5 kHz rolled off.
Mono chip(double midi, double hold, Wave wave = Wave::Pulse25, float release = 0.08f) {
    Mono x = tone(hold + release, wave, vibrato(constant(hz(midi)), 5.5, 0.12, 0.12),
                  adsr(0.004f, 0.06f, 0.7f, release, hold));
    filter(x, Filter::Lowpass, constant(5000), 0.7);
    return x;
}

// Brass-like swell: a saw whose filter opens with the attack, with a little vibrato.
Mono brass(double midi, double hold) {
    const double f = hz(midi);
    Mono x = tone(hold + 0.2, Wave::Saw, vibrato(constant(f), 5.0, 0.15, 0.2),
                  adsr(0.025f, 0.12f, 0.75f, 0.2f, hold));
    filter(
        x, Filter::Lowpass, [f](double t) { return f * (2.0 + 5.0 * std::exp(-t / 0.15)) + 600.0; },
        0.9);
    return x;
}

// Soft chord bed of slightly detuned triangles.
Mono pad(const std::vector<double>& midis, double hold, float attack, float release) {
    Mono x;
    for (size_t i = 0; i < midis.size(); ++i) {
        const double f = hz(midis[i]);
        const auto env = adsr(attack, 0.2f, 0.8f, release, hold);
        mixInto(x, tone(hold + release, Wave::Triangle, constant(f * 1.003), env), 0, 0.5f);
        mixInto(x, tone(hold + release, Wave::Triangle, constant(f * 0.997), env), 0, 0.5f);
    }
    return x;
}

// A scatter of small bells on the pentatonic scale between two notes.
Mono sparkles(uint64_t seed, int count, double span, int lowMidi, int highMidi, double ring = 0.5) {
    Rng rng(seed);
    Mono x;
    std::vector<int> notes;
    for (int m = lowMidi; m <= highMidi; ++m)
        for (int p : kPentatonic)
            if (m % 12 == p) notes.push_back(m);
    for (int i = 0; i < count; ++i) {
        const double at = span * (i + 0.6 * rng.uniform()) / count;
        const int note = notes[rng.below(static_cast<int>(notes.size()))];
        put(x, bell(hz(note), ring), at, 0.15f + 0.2f * rng.uniform());
    }
    return x;
}

// Low explosion: a sub-bass drop, a noise body closing down, and a bright crack on top.
Mono boom(double seconds, uint64_t seed, double depth = 1.0) {
    Mono x =
        tone(seconds, Wave::Sine, glide(110 * depth, 32 * depth, 0.5), perc(0.002, seconds / 4.0));
    mixInto(x,
            noise(seconds, seed, Filter::Lowpass, glide(4000, 150, seconds * 0.6), 0.8,
                  perc(0.002, seconds / 5.0)),
            0, 0.9f);
    mixInto(x, noise(0.08, seed + 1, Filter::Highpass, constant(2500), 0.7, perc(0.0005, 0.015)), 0,
            0.6f);
    return x;
}

// Rising or falling air: band-passed noise whose centre sweeps.
Mono whoosh(double seconds, double fromHz, double toHz, uint64_t seed) {
    const double half = seconds / 2;
    return noise(seconds, seed, Filter::Bandpass, glide(fromHz, toHz, seconds), 2.0, [=](double t) {
        return t < half ? t / half : std::max(0.0, 1.0 - (t - half) / half);
    });
}

Mono withReverb(Mono x, float room, float wet, float tail) {
    addReverb(x, room, 0.4f, wet, tail);
    return x;
}

}  // namespace

Mono countdownTick() {
    // A wooden tock: short FM strike with a low body under it.
    Mono x = fmTone(
        0.2, constant(1100), 1.5, [](double t) { return 3.0 * std::exp(-t / 0.01); },
        perc(0.001, 0.035));
    put(x, tone(0.2, Wave::Sine, constant(550), perc(0.001, 0.05)), 0, 0.6f);
    return finished(withReverb(x, 0.3f, 0.25f, 0.2f), -3.0f);
}

Mono countdownReady() {
    Mono x = chip(76, 0.22);  // E5
    put(x, tone(0.3, Wave::Sine, constant(hz(64)), adsr(0.004f, 0.05f, 0.6f, 0.08f, 0.22)), 0,
        0.5f);
    return finished(withReverb(x, 0.4f, 0.2f, 0.3f), -2.0f);
}

Mono countdownSet() {
    Mono x = chip(79, 0.22);  // G5, a step up from the first count
    put(x, tone(0.3, Wave::Sine, constant(hz(67)), adsr(0.004f, 0.05f, 0.6f, 0.08f, 0.22)), 0,
        0.5f);
    return finished(withReverb(x, 0.4f, 0.2f, 0.3f), -2.0f);
}

Mono countdownGo() {
    // The count resolves onto a bright C major chord an octave above.
    Mono x;
    for (double m : {84.0, 88.0, 91.0}) put(x, chip(m, 0.5, Wave::Pulse25, 0.3f), 0, 0.4f);
    put(x, tone(0.8, Wave::Triangle, constant(hz(60)), adsr(0.005f, 0.1f, 0.7f, 0.3f, 0.5)), 0,
        0.6f);
    put(x, sparkles(41, 5, 0.4, 84, 96), 0.05, 0.8f);
    return finished(withReverb(x, 0.6f, 0.25f, 0.6f), -1.0f);
}

Mono luckyDraw() {
    // Harp glissando up two octaves, then a shimmer.
    Mono x;
    int i = 0;
    for (int oct = 0; oct < 3; ++oct)
        for (int p : kPentatonic) {
            if (oct == 2 && p > 0) break;
            put(x, pluck(hz(72 + 12 * oct + p), 1.2, 100 + i, 0.6f), 0.05 * i, 0.5f);
            ++i;
        }
    put(x, sparkles(17, 10, 0.8, 84, 100), 0.55, 0.9f);
    put(x, pad({72, 76, 79}, 0.8, 0.3f, 0.6f), 0.3, 0.25f);
    return finished(withReverb(x, 0.7f, 0.3f, 0.8f), -1.5f);
}

Mono defeat() {
    // The classic sad-trombone fall: four chromatic steps down, the last one held and wobbling.
    Mono x;
    const double notes[] = {67, 66, 65, 64};
    const double holds[] = {0.3, 0.3, 0.3, 1.0};
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        Curve pitch = constant(hz(notes[i] - 12));
        if (i == 3) pitch = vibrato(pitch, 5.0, 0.35, 0.1);
        Mono n = tone(holds[i] + 0.15, Wave::Saw, pitch, adsr(0.03f, 0.1f, 0.8f, 0.15f, holds[i]));
        // A wah on each note: the filter opens and closes.
        const double h = holds[i];
        filter(
            n, Filter::Lowpass,
            [h](double t) { return 500.0 + 1500.0 * std::sin(kPi * std::min(1.0, t / (h + 0.1))); },
            2.0);
        put(x, n, at);
        at += holds[i] + 0.05;
    }
    return finished(withReverb(x, 0.5f, 0.2f, 0.5f), -2.0f);
}

Mono victory() {
    // Ta-ta-ta taaa: a triplet up the C major triad into a held top C over a chord.
    Mono x;
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) put(x, brass(notes[i], 0.1), 0.13 * i, 0.7f);
    put(x, brass(84, 0.9), 0.39, 0.8f);
    put(x, brass(76, 0.9), 0.39, 0.35f);
    put(x, brass(67, 0.9), 0.39, 0.35f);
    put(x, tone(1.5, Wave::Triangle, constant(hz(48)), adsr(0.01f, 0.2f, 0.7f, 0.4f, 1.0)), 0.39,
        0.7f);
    put(x, sparkles(3, 12, 1.0, 84, 100), 0.5, 0.7f);
    return finished(withReverb(x, 0.65f, 0.25f, 0.8f), -1.0f);
}

Mono fight() {
    // A rush of air into an impact and a short power chord: the battle is on.
    Mono x = whoosh(0.35, 300, 4000, 5);
    Mono hit = boom(0.7, 6, 1.3);
    put(x, hit, 0.3);
    Mono chord;
    for (double m : {48.0, 55.0, 60.0}) put(chord, brass(m, 0.25), 0, 0.5f);
    put(x, chord, 0.3, 0.7f);
    return finished(withReverb(x, 0.5f, 0.2f, 0.5f), -1.0f);
}

Mono skill() {
    // Magic rising: an FM glide up two octaves that swells, with bells falling out of it.
    Mono x = fmTone(
        0.7, glide(hz(60), hz(84), 0.6), 2.0, [](double t) { return 1.5 + t * 2; },
        [](double t) { return t < 0.5 ? t / 0.5 : std::max(0.0, 1.0 - (t - 0.5) / 0.2); });
    filter(x, Filter::Lowpass, constant(6000), 0.7);
    put(x, sparkles(9, 8, 0.6, 84, 100), 0.35, 1.0f);
    addEcho(x, 0.11f, 0.35f, 0.4f);
    return finished(withReverb(x, 0.6f, 0.3f, 0.6f), -1.5f);
}

Mono takeABeat() {
    // A heavy blow: air, then a deep thump with a crunchy edge.
    Mono x = whoosh(0.12, 600, 2500, 11);
    Mono body = tone(0.35, Wave::Sine, glide(200, 55, 0.12), perc(0.001, 0.09));
    put(body, noise(0.2, 12, Filter::Lowpass, glide(3000, 400, 0.1), 0.8, perc(0.001, 0.04)), 0,
        0.8f);
    put(x, body, 0.1);
    return finished(withReverb(x, 0.35f, 0.15f, 0.25f), -1.0f);
}

Mono strike() {
    // A blade: bright swish, a metallic ring and a thud under the contact.
    Mono x = noise(0.15, 21, Filter::Bandpass, glide(2000, 8000, 0.15), 1.5,
                   [](double t) { return std::sin(kPi * std::min(1.0, t / 0.15)); });
    put(x,
        fmTone(
            0.6, constant(1250), 1.414, [](double t) { return 2.0 * std::exp(-t / 0.1); },
            perc(0.001, 0.12)),
        0.1, 0.5f);
    put(x, tone(0.2, Wave::Sine, glide(160, 60, 0.08), perc(0.001, 0.05)), 0.1, 0.8f);
    return finished(withReverb(x, 0.4f, 0.2f, 0.3f), -1.5f);
}

Mono button() {
    // A soft pop: quick downward blip with a touch of click.
    Mono x = tone(0.07, Wave::Sine, glide(1800, 900, 0.03), perc(0.001, 0.016));
    put(x, tone(0.07, Wave::Triangle, constant(600), perc(0.001, 0.025)), 0, 0.4f);
    put(x, noise(0.01, 31, Filter::Highpass, constant(4000), 0.7, perc(0.0003, 0.002)), 0, 0.3f);
    return finished(x, -4.0f);
}

Mono colourBomb() {
    // Lightning: a stutter of crackles, an electric buzz under them, then rolling thunder.
    Mono x;
    Rng rng(51);
    double at = 0;
    for (int i = 0; i < 14; ++i) {
        const double f = 1500 + 3500 * rng.uniform();
        put(x, noise(0.03, 60 + i, Filter::Bandpass, constant(f), 3.0, perc(0.0005, 0.008)), at,
            0.7f + 0.3f * rng.uniform());
        at += 0.012 + 0.03 * rng.uniform();
    }
    Mono buzz = tone(
        0.6, Wave::Saw, [](double t) { return 110 * (1 + 0.05 * std::sin(2 * kPi * 30 * t)); },
        [](double t) { return t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.2); });
    filter(buzz, Filter::Bandpass, constant(1200), 1.0);
    put(x, buzz, 0, 0.6f);
    put(x,
        noise(1.4, 55, Filter::Lowpass, glide(600, 120, 1.2), 0.7,
              [](double t) { return t < 0.15 ? t / 0.15 : std::exp(-(t - 0.15) / 0.35); }),
        0.2, 1.0f);
    return finished(withReverb(x, 0.6f, 0.2f, 0.5f), -1.0f);
}

Mono petAttack() {
    // Pew: a falling square chirp, short because it fires in volleys.
    Mono x = tone(0.18, Wave::Square, glide(1400, 280, 0.15), perc(0.002, 0.06));
    filter(x, Filter::Lowpass, constant(4000), 0.7);
    return finished(withReverb(x, 0.3f, 0.15f, 0.15f), -5.0f);
}

Mono tileRemove() {
    // A bubble pop: a sine that jumps upward as it vanishes.
    Mono x = tone(0.12, Wave::Sine, glide(450, 1150, 0.05), perc(0.002, 0.035));
    put(x, tone(0.05, Wave::Triangle, constant(2300), perc(0.0005, 0.006)), 0, 0.2f);
    return finished(x, -4.0f);
}

Mono petToTile() {
    // Three bright zaps as the skill's flash strikes the tile, with a glittering tail.
    Mono x;
    for (int i = 0; i < 3; ++i) {
        Mono z = fmTone(
            0.2, glide(hz(96 - 2 * i), hz(84), 0.08), 2.01,
            [](double t) { return 3.0 * std::exp(-t / 0.03); }, perc(0.001, 0.05));
        put(x, z, 0.1 * i, 0.6f);
    }
    put(x, sparkles(71, 6, 0.4, 88, 100, 0.4), 0.15, 0.7f);
    return finished(withReverb(x, 0.5f, 0.25f, 0.4f), -3.0f);
}

Mono newBest() {
    // New best score: a bell arpeggio climbing to a held chord with a trill on top.
    Mono x;
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        put(x, bell(hz(notes[i]), 0.9), 0.09 * i, 0.5f);
        put(x, chip(notes[i] - 12, 0.08, Wave::Pulse25, 0.05f), 0.09 * i, 0.3f);
    }
    for (double m : {72.0, 76.0, 79.0, 84.0}) put(x, brass(m, 1.0), 0.45, 0.3f);
    for (int i = 0; i < 10; ++i) put(x, bell(hz(i % 2 ? 91 : 88), 0.3), 0.5 + 0.07 * i, 0.18f);
    put(x, sparkles(13, 10, 1.2, 84, 100), 0.5, 0.7f);
    return finished(withReverb(x, 0.7f, 0.3f, 0.8f), -1.0f);
}

Mono bomb() {
    Mono x = boom(1.4, 81);
    return finished(withReverb(x, 0.55f, 0.2f, 0.6f), -1.5f);
}

Mono teamDown() {
    // The team is down: three soft notes falling to a minor chord.
    Mono x;
    put(x, chip(76, 0.26, Wave::Square, 0.1f), 0.0, 0.45f);
    put(x, chip(72, 0.26, Wave::Square, 0.1f), 0.32, 0.45f);
    put(x, chip(69, 0.9, Wave::Square, 0.5f), 0.64, 0.45f);
    put(x, pad({57, 60, 64}, 0.9, 0.05f, 0.6f), 0.64, 0.35f);
    put(x, tone(1.6, Wave::Triangle, constant(hz(45)), adsr(0.01f, 0.3f, 0.6f, 0.5f, 0.9)), 0.64,
        0.6f);
    return finished(withReverb(x, 0.6f, 0.3f, 0.7f), -2.0f);
}

Mono heal() {
    // Healing shimmer: a swelling warm chord with bells rising through it.
    Mono x = pad({72, 76, 79}, 0.6, 0.25f, 0.5f);
    const auto wobble = [](double t) { return 0.75 + 0.25 * std::sin(2 * kPi * 7 * t); };
    Mono trem =
        tone(1.1, Wave::Sine, constant(hz(84)), times(adsr(0.2f, 0.2f, 0.7f, 0.5f, 0.6), wobble));
    put(x, trem, 0, 0.3f);
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) put(x, bell(hz(notes[i]), 0.8), 0.08 + 0.08 * i, 0.35f);
    return finished(withReverb(x, 0.7f, 0.3f, 0.7f), -2.0f);
}

Mono linkNote(int step) {
    // Each tile added to a link rings one step higher on the pentatonic scale.
    static const double notes[] = {72, 74, 76, 79, 81, 84, 86};
    const double f = hz(notes[step % 7]);
    Mono x = mallet(f, 0.45);
    put(x, bell(f * 2.0, 0.3), 0, 0.18f);
    addEcho(x, 0.09f, 0.25f, 0.25f);
    return finished(withReverb(x, 0.4f, 0.2f, 0.3f), -3.0f);
}

Mono scoreCount() {
    // The settlement's numbers rolling up: fast ticks climbing in pitch, then a ding.
    Mono x;
    for (int i = 0; i < 28; ++i) {
        const double f = 900 * std::pow(2.0, i / 28.0);
        put(x, tone(0.03, Wave::Pulse25, constant(f), perc(0.001, 0.008)), 0.04 * i, 0.35f);
    }
    put(x, bell(hz(96), 0.9), 1.14, 0.7f);
    put(x, bell(hz(91), 0.9), 1.14, 0.4f);
    return finished(withReverb(x, 0.5f, 0.2f, 0.5f), -3.0f);
}

Mono propsLeft() {
    // Leftover specials are about to fire: a two-note call with a cymbal wash.
    Mono x;
    put(x, brass(67, 0.12), 0, 0.6f);
    put(x, brass(72, 0.6), 0.16, 0.7f);
    put(x, brass(76, 0.6), 0.16, 0.35f);
    put(x, noise(1.0, 91, Filter::Highpass, constant(6000), 0.7, perc(0.002, 0.3)), 0.16, 0.25f);
    return finished(withReverb(x, 0.6f, 0.25f, 0.6f), -1.5f);
}

Mono superBomb() {
    // Two close blasts, a long rumble and falling debris.
    Mono x = boom(1.8, 101, 0.9);
    put(x, boom(1.6, 102, 0.75), 0.13, 0.9f);
    put(x,
        noise(2.0, 103, Filter::Lowpass, constant(180), 0.7,
              [](double t) { return t < 0.2 ? t / 0.2 : std::exp(-(t - 0.2) / 0.6); }),
        0.1, 0.9f);
    Rng rng(104);
    for (int i = 0; i < 12; ++i)
        put(x,
            noise(0.04, 110 + i, Filter::Bandpass, constant(1500 + 2500 * rng.uniform()), 2.0,
                  perc(0.001, 0.01)),
            0.3 + 0.9 * rng.uniform(), 0.25f);
    return finished(withReverb(x, 0.7f, 0.2f, 0.8f), -1.5f);
}

Mono petHurt() {
    // Bonk: a falling knock and a tiny "ow" chirp.
    Mono x = tone(0.3, Wave::Sine, glide(420, 140, 0.1), perc(0.001, 0.07));
    put(x, noise(0.1, 121, Filter::Lowpass, constant(1500), 0.7, perc(0.001, 0.02)), 0, 0.6f);
    Mono ow = tone(0.2, Wave::Square, glide(700, 350, 0.15), perc(0.005, 0.05));
    filter(ow, Filter::Lowpass, constant(2500), 0.7);
    put(x, ow, 0.05, 0.3f);
    return finished(withReverb(x, 0.3f, 0.15f, 0.2f), -2.0f);
}

Mono levelUp() {
    // A fast climb up the major chord, then a held chord with vibrato and bells.
    Mono x;
    const double notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) put(x, chip(notes[i], 0.05, Wave::Pulse25, 0.05f), 0.06 * i, 0.45f);
    for (double m : {84.0, 88.0, 91.0}) put(x, chip(m, 0.8, Wave::Square, 0.4f), 0.42, 0.25f);
    put(x, tone(1.5, Wave::Triangle, constant(hz(48)), adsr(0.01f, 0.2f, 0.7f, 0.4f, 0.8)), 0.42,
        0.6f);
    put(x, sparkles(131, 10, 0.9, 88, 100), 0.45, 0.7f);
    return finished(withReverb(x, 0.65f, 0.25f, 0.7f), -1.0f);
}

Mono wheelTick() {
    // One peg of the turning wheel: a dry click.
    Mono x = noise(0.04, 141, Filter::Bandpass, constant(3200), 2.5, perc(0.0005, 0.005));
    put(x, tone(0.04, Wave::Triangle, constant(1500), perc(0.0005, 0.01)), 0, 0.5f);
    return finished(x, -5.0f);
}

Mono wheelStop() {
    // The wheel comes to rest: ding-dong.
    Mono x = bell(hz(79), 1.2);
    put(x, bell(hz(84), 1.2), 0.22, 1.0f);
    put(x, tone(1.2, Wave::Sine, constant(hz(72)), perc(0.005, 0.4)), 0.22, 0.3f);
    return finished(withReverb(x, 0.6f, 0.25f, 0.6f), -2.0f);
}

Mono capture() {
    // A net of magic: a swoop down and back up, a glitter, and a cheerful "got it".
    Mono x = fmTone(
        0.6,
        [](double t) {
            return t < 0.25 ? 1500 * std::pow(0.2, t / 0.25)
                            : 300 * std::pow(4.0, (t - 0.25) / 0.35);
        },
        2.0, constant(1.2), [](double t) { return std::sin(kPi * std::min(1.0, t / 0.6)); });
    filter(x, Filter::Lowpass, constant(5000), 0.7);
    put(x, sparkles(151, 8, 0.5, 84, 100), 0.5, 0.8f);
    put(x, chip(79, 0.1, Wave::Pulse25, 0.05f), 0.65, 0.4f);
    put(x, chip(84, 0.4, Wave::Pulse25, 0.3f), 0.78, 0.45f);
    put(x, chip(88, 0.4, Wave::Pulse25, 0.3f), 0.78, 0.3f);
    return finished(withReverb(x, 0.6f, 0.3f, 0.6f), -1.5f);
}

Mono petFalls() {
    // A pet knocked out: a long falling whistle and a soft landing.
    Mono x = tone(0.85, Wave::Sine, vibrato(glide(1600, 300, 0.8), 7.0, 0.3, 0.0),
                  adsr(0.02f, 0.1f, 0.8f, 0.1f, 0.75));
    put(x, tone(0.85, Wave::Triangle, glide(800, 150, 0.8), adsr(0.02f, 0.1f, 0.8f, 0.1f, 0.75)), 0,
        0.25f);
    Mono land = tone(0.3, Wave::Sine, glide(160, 60, 0.1), perc(0.001, 0.08));
    put(land, noise(0.15, 161, Filter::Lowpass, constant(900), 0.7, perc(0.001, 0.03)), 0, 0.5f);
    put(x, land, 0.82, 0.9f);
    return finished(withReverb(x, 0.45f, 0.2f, 0.4f), -5.0f);
}

Mono prizeShown() {
    // The wheel's prize revealed: a glockenspiel run and a sparkling chord.
    Mono x;
    const double notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) put(x, bell(hz(notes[i]), 1.0), 0.08 * i, 0.5f);
    for (double m : {84.0, 88.0, 91.0, 96.0}) put(x, bell(hz(m), 1.3), 0.4, 0.3f);
    put(x, pad({72, 76, 79}, 0.7, 0.05f, 0.5f), 0.4, 0.25f);
    put(x, sparkles(171, 12, 1.0, 88, 100), 0.35, 0.7f);
    return finished(withReverb(x, 0.7f, 0.3f, 0.7f), -1.5f);
}

Mono superAttack() {
    // Charging up (a rising buzz and roaring air), then the big hit with a crash.
    const double charge = 0.9;
    Mono x = tone(charge, Wave::Saw, glide(90, 720, charge), [=](double t) {
        return (t / charge) * (0.7 + 0.3 * std::sin(2 * kPi * (6 + 20 * t) * t));
    });
    filter(x, Filter::Lowpass, glide(400, 5000, charge), 1.5);
    put(x,
        noise(charge, 181, Filter::Bandpass, glide(300, 5000, charge), 1.2, ramp(0.0, 1.0, charge)),
        0, 0.6f);
    put(x, boom(1.5, 182, 1.0), charge, 1.0f);
    put(x, noise(1.5, 183, Filter::Highpass, constant(5000), 0.7, perc(0.002, 0.4)), charge, 0.4f);
    for (double m : {48.0, 55.0, 60.0, 64.0}) put(x, brass(m, 0.5), charge, 0.35f);
    return finished(withReverb(x, 0.7f, 0.2f, 0.8f), -1.5f);
}

Mono fusion() {
    // Two pets becoming one: a slow bloom of an open chord, shimmer rising through it,
    // and a bright arrival near the end.
    Mono x = pad({48, 55, 62, 64}, 1.9, 0.9f, 0.8f);
    Mono rise = fmTone(2.0, glide(hz(72), hz(96), 2.0), 2.0, constant(0.8), [](double t) {
        return 0.5 * std::min(1.0, t / 1.4) * (0.8 + 0.2 * std::sin(2 * kPi * 6 * t));
    });
    filter(rise, Filter::Lowpass, constant(6000), 0.7);
    put(x, rise, 0, 0.35f);
    put(x, sparkles(191, 16, 1.8, 84, 100), 0.3, 0.6f);
    for (double m : {72.0, 79.0, 84.0, 88.0}) put(x, bell(hz(m), 0.9), 2.0, 0.35f);
    put(x, tone(0.9, Wave::Triangle, constant(hz(48)), perc(0.005, 0.3)), 2.0, 0.5f);
    return finished(withReverb(x, 0.75f, 0.3f, 0.6f), -1.5f);
}

Mono petUpgrade() {
    // Power up: stepping squares climbing in whole tones, then a bell chord.
    Mono x;
    for (int i = 0; i < 8; ++i)
        put(x, chip(67 + 2 * i, 0.04, Wave::Square, 0.03f), 0.055 * i, 0.35f);
    for (double m : {84.0, 88.0, 91.0}) put(x, bell(hz(m), 1.0), 0.45, 0.35f);
    put(x, chip(84, 0.4, Wave::Pulse25, 0.3f), 0.45, 0.3f);
    put(x, sparkles(201, 8, 0.6, 88, 100), 0.5, 0.6f);
    return finished(withReverb(x, 0.6f, 0.25f, 0.6f), -1.5f);
}

}  // namespace snd::fx
