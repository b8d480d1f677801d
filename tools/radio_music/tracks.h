#pragma once

#include "synth.h"

#include <string>
#include <vector>

namespace radio_music {

constexpr int kSampleRate = 22050;

struct Track {
    std::string file; // energy.wav, focus.wav, world.wav, calm.wav
    Canvas canvas;
};

// The four tracks, drawn from scratch: each is a whole number of bars long and starts and ends at zero.
std::vector<Track> makeTracks();

} // namespace radio_music
