// Fuzz target: the reader of "read-rows" on any bytes, and the writer's text of what it accepts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "player_menu/read_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<std::set<std::string>> keys =
      parseReadRows(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  // A refusal always says why, in one line that names the line.
  if (!keys) {
    if (why.rfind("line ", 0) != 0 || why.find('\n') != std::string::npos || why.find('\r') != std::string::npos)
      __builtin_trap();
    return 0;
  }
  // Every key is one the game could have added: the file written back is read the same.
  if (keys->size() > kReadRowsCountLimit) __builtin_trap();
  for (const std::string& key : *keys)
    if (!validReadRowKey(key) || key.size() > kReadRowsKeyLimit) __builtin_trap();
  const std::string text = formatReadRows(*keys);
  if (text.size() > kReadRowsFileLimit || parseReadRows(text) != keys) __builtin_trap();
  return 0;
}
