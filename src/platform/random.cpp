// The game's uniform random generator.
#include "platform/random.h"

#include <chrono>

namespace platform {

std::uint64_t Random::clockSeed() { return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()); }

void Random::seedFromClock() { seed(hasFixed_ ? fixed_ : clockSeed()); }

}  // namespace platform
