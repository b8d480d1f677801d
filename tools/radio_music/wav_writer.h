#pragma once

#include <string>
#include <vector>

namespace radio_music {

// Writes samples in -1..1 as a mono 16-bit PCM WAV file. Returns false when the file cannot be written.
bool writeWav(const std::string &path, const std::vector<double> &samples, int sampleRate);

} // namespace radio_music
