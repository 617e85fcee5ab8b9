/*
 * Generates, shapes and finishes mono float samples at kRate. Oscillators, filters and the reverb
 * carry state from one sample to the next, so each instance serves one signal and must be fed in
 * order; the envelopes depend only on the time passed in. Whole buffers are layered with mixInto
 * and lengthened by addEcho and addReverb. finishEffect belongs last, because it sets the final
 * level, trims the end and fades both edges.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace snd {

// Rounds to the nearest sample: 0.001 s is 44.1 and gives 44.
int samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float dbGain(float db) { return std::pow(10.0f, db / 20.0f); }

Rng::Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Xorshift never leaves state zero, so every later number would be zero.
    if (state_ == 0) state_ = 1;
}

uint64_t Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Rng::uniform() { return static_cast<float>((next() >> 40) * (1.0 / 16777216.0)); }

float Rng::bipolar() { return uniform() * 2.0f - 1.0f; }

int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

namespace {

// Residual that turns a naive step into a band-limited one (t in cycles, dt = hz / rate).
double polyBlep(double t, double dt) {
    // Just after the step the residual climbs from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 to 1. Subtracted from a saw, it brings both sides of the jump to 0. With dt = 0
    // neither branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The rising edge is at phase 0 and the falling edge at phase == duty, so the second residual is
// shifted to start there. At duty 0.25 the mean of -0.5 is removed, leaving levels of 1.5 and
// -0.5.
double pulse(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    v -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    // Centre the narrow pulses so they carry no DC.
    return v - (2.0 * duty - 1.0);
}

}  // namespace

float Osc::next(double hz) {
    // Staying below half a cycle keeps the two polyBlep zones from overlapping.
    const double dt = std::min(0.49, std::abs(hz) / kRate);
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * phase_);
            break;
        case Wave::Triangle:
            v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
            break;
        case Wave::Saw:
            v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Square:
            v = pulse(phase_, dt, 0.5);
            break;
        case Wave::Pulse25:
            v = pulse(phase_, dt, 0.25);
            break;
        case Wave::Pulse12:
            v = pulse(phase_, dt, 0.125);
            break;
    }
    phase_ += hz / kRate;
    // floor also wraps negative phases, so -0.01 becomes 0.99.
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

float Adsr::at(float t, float hold) const {
    auto level = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0.0f;
    if (t < hold) return level(t);
    const float r = (t - hold) / release;
    if (r >= 1.0f) return 0.0f;
    // Release starts from the level reached at hold, so a note let go during its attack does not
    // jump. Squaring leaves a quarter of that level halfway through.
    return level(hold) * (1.0f - r) * (1.0f - r);
}

float percEnv(float t, float attack, float tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Replaces the coefficients but leaves z1_ and z2_ alone, so a sweep continues the signal
// smoothly.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
    // The clamp keeps the frequency between 10 and 19845 Hz, below half the sample rate, where
    // alpha stays positive for a positive q.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    // Must come before the next line, since it needs the previous z2_.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void OnePole::cutoff(double hz) {
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate));
}

// A roomSize from 0 to 1 maps to a feedback of 0.7 to 0.98, below 1 so the combs die away. spread
// must leave each delay length positive.
Reverb::Reverb(float roomSize, float damping, int spread)
    : feedback_(roomSize * 0.28f + 0.7f), damp_(damping * 0.4f) {
    static const int combTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allPassTuning[] = {556, 441, 341, 225};
    for (int n : combTuning) combs_.push_back({std::vector<float>(n + spread, 0.0f)});
    for (int n : allPassTuning) allPasses_.push_back({std::vector<float>(n + spread, 0.0f)});
}

float Reverb::process(float x) {
    const float in = x * 0.03f;
    float out = 0.0f;
    for (auto& c : combs_) {
        const float y = c.buf[c.pos];
        // Low-pass inside the feedback loop: highs fade faster than lows with each pass.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
    }
    for (auto& a : allPasses_) {
        const float b = a.buf[a.pos];
        // Stores the incoming value before out is overwritten below.
        a.buf[a.pos] = out + b * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

void mixInto(Mono& out, const Mono& sound, int offset, float gain) {
    // Clamped first, because a negative int would turn huge in the unsigned size comparison.
    if (offset < 0) offset = 0;
    if (out.size() < offset + sound.size()) out.resize(offset + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) out[offset + i] += sound[i] * gain;
}

void addEcho(Mono& x, float delaySec, float feedback, float mix) {
    const int d = samples(delaySec);
    // The loop below reads d samples back, so it needs a positive delay.
    if (d <= 0) return;
    // Enough room for the repeats to fall below -60 dB.
    const int repeats =
        static_cast<int>(std::ceil(std::log(0.001f) / std::log(std::max(feedback, 0.01f))));
    const size_t dry = x.size();
    x.resize(dry + static_cast<size_t>(d) * std::clamp(repeats, 1, 12), 0.0f);
    Mono wet(x.size(), 0.0f);
    for (size_t i = d; i < x.size(); ++i)
        wet[i] = (i - d < dry ? x[i - d] : 0.0f) + wet[i - d] * feedback;
    // Mixed in only after wet is complete, so the echoes are fed by the dry sound alone. With
    // feedback and mix both 0.25, the repeats come at 0.25, then 0.0625.
    for (size_t i = 0; i < x.size(); ++i) x[i] += wet[i] * mix;
}

void addReverb(Mono& x, float roomSize, float damping, float wet, float tailSec) {
    // Lengthened first so the room can ring out over the added silence.
    x.resize(x.size() + samples(tailSec), 0.0f);
    Reverb r(roomSize, damping, 0);
    for (float& s : x) s += r.process(s) * wet;
}

float softLimit(float x, float knee) {
    const float a = std::abs(x);
    if (a <= knee) return x;
    // The slope is 1 at the knee, so the curves join smoothly. With knee 0.6, an input of 1.2
    // gives about 0.96.
    const float y = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    return x < 0 ? -y : y;
}

float peak(const Mono& x) {
    float p = 0.0f;
    for (float s : x) p = std::max(p, std::abs(s));
    return p;
}

void finishEffect(Mono& x, float peakDb) {
    if (x.empty()) return;
    // DC blocker: a lopsided envelope or an FM offset must not leave the speaker displaced.
    OnePole dc;
    dc.cutoff(20.0);
    for (float& s : x) s -= dc.process(s);

    float p = peak(x);
    // Pure silence stops here, before the division by p.
    if (p <= 0.0f) return;
    // Cut what is left once the sound has fallen 60 dB below its peak.
    size_t end = x.size();
    while (end > 0 && std::abs(x[end - 1]) < p * 0.001f) --end;
    x.resize(std::min(x.size(), end + static_cast<size_t>(samples(0.01))));

    // Drive the loudest transients a little into the knee so they round off instead of
    // dictating the level of the whole sound.
    const float drive = 1.2f / p;
    for (float& s : x) s = softLimit(s * drive);
    // Measured again because the limiter changed the peak.
    const float target = dbGain(peakDb) / peak(x);
    for (float& s : x) s *= target;

    // Capped at the buffer length so very short sounds stay in bounds. Fades follow the level
    // change, so a peak within the first millisecond ends below peakDb.
    const int fadeIn = std::min<int>(samples(0.001), x.size());
    for (int i = 0; i < fadeIn; ++i) x[i] *= static_cast<float>(i) / fadeIn;
    const int fadeOut = std::min<int>(samples(0.02), x.size());
    for (int i = 0; i < fadeOut; ++i) x[x.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
}

}  // namespace snd
