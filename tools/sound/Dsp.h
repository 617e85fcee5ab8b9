// Small deterministic DSP kit for the sound generator: oscillators, envelopes, filters,
// noise, reverb and the finishing chain (normalise, soft-limit, fades).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;
    int frames() const { return static_cast<int>(left.size()); }
};

/// Number of samples in `seconds` at kRate.
int samples(double seconds);

/// Equal-tempered frequency of a MIDI note (69 = A4 = 440 Hz).
double midiHz(double note);

/// Decibels to linear gain.
float dbGain(float db);

/// Seeded xorshift generator; the same seed always gives the same sound.
class Rng {
  public:
    explicit Rng(uint64_t seed);
    uint64_t next();
    float uniform();   ///< [0, 1)
    float bipolar();   ///< [-1, 1)
    int below(int n);  ///< [0, n)

  private:
    uint64_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25, Pulse12 };

/// Phase-accumulating oscillator; saw and pulse waves are band-limited with polyBLEP so
/// high notes do not alias into harsh whistles.
class Osc {
  public:
    explicit Osc(Wave wave = Wave::Sine, double phase = 0.0) : wave_(wave), phase_(phase) {}
    float next(double hz);

  private:
    Wave wave_;
    double phase_;
};

/// Attack / decay / sustain / release envelope for a note held `hold` seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float at(float t, float hold) const;
    float length(float hold) const { return hold + release; }
};

/// Percussive envelope: linear attack then exponential decay with time constant `tau`.
float percEnv(float t, float attack, float tau);

/// RBJ biquad; coefficients can be re-set per sample for sweeps.
class Biquad {
  public:
    void lowpass(double hz, double q);
    void highpass(double hz, double q);
    void bandpass(double hz, double q);
    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

/// One-pole low-pass, cheap smoothing for timbres and noise.
class OnePole {
  public:
    void cutoff(double hz);
    float process(float x) {
        z_ += a_ * (x - z_);
        return z_;
    }

  private:
    float a_ = 1, z_ = 0;
};

/// Freeverb-style room: parallel damped combs into series all-passes. `spread` offsets the
/// delay lengths so two instances make a decorrelated stereo pair.
class Reverb {
  public:
    Reverb(float roomSize, float damping, int spread);
    float process(float x);

  private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_, damp_;
};

/// Adds `sound` into `out` at `offset` samples, scaled by `gain`; grows `out` as needed.
void mixInto(Mono& out, const Mono& sound, int offset, float gain = 1.0f);

/// Feedback echo: repeats at `delaySec`, each repeat `feedback` times the last.
void addEcho(Mono& x, float delaySec, float feedback, float mix);

/// Adds a reverb tail (wet level `wet`), extending the buffer by `tailSec`.
void addReverb(Mono& x, float roomSize, float damping, float wet, float tailSec);

/// Soft knee: identity below `knee`, tanh-shaped above it, never beyond 1.
float softLimit(float x, float knee = 0.6f);

/// The last step of every effect: DC removed, transients tamed by the soft limiter, peak set
/// to `peakDb`, short fades so the first and last samples are silent, trailing silence cut.
void finishEffect(Mono& x, float peakDb);

/// Peak magnitude of a buffer.
float peak(const Mono& x);

}  // namespace snd
