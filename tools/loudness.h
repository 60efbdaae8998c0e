// Loudness of a stereo signal as EBU R128 measures it: integrated loudness (K-weighted,
// gated) and true peak (4x oversampled).
#pragma once
#include <vector>

namespace loudness {

struct Measure {
  double integratedLufs;  // -inf when every block falls under the absolute gate
  double truePeakDbtp;    // -inf for silence
};

// `samples` interleaved stereo at `rate` frames per second.
Measure measure(const std::vector<float>& samples, int rate);

}  // namespace loudness
