/*
 * Synthesizes notes from sine waves and mixes them into one buffer of samples. The pad, pluck and
 * bass voices compute an envelope and a wave for each sample and pass the product to add, which
 * wraps positions round the buffer, so a note running past the end continues at the start.
 * fadeEdges and normalize rework whatever the buffer holds when they are called, so notes added
 * afterwards are neither faded nor scaled.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace radio_music {

namespace {

constexpr double kTau = 6.283185307179586;

// 0 to 1 along a quarter sine: smooth at both ends.
double smoothStep(double x) {
    // Callers pass times far beyond the ramp and rely on the result staying at 1; unclamped, x = 2
    // would fall back to 0.
    x = std::clamp(x, 0.0, 1.0);
    const double s = std::sin(x * kTau / 4);
    return s * s;
}

} // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The remainder keeps the sign of a negative index, hence the second step: with n = 100, -3
// becomes 97 and 105 becomes 5. The buffer must not be empty.
void Canvas::add(long long index, double value) {
    const long long n = length();
    _samples[std::size_t(((index % n) + n) % n)] += value;
}

// The release follows the duration, so the note sounds for duration + release. The attack must be
// above zero, since the first sample divides 0 by it.
void Canvas::pad(double start, double duration, double frequency, double level, double attack, double release) {
    struct Partial {
        double ratio;
        double gain;
    };
    static constexpr Partial partials[] = {{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.10}, {0.5, 0.18}};
    static constexpr double detune = 0.0018;
    const long long first = std::llround(start * _rate);
    const long long count = std::llround((duration + release) * _rate);
    for (long long i = 0; i < count; ++i) {
        const double t = double(i) / _rate;
        double envelope = smoothStep(t / attack);
        if (t > duration) {
            envelope *= 1.0 - smoothStep((t - duration) / release);
        }
        double value = 0;
        for (const Partial &partial : partials) {
            const double f = frequency * partial.ratio;
            // Two slightly detuned sines beat slowly against each other: 440 Hz becomes 440.792
            // and 439.208, about 1.6 beats a second.
            value += partial.gain * 0.5 * (std::sin(kTau * f * (1 + detune) * t) + std::sin(kTau * f * (1 - detune) * t));
        }
        add(first + i, level * envelope * value);
    }
}

void Canvas::pluck(double start, double frequency, double level, double decay, double length) {
    const long long first = std::llround(start * _rate);
    const long long count = std::llround(length * _rate);
    const double attack = 0.006;
    // The exponential decay never reaches zero, so this closing ramp prevents a click at the cut.
    const double tail = std::min(0.08, length / 4);
    for (long long i = 0; i < count; ++i) {
        const double t = double(i) / _rate;
        double envelope = smoothStep(t / attack) * std::exp(-t / decay);
        if (t > length - tail) {
            envelope *= 1.0 - smoothStep((t - (length - tail)) / tail);
        }
        // The envelope also applies to the overtone, which therefore fades four times as fast as
        // the fundamental.
        const double value = std::sin(kTau * frequency * t) + 0.3 * std::sin(kTau * 2 * frequency * t) * std::exp(-t / (decay / 3));
        add(first + i, level * envelope * value);
    }
}

void Canvas::bass(double start, double duration, double frequency, double level) {
    const long long first = std::llround(start * _rate);
    const long long count = std::llround(duration * _rate);
    const double edge = std::min(0.05, duration / 4);
    for (long long i = 0; i < count; ++i) {
        const double t = double(i) / _rate;
        // Both ramps lie inside the duration. Before the closing one its argument is negative and
        // clamps to 0, leaving the factor at 1.
        const double envelope = smoothStep(t / edge) * (1.0 - smoothStep((t - (duration - edge)) / edge)) *
                                (0.65 + 0.35 * std::exp(-t / 0.35));
        add(first + i, level * envelope * (std::sin(kTau * frequency * t) + 0.15 * std::sin(kTau * 2 * frequency * t)));
    }
}

void Canvas::fadeEdges(double seconds) {
    // Stopping at half the length keeps the two fades from overlapping.
    const long long count = std::min<long long>(std::llround(seconds * _rate), length() / 2);
    for (long long i = 0; i < count; ++i) {
        // Zero at the very first and the very last sample.
        const double gain = smoothStep(double(i) / double(count));
        _samples[std::size_t(i)] *= gain;
        _samples[std::size_t(length() - 1 - i)] *= gain;
    }
}

void Canvas::normalize(double peak) {
    double loudest = 0;
    for (const double sample : _samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent buffer has no peak to divide by and stays as it is.
    if (loudest <= 0) {
        return;
    }
    const double scale = peak / loudest;
    for (double &sample : _samples) {
        sample *= scale;
    }
}

} // namespace radio_music
