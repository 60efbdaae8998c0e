// Loudness of a stereo signal as EBU R128 measures it.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace loudness {

namespace {

// Measures integrated loudness and true peak of interleaved stereo floats. `integrated` runs each
// channel through two cascaded biquads, sums the squared output into 100 ms steps, averages four
// steps into overlapping 400 ms blocks, then gates twice: first at -70 LUFS, then 10 LU below the
// loudness of the blocks that passed. `truePeak` builds a four-phase interpolation table and keeps
// the largest magnitude among original and interpolated values. `measure` returns both.
constexpr double kPi = 3.14159265358979323846;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  // Transposed direct form II: z1 and z2 carry state between calls, so each instance must see one
  // channel's samples in order.
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The K-weighting's two stages for any rate: the head's high shelf and the low cut, from
// their analogue prototypes by the bilinear transform.
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

double integrated(const std::vector<float>& samples, int rate) {
  const std::size_t frames = samples.size() / 2;
  // Per 100 ms step, the K-weighted energy of both channels.
  const std::size_t step = std::size_t(rate) / 10;
  // A trailing partial step is dropped: at 44100 Hz a step is 4410 frames, so 10000 frames give
  // two steps and the last 1180 frames are ignored.
  std::vector<double> energy(frames / step, 0.0);
  // One pair per channel so their states never mix; index 0 (shelf) runs before index 1 (low cut).
  Biquad filters[2][2] = {{shelf(rate), lowCut(rate)}, {shelf(rate), lowCut(rate)}};
  for (std::size_t i = 0; i < energy.size() * step; ++i)
    for (int c = 0; c < 2; ++c) {
      const double y = filters[c][1].step(filters[c][0].step(samples[2 * i + c]));
      energy[i / step] += y * y;
    }
  // Blocks of 400 ms, overlapping by 75%.
  std::vector<double> blocks;
  for (std::size_t b = 0; b + 4 <= energy.size(); ++b)
    blocks.push_back((energy[b] + energy[b + 1] + energy[b + 2] + energy[b + 3]) / double(4 * step));
  auto gatedMean = [&](double gateLufs) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (z > 0 && lufsOf(z) > gateLufs) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -std::numeric_limits<double>::infinity();
  const double relative = gatedMean(lufsOf(absolute) - 10.0);
  return lufsOf(relative);
}

// Four times oversampled through a windowed-sinc interpolator, 12 taps a phase.
double truePeak(const std::vector<float>& samples) {
  constexpr int kFactor = 4, kTaps = 12, kHalf = kTaps / 2;
  double taps[kFactor][kTaps];
  for (int p = 0; p < kFactor; ++p)
    for (int t = 0; t < kTaps; ++t) {
      const double x = double(t - kHalf + 1) - double(p) / kFactor;  // distance in input samples
      const double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      const double w = 0.5 * (1 + std::cos(kPi * x / (kTaps / 2.0)));  // Hann over the span
      taps[p][t] = sinc * w;
    }
  const std::size_t frames = samples.size() / 2;
  double peak = 0;
  for (int c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < frames; ++i) {
      peak = std::max(peak, double(std::fabs(samples[2 * i + c])));
      for (int p = 1; p < kFactor; ++p) {
        double v = 0;
        for (int t = 0; t < kTaps; ++t) {
          // Neighbours beyond either end count as zero.
          const std::ptrdiff_t k = std::ptrdiff_t(i) + t - kHalf + 1;
          if (k >= 0 && std::size_t(k) < frames) v += taps[p][t] * samples[2 * std::size_t(k) + c];
        }
        peak = std::max(peak, std::fabs(v));
      }
    }
  // A full-scale peak of 1.0 gives 0 dBTP.
  return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

}  // namespace

Measure measure(const std::vector<float>& samples, int rate) { return {integrated(samples, rate), truePeak(samples)}; }

}  // namespace loudness
