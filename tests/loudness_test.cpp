// The R128 meter on signals whose loudness and true peak are known.
#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// Both channels the same sine, `amplitude` at its peak, from `from` to `to` seconds of `seconds`.
std::vector<float> sine(double hz, double amplitude, double seconds, double phase = 0, double from = 0,
                        double to = 1e9) {
  std::vector<float> s(std::size_t(seconds * kRate) * 2);
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    const double t = double(i) / kRate;
    const double v = t >= from && t < to ? amplitude * std::sin(2 * kPi * hz * t + phase) : 0.0;
    s[2 * i] = s[2 * i + 1] = float(v);
  }
  return s;
}

TEST(Loudness, KnownSignals) {
  struct Case {
    const char* what;
    std::vector<float> signal;
    double lufsLow, lufsHigh;  // where the integrated loudness must fall
    double dbtp;
  };
  const double a23 = std::pow(10.0, -23.0 / 20.0);
  const double any = 1e9;
  const std::vector<Case> cases = {
      // A 1 kHz sine at -23 dBFS in both channels reads -23 LUFS.
      {"1 kHz at -23 dBFS", sine(1000, a23, 10), -23.1, -22.9, -23.0},
      // The gates leave out silence: half of it changes nothing.
      {"half silence", sine(1000, a23, 20, 0, 0, 10), -23.1, -22.9, -23.0},
      // A quarter-rate sine sampled 45 degrees off its crests: samples at -3 dB, true peak 0 dB.
      {"peak between samples", sine(kRate / 4.0, 1.0, 5, kPi / 4), -any, any, 0.0},
      // The weighting's low cut: a 25 Hz tone as strong reads far quieter.
      {"low cut", sine(25, a23, 10), -any, -30.0, -23.0},
  };
  for (const Case& c : cases) {
    const loudness::Measure m = loudness::measure(c.signal, kRate);
    EXPECT_GE(m.integratedLufs, c.lufsLow) << c.what;
    EXPECT_LE(m.integratedLufs, c.lufsHigh) << c.what;
    EXPECT_NEAR(m.truePeakDbtp, c.dbtp, 0.2) << c.what;
  }
}

TEST(Loudness, SilenceHasNoLoudness) {
  const loudness::Measure m = loudness::measure(std::vector<float>(2 * kRate * 3, 0.0f), kRate);
  EXPECT_TRUE(std::isinf(m.integratedLufs));
  EXPECT_TRUE(std::isinf(m.truePeakDbtp));
}

}  // namespace
