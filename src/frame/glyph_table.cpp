// The glyph table file: which character each cell of the glyph sheet holds.
#include "frame/glyph_table.h"

#include <cmath>

#include "platform/files.h"

GlyphTable parseGlyphTable(std::string_view bytes) {
  GlyphTable t;
  t.chars.assign(kGlyphTableSize, {});
  const std::vector<std::string> lines = platform::splitLines(platform::cp932ToUtf8(bytes));
  std::size_t first = 0;
  std::string rowsField, columnsField;
  if (lines.empty()) {
    t.error = "the file is empty";
    return t;
  }
  if (auto comma = lines[0].find(','); comma != std::string::npos) {
    rowsField = lines[0].substr(0, comma);
    columnsField = lines[0].substr(comma + 1);
    first = 1;
  } else {
    if (lines.size() < 2) {
      t.error = "the number of columns is missing";
      return t;
    }
    rowsField = lines[0];
    columnsField = lines[1];
    first = 2;
  }
  const double rows = platform::leadingNumber(rowsField), columns = platform::leadingNumber(columnsField);
  if (!(rows >= 0 && columns >= 0 && rows <= kGlyphTableSize && columns <= kGlyphTableSize) ||
      std::floor(rows) * std::floor(columns) > kGlyphTableSize) {
    t.error = "it announces " + rowsField + " x " + columnsField + " glyphs; the table holds at most 5001";
    return t;
  }
  t.rows = int(rows);
  t.columns = int(columns);
  if (lines.size() - first < std::size_t(t.rows)) {
    t.error = "it announces " + std::to_string(t.rows) + " lines of glyphs but holds " +
              std::to_string(lines.size() - first);
    return t;
  }
  for (int r = 0; r < t.rows; ++r) {
    const std::vector<std::string> cps = platform::splitCodePoints(lines[first + r]);
    for (int k = 0; k < t.columns && k < int(cps.size()); ++k) t.chars[r * t.columns + k] = cps[k];
  }
  return t;
}
