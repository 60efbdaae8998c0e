// FluidSynth opened at run time, the first time music needs it: the table of its functions.
#include "platform/audio/fluidsynth_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform {

namespace {

std::string loaderError() {
  const char* said = dlerror();
  return said ? said : "no reason given";
}

}  // namespace

FluidSynthLoad openFluidSynth(const char* library) {
  FluidSynthLoad out;
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    out.error = std::string("cannot load ") + library + " (" + loaderError() + ")";
    return out;
  }
  FluidSynth table;
  std::string missing;
  const auto resolve = [&](auto& member, const char* symbol) {
    if (!missing.empty()) return;
    dlerror();
    member = reinterpret_cast<std::remove_reference_t<decltype(member)>>(dlsym(handle, symbol));
    if (!member) missing = std::string(library) + " has no " + symbol + " (" + loaderError() + ")";
  };
#define DICEPALACE_FLUIDSYNTH_RESOLVE(member, symbol) resolve(table.member, #symbol);
  DICEPALACE_FLUIDSYNTH_FUNCTIONS(DICEPALACE_FLUIDSYNTH_RESOLVE)
#undef DICEPALACE_FLUIDSYNTH_RESOLVE
  if (!missing.empty()) {
    // Another version of the library, or another library under its name: nothing of it is used.
    dlclose(handle);
    out.error = missing;
    return out;
  }
  out.functions = table;
  return out;
}

const FluidSynthLoad& fluidSynth() {
  static const FluidSynthLoad loaded = openFluidSynth(kFluidSynthLibrary);
  return loaded;
}

}  // namespace platform
