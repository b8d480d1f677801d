#include "tracks.h"

#include <cmath>

namespace radio_music {

namespace {

struct Chord {
    int root;               // MIDI note of the bass
    std::vector<int> tones; // MIDI notes of the pad
};

// A canvas exactly `bars` bars long at `bpm` beats per minute, four beats to the bar.
Canvas canvasFor(double bpm, int bars) {
    const double seconds = bars * 4 * 60.0 / bpm;
    return Canvas(kSampleRate, std::llround(seconds * kSampleRate));
}

void finish(Canvas &canvas) {
    canvas.fadeEdges(0.03);
    canvas.normalize(0.7);
}

// Bright and driving: a pop progression, eighth-note plucks and a bass on every beat.
Canvas energy() {
    const double beat = 60.0 / 120;
    const std::vector<Chord> chords{{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    Canvas canvas = canvasFor(120, 12);
    for (int bar = 0; bar < 12; ++bar) {
        const Chord &chord = chords[std::size_t(bar % 4)];
        const double start = bar * 4 * beat;
        for (const int tone : chord.tones) {
            canvas.pad(start, 4 * beat, noteFrequency(tone), 0.16, 0.25, 0.6);
        }
        static constexpr int pattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            const int index = pattern[step];
            const int note = index < 3 ? chord.tones[std::size_t(index)] + 12 : chord.tones[0] + 24;
            canvas.pluck(start + step * beat / 2, noteFrequency(note), 0.2, 0.16, 0.45);
        }
        for (int b = 0; b < 4; ++b) {
            canvas.bass(start + b * beat, beat * 0.9, noteFrequency(chord.root), 0.32);
        }
    }
    finish(canvas);
    return canvas;
}

// Even and unhurried: minor seventh chords, a quiet two-note pulse and a bass on the half bar.
Canvas focus() {
    const double beat = 60.0 / 96;
    const std::vector<Chord> chords{{45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {48, {55, 59, 64, 67}},
                                    {43, {55, 59, 62, 64}}, {40, {52, 55, 59, 62}}};
    Canvas canvas = canvasFor(96, 10);
    for (int pair = 0; pair < 5; ++pair) {
        const Chord &chord = chords[std::size_t(pair)];
        const double start = pair * 8 * beat;
        for (const int tone : chord.tones) {
            canvas.pad(start, 8 * beat, noteFrequency(tone), 0.12, 0.8, 1.2);
        }
        for (int step = 0; step < 16; ++step) {
            const int note = chord.tones[std::size_t(step % 2 == 0 ? 1 : 3)] + 12;
            canvas.pluck(start + step * beat / 2, noteFrequency(note), step % 4 == 0 ? 0.13 : 0.09, 0.28, 0.6);
        }
        for (int half = 0; half < 4; ++half) {
            canvas.bass(start + half * 2 * beat, 2 * beat * 0.9, noteFrequency(chord.root), 0.26);
        }
    }
    finish(canvas);
    return canvas;
}

// Open and travelling: a drone of D and A, suspended chords and a pentatonic line.
Canvas world() {
    const double beat = 60.0 / 90;
    const double bar = 4 * beat;
    Canvas canvas = canvasFor(90, 9);
    for (int block = 0; block < 3; ++block) {
        const double start = block * 3 * bar;
        canvas.pad(start, 3 * bar, noteFrequency(38), 0.16, 1.0, 1.0);
        canvas.pad(start, 3 * bar, noteFrequency(45), 0.10, 1.0, 1.0);
    }
    const std::vector<std::vector<int>> chords{{62, 64, 69}, {62, 67, 71}, {64, 69, 74}};
    for (int b = 0; b < 9; ++b) {
        for (const int tone : chords[std::size_t(b % 3)]) {
            canvas.pad(b * bar, bar, noteFrequency(tone), 0.09, 0.6, 0.9);
        }
    }
    // D major pentatonic, one note a beat; 0 is a rest.
    static constexpr int line[] = {74, 0, 76, 78, 81, 0, 78, 76, 74, 0, 71, 74, 76, 0, 0, 0, 78, 0, 81, 83,
                                   81, 0, 78, 76, 78, 0, 76, 74, 71, 0, 74, 0, 69, 71, 74, 0};
    for (int step = 0; step < 36; ++step) {
        if (line[step] != 0) {
            canvas.pluck(step * beat, noteFrequency(line[step]), 0.2, 0.5, 1.2);
        }
    }
    finish(canvas);
    return canvas;
}

// Slow and warm: major and minor sevenths held for two bars, a bell at each bar and a low root.
Canvas calm() {
    const double beat = 60.0 / 72;
    const double bar = 4 * beat;
    const std::vector<Chord> chords{{41, {53, 57, 60, 64}}, {40, {52, 55, 59, 62}}, {38, {50, 57, 60, 64}},
                                    {36, {48, 55, 59, 64}}};
    Canvas canvas = canvasFor(72, 8);
    for (int pair = 0; pair < 4; ++pair) {
        const Chord &chord = chords[std::size_t(pair)];
        const double start = pair * 2 * bar;
        for (const int tone : chord.tones) {
            canvas.pad(start, 2 * bar, noteFrequency(tone), 0.12, 1.5, 2.0);
        }
        canvas.bass(start, 2 * bar * 0.95, noteFrequency(chord.root), 0.14);
        for (int b = 0; b < 2; ++b) {
            canvas.pluck(start + b * bar, noteFrequency(chord.tones.back() + 12 + (b == 1 ? 3 : 0)), 0.09, 0.9, 2.5);
        }
    }
    finish(canvas);
    return canvas;
}

} // namespace

std::vector<Track> makeTracks() {
    std::vector<Track> tracks;
    tracks.push_back({"energy.wav", energy()});
    tracks.push_back({"focus.wav", focus()});
    tracks.push_back({"world.wav", world()});
    tracks.push_back({"calm.wav", calm()});
    return tracks;
}

} // namespace radio_music
