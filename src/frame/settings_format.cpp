// Setting files: the number code of "Speed." and the fields of "fontcfg.txt".
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "platform/files/files.h"

namespace {

// The largest whole number not above the field's leading number, kept inside int.
int wholeNumber(std::string_view field) {
  // The negated comparisons also catch NaN, which fails both tests and so yields INT_MIN;
  // infinities and out-of-range values clamp to the nearer limit.
  double v = std::floor(platform::leadingNumber(field));
  if (!(v >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(v <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(v);
}

int offset(std::string_view field) {
  int v = wholeNumber(field);
  // A shift outside -10..10 is reset to 0, not clamped: 11 becomes 0, while -10 stays -10.
  return v < -10 || v > 10 ? 0 : v;
}

}  // namespace

// Two base-97 digits, each offset by 32: for example, 200 gives 32 + 2 and 32 + 6, the characters
// '"' and '&'.
std::string 数値TOデータ(int 変換数値) {
  std::string code;
  code.push_back(char(32 + 変換数値 / 97));
  code.push_back(char(32 + 変換数値 % 97));
  return code;
}

// Only the first and last bytes count, so a one-byte line is read as both digits, and an empty
// line gives 0.
int データTO数値(std::string_view 変換データ) {
  if (変換データ.empty()) return 0;
  const int first = static_cast<unsigned char>(変換データ.front()) - 32;
  const int last = static_cast<unsigned char>(変換データ.back()) - 32;
  return first * 97 + last;
}

std::vector<int> parseSpeedFile(std::string_view bytes) {
  std::vector<int> values;
  for (const std::string& line : platform::splitLines(bytes)) {
    // At most three values are kept; any later lines are ignored.
    if (values.size() == 3) break;
    values.push_back(データTO数値(line));
  }
  return values;
}

std::optional<FontSettings> parseFontSettings(std::string_view bytes) {
  platform::FieldReader fields(platform::cp932ToUtf8(bytes));
  std::string f[7];
  for (std::string& field : f) {
    std::optional<std::string> next = fields.next();
    // Fewer than seven fields gives nothing at all, rather than partial settings.
    if (!next) return std::nullopt;
    field = std::move(*next);
  }
  FontSettings s;
  s.choice = wholeNumber(f[2]);
  s.offsetX = offset(f[4]);
  s.offsetY = offset(f[6]);
  return s;
}
