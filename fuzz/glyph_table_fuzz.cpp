// Fuzz target: the glyph table reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/glyph_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GlyphTable t = parseGlyphTable(std::string_view(reinterpret_cast<const char*>(data), size));
  // An accepted table has at least one row and column, a product within kGlyphTableSize, and
  // exactly kGlyphTableSize characters.
  if (t.error.empty() && (t.rows < 1 || t.columns < 1 || t.rows * t.columns > kGlyphTableSize ||
                          t.chars.size() != std::size_t(kGlyphTableSize)))
    __builtin_trap();
  // Both error messages are set together or neither is.
  if (t.error.empty() != t.errorJapanese.empty()) __builtin_trap();
  return 0;
}
