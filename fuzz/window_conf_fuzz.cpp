// Fuzz target: the reader of "window.conf" on any bytes, and the writer's text of what it accepts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/window_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<platform::WindowMemory> m =
      platform::parseWindowMemory(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!m) return 0;
  // The window is opened at this size: nothing empty, nothing past what a desktop can hold.
  if (m->width < 1 || m->width > 32768 || m->height < 1 || m->height > 32768) __builtin_trap();
  if (platform::parseWindowMemory(platform::formatWindowMemory(*m)) != m) __builtin_trap();
  return 0;
}
