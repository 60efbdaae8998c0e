// Fuzz target: the reader of "preferences.conf" on any bytes, and the writer's text of what it accepts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player_menu/preferences.h"

namespace {

bool volume(int v) { return v >= 0 && v <= 100 && v % 10 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<Preferences> p =
      parsePreferences(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  // A refusal always says why, in one line.
  if (!p) {
    if (why.empty() || why.find('\n') != std::string::npos || why.find('\r') != std::string::npos) __builtin_trap();
    return 0;
  }
  // The volumes go to the mixer and the delay indexes a table: nothing outside their steps.
  if (!volume(p->musicVolume) || !volume(p->effectsVolume) || p->autoAdvance < 0 || p->autoAdvance > 3)
    __builtin_trap();
  if ((p->skipUnread != 0 && p->skipUnread != 1) || (p->skipAfterChoices != 0 && p->skipAfterChoices != 1))
    __builtin_trap();
  if (parsePreferences(formatPreferences(*p)) != p) __builtin_trap();
  return 0;
}
