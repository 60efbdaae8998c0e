// Fuzz target: the readers of "Speed." and "fontcfg.txt" on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (parseSpeedFile(bytes).size() > 3) __builtin_trap();
  if (auto font = parseFontSettings(bytes)) {
    if (font->offsetX < -10 || font->offsetX > 10 || font->offsetY < -10 || font->offsetY > 10) __builtin_trap();
  }
  return 0;
}
