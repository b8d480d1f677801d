#pragma once

#include <cstddef>
#include <vector>

namespace radio_music {

// A mono track being drawn, in floating point. Every voice is added in a ring: what sounds past the end
// carries on at the start, so the track loops without a seam.
class Canvas {
public:
    Canvas(int sampleRate, long long length) : _rate(sampleRate), _samples(std::size_t(length), 0.0) {}

    int sampleRate() const { return _rate; }
    long long length() const { return (long long)_samples.size(); }
    const std::vector<double> &samples() const { return _samples; }

    // A held chord tone: a few soft partials, each doubled slightly out of tune for a slow shimmer,
    // swelling in over `attack` seconds and dying away over `release` seconds after `duration`.
    void pad(double start, double duration, double frequency, double level, double attack, double release);
    // A plucked tone: a quick attack and an exponential decay (`decay` seconds to fall to 1/e), cut
    // smoothly to silence after `length` seconds.
    void pluck(double start, double frequency, double level, double decay, double length);
    // A round low tone for the bass, with a soft attack and release inside `duration`.
    void bass(double start, double duration, double frequency, double level);

    // Fades the first and last `seconds` to silence (a half cosine), so the loop point sits at zero.
    void fadeEdges(double seconds);
    // Scales the whole track so that its loudest sample is `peak` (of full scale).
    void normalize(double peak);

private:
    void add(long long index, double value);

    int _rate;
    std::vector<double> _samples;
};

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
double noteFrequency(int note);

} // namespace radio_music
