// Writes the online radio's four background tracks (energy, focus, world, calm) into a folder:
//   radio_music <output folder>
// The music is computed from scratch, with no samples or recordings, so the same source always gives
// the same files.

#include "tracks.h"
#include "wav_writer.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: radio_music <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const radio_music::Track &track : radio_music::makeTracks()) {
        const std::string path = folder + "/" + track.file;
        if (!radio_music::writeWav(path, track.canvas.samples(), track.canvas.sampleRate())) {
            std::fprintf(stderr, "radio_music: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
