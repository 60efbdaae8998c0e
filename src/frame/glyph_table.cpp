// The glyph table file: which character each cell of the glyph sheet holds.
#include "frame/glyph_table.h"

#include <cmath>

#include "platform/files/files.h"

namespace {

// Whether a count field starts with a number (after blanks and a sign).
bool startsWithNumber(std::string_view field) {
  std::size_t i = field.find_first_not_of(" \t");
  if (i != std::string_view::npos && (field[i] == '-' || field[i] == '+')) ++i;
  return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

// A count as the file gives it, cut short for a message.
std::string shown(const std::string& field) { return field.size() > 12 ? field.substr(0, 12) + "..." : field; }

GlyphTable refused(GlyphTable t, std::string english, std::string japanese) {
  t.error = std::move(english);
  t.errorJapanese = std::move(japanese);
  t.rows = t.columns = 0;
  return t;
}

}  // namespace

GlyphTable parseGlyphTable(std::string_view bytes) {
  GlyphTable t;
  t.chars.assign(kGlyphTableSize, {});
  const std::vector<std::string> lines = platform::splitLines(platform::cp932ToUtf8(bytes));
  std::size_t first = 0;
  std::string rowsField, columnsField;
  if (lines.empty()) return refused(std::move(t), "the file is empty", "ファイルが空です。");
  if (auto comma = lines[0].find(','); comma != std::string::npos) {
    rowsField = lines[0].substr(0, comma);
    columnsField = lines[0].substr(comma + 1);
    first = 1;
  } else {
    if (lines.size() < 2) return refused(std::move(t), "the number of columns is missing", "列の数がありません。");
    rowsField = lines[0];
    columnsField = lines[1];
    first = 2;
  }
  // Random bytes would otherwise read as a table of nothing, and every character would go
  // missing without a word.
  if (!startsWithNumber(rowsField) || !startsWithNumber(columnsField))
    return refused(std::move(t), "it does not start with the numbers of rows and columns",
                   "先頭に行と列の数がありません。");
  const double rows = platform::leadingNumber(rowsField), columns = platform::leadingNumber(columnsField);
  if (!(rows >= 0 && columns >= 0 && rows <= kGlyphTableSize && columns <= kGlyphTableSize) ||
      std::floor(rows) * std::floor(columns) > kGlyphTableSize)
    return refused(
        std::move(t),
        "it announces " + shown(rowsField) + " x " + shown(columnsField) + " glyphs; the table holds at most 5001",
        "文字数が " + shown(rowsField) + " x " + shown(columnsField) +
            " となっています。表に入るのは 5001 文字までです。");
  t.rows = int(rows);
  t.columns = int(columns);
  // The counts as words, before the table is handed on: an argument list may move it first.
  const std::string rowCount = std::to_string(t.rows), columnCount = std::to_string(t.columns);
  if (t.rows == 0 || t.columns == 0)
    return refused(std::move(t), "it announces " + rowCount + " x " + columnCount + " glyphs",
                   "文字数が " + rowCount + " x " + columnCount + " となっています。");
  if (lines.size() - first < std::size_t(t.rows))
    return refused(std::move(t),
                   "it announces " + rowCount + " lines of glyphs but holds " + std::to_string(lines.size() - first),
                   "文字の行が " + rowCount + " 行あるはずですが、" + std::to_string(lines.size() - first) +
                       " 行しかありません。");
  for (int r = 0; r < t.rows; ++r) {
    const std::vector<std::string> cps = platform::splitCodePoints(lines[first + r]);
    for (int k = 0; k < t.columns && k < int(cps.size()); ++k) t.chars[r * t.columns + k] = cps[k];
  }
  return t;
}
