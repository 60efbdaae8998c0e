// The game's uniform random generator.
#pragma once
#include <cstdint>
#include <random>

namespace platform {

// Uniform numbers in [0, 1). The SDL host seeds it from the date and time; tests seed it
// with a fixed number so that a run can be replayed.
class Random {
 public:
  void seed(std::uint64_t s) { engine_.seed(s); }
  void seedFromClock();
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace platform
