// Building blocks shared by the effects and the music: curves over time and the voices
// (tones, FM, filtered noise, plucked strings, bells) rendered from them.
#pragma once

#include <cstdint>
#include <functional>

#include "Dsp.h"

namespace snd {

/// A value over time in seconds: a pitch in Hz, an amplitude, a filter cutoff, an FM index.
using Curve = std::function<double(double)>;

Curve constant(double v);
/// Exponential move from `from` to `to` over `seconds`, then stays at `to` (natural for pitch).
Curve glide(double from, double to, double seconds);
/// Straight-line move from `from` to `to` over `seconds`, then stays at `to`.
Curve ramp(double from, double to, double seconds);
/// Linear attack, then exponential decay with time constant `tau`.
Curve perc(double attack, double tau);
/// ADSR envelope of a note held `hold` seconds.
Curve adsr(float attack, float decay, float sustain, float release, double hold);
/// `hz` with a sine vibrato of `depthSemis` at `rate` Hz that fades in after `delay`.
Curve vibrato(Curve hz, double rate, double depthSemis, double delay);
/// Product of two curves (an envelope times a tremolo, ...).
Curve times(Curve a, Curve b);

/// Oscillator whose pitch and level follow the curves.
Mono tone(double seconds, Wave wave, const Curve& hz, const Curve& amp);
/// Two-operator phase modulation: modulator at `ratio` x carrier, depth `index` (radians).
Mono fmTone(double seconds, const Curve& hz, double ratio, const Curve& index, const Curve& amp);

enum class Filter { Lowpass, Highpass, Bandpass };
/// White noise through a swept filter.
Mono noise(double seconds, uint64_t seed, Filter filter, const Curve& hz, double q,
           const Curve& amp);
/// Runs a buffer through a swept filter in place.
void filter(Mono& x, Filter kind, const Curve& hz, double q);

/// Karplus-Strong plucked string; `brightness` 0..1 sets how long the highs ring.
Mono pluck(double hz, double seconds, uint64_t seed, float brightness);
/// Glassy FM bell / glockenspiel note decaying over about `seconds`.
Mono bell(double hz, double seconds);
/// Soft wooden mallet (marimba-like) note.
Mono mallet(double hz, double seconds);
/// Sine kick drum: a fast pitch drop from `topHz` to `baseHz`.
Mono kick(double topHz, double baseHz, double seconds);

}  // namespace snd
