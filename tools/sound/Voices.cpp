/*
 * Turns pitch, level and cutoff curves into mono sample buffers. The curve builders return
 * closures that hold their settings by value, so a curve stays usable after its builder returns
 * and can be nested in another curve. The renderers evaluate those curves at i / kRate seconds,
 * counted from the start of each buffer, and create their own oscillator, filter or random
 * generator per call. Bell, mallet and kick layer several such renders with mixInto, while pluck
 * feeds its own earlier output back instead of following curves.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace snd {

Curve constant(double v) {
    return [v](double) { return v; };
}

// Moves by equal ratios in equal times, so `from` and `to` must be nonzero and share a sign. From
// 200 to 50 over 0.07 s, the value at 0.035 s is 200 * 0.25^0.5 = 100. Testing the end first also
// means zero `seconds` returns `to` without dividing.
Curve glide(double from, double to, double seconds) {
    return [=](double t) {
        if (t >= seconds) return to;
        if (t <= 0) return from;
        return from * std::pow(to / from, t / seconds);
    };
}

// Unlike glide, this accepts 0 at either end, because it adds a share of the difference instead of
// raising a ratio to a power.
Curve ramp(double from, double to, double seconds) {
    return [=](double t) {
        if (t >= seconds) return to;
        if (t <= 0) return from;
        return from + (to - from) * t / seconds;
    };
}

Curve perc(double attack, double tau) {
    return [=](double t) {
        return static_cast<double>(
            percEnv(static_cast<float>(t), static_cast<float>(attack), static_cast<float>(tau)));
    };
}

Curve adsr(float attack, float decay, float sustain, float release, double hold) {
    const Adsr env{attack, decay, sustain, release};
    return [=](double t) {
        return static_cast<double>(env.at(static_cast<float>(t), static_cast<float>(hold)));
    };
}

Curve vibrato(Curve hz, double rate, double depthSemis, double delay) {
    return [hz = std::move(hz), rate, depthSemis, delay](double t) {
        // Depth grows from none at `delay` to full 0.15 s later. The sine itself runs from t = 0,
        // so `delay` changes the depth and not the phase. With a depth of 0.5 semitones, 440 Hz
        // peaks at 440 * 2^(0.5/12), about 452.9 Hz.
        const double fadeIn = std::clamp((t - delay) / 0.15, 0.0, 1.0);
        return hz(t) * std::pow(2.0, fadeIn * depthSemis * std::sin(2.0 * kPi * rate * t) / 12.0);
    };
}

Curve times(Curve a, Curve b) {
    return [a = std::move(a), b = std::move(b)](double t) { return a(t) * b(t); };
}

Mono tone(double seconds, Wave wave, const Curve& hz, const Curve& amp) {
    Mono out(samples(seconds));
    Osc osc(wave);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = osc.next(hz(t)) * static_cast<float>(amp(t));
    }
    return out;
}

Mono fmTone(double seconds, const Curve& hz, double ratio, const Curve& index, const Curve& amp) {
    Mono out(samples(seconds));
    // Both phases are counted in cycles and advanced by the current frequency, so a pitch change
    // alters the step and never makes the phase jump, as computing f * t afresh would.
    double carrier = 0, modulator = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hz(t);
        out[i] = static_cast<float>(
            std::sin(2.0 * kPi * carrier + index(t) * std::sin(2.0 * kPi * modulator)) * amp(t));
        carrier += f / kRate;
        modulator += f * ratio / kRate;
        // Dropping whole cycles leaves the sine unchanged and keeps the phase small, so precision
        // does not fade over a long note.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
    return out;
}

void filter(Mono& x, Filter kind, const Curve& hz, double q) {
    // One filter runs through the whole buffer. Index 0 passes the modulo test below, so
    // coefficients are set before the first sample is processed; samples 32 to 63 then share the
    // cutoff read at sample 32.
    Biquad bq;
    for (size_t i = 0; i < x.size(); ++i) {
        // Recomputing coefficients every 32 samples is smooth enough for sweeps and cheap.
        if (i % 32 == 0) {
            const double f = hz(static_cast<double>(i) / kRate);
            switch (kind) {
                case Filter::Lowpass:
                    bq.lowpass(f, q);
                    break;
                case Filter::Highpass:
                    bq.highpass(f, q);
                    break;
                case Filter::Bandpass:
                    bq.bandpass(f, q);
                    break;
            }
        }
        x[i] = bq.process(x[i]);
    }
}

Mono noise(double seconds, uint64_t seed, Filter kind, const Curve& hz, double q,
           const Curve& amp) {
    Mono out(samples(seconds));
    Rng rng(seed);
    for (float& s : out) s = rng.bipolar();
    // Filtering comes before the envelope, so the filter sees noise of steady level and `amp` also
    // shapes whatever the filter rings on with.
    filter(out, kind, hz, q);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(amp(static_cast<double>(i) / kRate));
    return out;
}

// Starts with one period of filtered noise, then builds each sample from output about one period
// back. At a period of 100.4 samples and brightness 0.5, the burst is 100 samples, s is 0.3 and
// the delay is 100.1.
Mono pluck(double hz, double seconds, uint64_t seed, float brightness) {
    Mono y(samples(seconds), 0.0f);
    const double period = static_cast<double>(kRate) / hz;
    const int burst = std::max(2, static_cast<int>(period));
    Rng rng(seed);
    // This local hides the function tone() for the rest of the body. Its cutoff runs from 800 Hz
    // at brightness 0 to 9800 Hz at 1.
    OnePole tone;
    tone.cutoff(800.0 + 9000.0 * brightness);
    Mono excite(burst);
    for (float& s : excite) s = tone.process(rng.bipolar());
    // Loop filter: a two-tap average weighted by brightness; its group delay is taken out of
    // the read position so the string stays in tune.
    const double s = 0.5 - 0.4 * brightness;
    const double delay = period - s;
    // Loss per period tuned so the note rings for about `seconds`.
    const double g = std::pow(0.001, 1.0 / (seconds * hz));
    for (size_t n = 0; n < y.size(); ++n) {
        double v = n < excite.size() ? excite[n] : 0.0;
        const double pos = static_cast<double>(n) - delay;
        // Starting at 1.0 keeps i0 - 1 inside the buffer. With a delay of 100.1, n = 102 gives pos
        // 1.9, so d0 blends y[1] and y[2] by 0.1 and 0.9, and d1 does the same one sample earlier.
        if (pos >= 1.0) {
            const int i0 = static_cast<int>(std::floor(pos));
            const double frac = pos - i0;
            const double d0 =
                y[i0] * (1 - frac) + y[i0 + 1 < static_cast<int>(n) ? i0 + 1 : i0] * frac;
            const double d1 = y[i0 - 1] * (1 - frac) + y[i0] * frac;
            v += g * ((1.0 - s) * d0 + s * d1);
        }
        y[n] = static_cast<float>(v);
    }
    return y;
}

// The modulation index falls from 2.5 towards 0.3, so the strike is bright and the tail keeps a
// little colour. The ratio of 3.5 puts overtones off the harmonic series, and the sine an octave
// up dies sooner than the main tone.
Mono bell(double hz, double seconds) {
    Mono out = fmTone(
        seconds, constant(hz), 3.5, [](double t) { return 2.2 * std::exp(-t / 0.07) + 0.3; },
        perc(0.002, seconds / 3.5));
    mixInto(out, tone(seconds, Wave::Sine, constant(hz * 2.0), perc(0.001, seconds / 8.0)), 0,
            0.25f);
    return out;
}

// At ratio 1 the overtones stay harmonic, and the index decays to nothing, leaving a plain sine.
// The quiet partial two octaves up lasts only for the strike.
Mono mallet(double hz, double seconds) {
    Mono out = fmTone(
        seconds, constant(hz), 1.0, [](double t) { return 1.2 * std::exp(-t / 0.02); },
        perc(0.002, seconds / 4.0));
    mixInto(out, tone(seconds, Wave::Sine, constant(hz * 4.0), perc(0.001, 0.03)), 0, 0.2f);
    return out;
}

// The pitch drop takes 0.07 s whatever the length, so a shorter kick ends before reaching baseHz.
// Both pitches go through glide and must be nonzero. A 10 ms noise click with a fixed seed marks
// the attack.
Mono kick(double topHz, double baseHz, double seconds) {
    Mono out = tone(seconds, Wave::Sine, glide(topHz, baseHz, 0.07), perc(0.001, seconds / 3.0));
    mixInto(out, noise(0.01, 7, Filter::Lowpass, constant(3000), 0.7, perc(0.0005, 0.002)), 0,
            0.3f);
    return out;
}

}  // namespace snd
