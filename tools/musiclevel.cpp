// Prints the loudness of baked music pieces as the game plays them: each piece through our
// sequencer and the game's synthesizer, rendered offline, measured as EBU R128 does.
//   musiclevel [--seconds N] piece.qzm...     (N: measure at most the first N seconds)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "loudness.h"
#include "platform/audio/synth.h"

int main(int argc, char** argv) {
  constexpr int kRate = 44100;
  double seconds = 0;  // 0: the whole piece
  std::string why;
  auto synth = platform::Synthesizer::load(kRate, &why);
  if (!synth) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
      continue;
    }
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto song = platform::midi::parseSong(bytes.str(), kRate);
    if (!song) {
      std::fprintf(stderr, "%s: not a MIDI file\n", argv[i]);
      return 1;
    }
    const std::int64_t frames =
        seconds > 0 ? std::min(song->lengthFrames, std::int64_t(seconds * kRate)) : song->lengthFrames;
    const auto m = loudness::measure(platform::renderOffline(*synth, *song, frames), kRate);
    std::printf("%-40s %7.2f LUFS %7.2f dBTP %6.1f s\n", argv[i], m.integratedLufs, m.truePeakDbtp,
                double(frames) / kRate);
  }
  return 0;
}
