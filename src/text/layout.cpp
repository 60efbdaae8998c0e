#include "text/layout.h"

#include "platform/files/files.h"

namespace layout {

namespace {

bool isCode(const std::string& c, const char* upper, const char* lower) { return c == upper || c == lower; }

// A character that takes two columns of the game's cells: kana, kanji, full-width forms and
// the Japanese punctuation. Such text has no spaces and may break between any two of them.
bool wide(const std::string& c) {
  if (c.size() < 3) return false;
  const auto b0 = static_cast<unsigned char>(c[0]), b1 = static_cast<unsigned char>(c[1]);
  // U+3000..U+9FFF (CJK symbols, kana, kanji) and U+FF00..U+FFEF (full-width forms).
  if (b0 == 0xE3 || (b0 >= 0xE4 && b0 <= 0xE9)) return true;
  return b0 == 0xEF &&
         (b1 == 0xBC || b1 == 0xBD || (b1 == 0xBE) || (b1 == 0xBF && static_cast<unsigned char>(c[2]) <= 0xAF));
}

}  // namespace

std::size_t codeLength(const std::vector<std::string>& chars, std::size_t i) {
  const std::string& c = chars[i];
  if (isCode(c, "Ｃ", "ｃ")) return 2;
  if (isCode(c, "Ｓ", "ｓ")) return 5;
  if (isCode(c, "Ｑ", "ｑ")) return 1;
  return 0;
}

std::string plain(std::string_view marked) {
  const std::vector<std::string> chars = platform::splitCodePoints(marked);
  std::string out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (const std::size_t n = codeLength(chars, i)) {
      i += n - 1;
      continue;
    }
    if (chars[i] != "#") out += chars[i];
  }
  return out;
}

int rowWidth(const Row& row, int spaceWidth, const Measure& measure) {
  int w = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0 && row[i].spaceBefore) w += spaceWidth;
    w += measure(plain(row[i].text));
  }
  return w;
}

std::vector<Row> wrap(std::string_view marked, int width, int spaceWidth, const Measure& measure) {
  const std::vector<std::string> chars = platform::splitCodePoints(marked);
  // First the paragraphs' words.
  std::vector<std::vector<Word>> paragraphs(1);
  std::string word;
  bool space = false;  // a space came since the last word
  bool glued = false;  // the word under way is a wide character: the next starts anew
  auto finish = [&] {
    if (word.empty()) return;
    paragraphs.back().push_back({std::move(word), space});
    word.clear();
    space = false;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (const std::size_t n = codeLength(chars, i)) {
      for (std::size_t k = i; k < i + n && k < chars.size(); ++k) word += chars[k];
      i += n - 1;
      continue;
    }
    if (c == "#") {
      finish();
      paragraphs.emplace_back();
      space = glued = false;
    } else if (c == " " || c == "\u3000") {
      finish();
      space = true;
      glued = false;
    } else if (wide(c)) {
      // Codes already gathered go with it.
      if (!plain(word).empty()) finish();
      word += c;
      finish();
      glued = true;
    } else {
      if (glued && !plain(word).empty()) finish();
      glued = false;
      word += c;
    }
  }
  finish();

  std::vector<Row> rows;
  for (const std::vector<Word>& words : paragraphs) {
    const std::size_t first = rows.size();
    rows.emplace_back();
    int x = 0;
    for (const Word& w : words) {
      const int ww = measure(plain(w.text));
      const int gap = rows.back().empty() || !w.spaceBefore ? 0 : spaceWidth;
      if (!rows.back().empty() && x + gap + ww > width && !plain(w.text).empty()) {
        rows.emplace_back();
        x = 0;
        rows.back().push_back(w);
        x = ww;
      } else {
        rows.back().push_back(w);
        x += gap + ww;
      }
    }
    // A last row holding one word alone takes the row before's last word when it fits.
    if (rows.size() - first >= 2) {
      Row& last = rows.back();
      Row& before = rows[rows.size() - 2];
      if (last.size() == 1 && before.size() >= 3) {
        Row moved{before.back()};
        moved.push_back(last.front());
        if (rowWidth(moved, spaceWidth, measure) <= width) {
          before.pop_back();
          last.insert(last.begin(), moved.front());
        }
      }
    }
  }
  return rows;
}

}  // namespace layout
