// The game's uniform random generator.
#include "platform/random.h"

#include <chrono>

namespace platform {

void Random::seedFromClock() {
  seed(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace platform
