// Every test program runs headless wherever it is started from (CTest, a shell, a debugger):
// SDL's dummy video and audio drivers, unless the caller chose others. Set before main, so
// before any test starts SDL; a test that wants another driver sets it for itself.
#include <stdlib.h>

namespace {

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
