// The glyph table file: which character each cell of the glyph sheet holds.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct GlyphTable {
  int rows = 0;
  int columns = 0;
  std::vector<std::string> chars;  // 5001 entries, UTF-8 characters or empty
  std::string error;               // empty when the table is usable
  std::string errorJapanese;       // the same, for the error box
};

constexpr int kGlyphTableSize = 5001;
// The most the file may hold: 5001 characters of two bytes with line breaks need about 20 KB;
// a longer file is damaged.
constexpr std::size_t kGlyphTableFileLimit = 256 * 1024;

// Reads the table from the file's bytes (CP932): two decimal numbers, rows then columns,
// separated by a comma or a line break and ending a line; then `rows` lines of `columns`
// characters each. A short line leaves empty entries; a count that is not a number, a count
// of zero, fewer lines than announced, or a rows x columns beyond the table, is an error.
// Safe on any bytes.
GlyphTable parseGlyphTable(std::string_view bytes);
