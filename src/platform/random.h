// The game's uniform random generator.
#pragma once
#include <cstdint>
#include <random>

namespace platform {

// Uniform numbers in [0, 1). The game seeds it from the date and time; tests seed it with a
// fixed number, and a recorded or replayed game fixes the number the clock would give.
class Random {
 public:
  // Seeds the generator with `s`.
  void seed(std::uint64_t s) { engine_.seed(s); }
  // Seeds from the clock, or from the fixed seed when one is set.
  void seedFromClock();
  // From now on seedFromClock() seeds with `s`.
  void fixSeed(std::uint64_t s) {
    fixed_ = s;
    hasFixed_ = true;
    seed(s);
  }
  // A seed from the date and time.
  static std::uint64_t clockSeed();
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_{0};
  std::uint64_t fixed_ = 0;
  bool hasFixed_ = false;
};

}  // namespace platform
