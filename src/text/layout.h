// Text in proportional glyphs (a language written in Latin letters): marked-up text broken
// into rows at spaces, to a width.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

// How many code points the markup code starting at chars[i] takes ("Ｃn" 2, "Ｓnnnn" 5,
// "Ｑ" 1), or 0 when chars[i] starts none.
std::size_t codeLength(const std::vector<std::string>& chars, std::size_t i);

// The characters of a marked-up text without its codes and line breaks.
std::string plain(std::string_view marked);

// A word of marked-up text, codes kept, and whether a space stands before it in its row.
struct Word {
  std::string text;
  bool spaceBefore = false;
};
using Row = std::vector<Word>;

// The width of a plain run of characters, in pixels.
using Measure = std::function<int(std::string_view)>;

// Breaks marked-up text into rows at most `width` pixels wide: "#" ends a row, spaces part
// words, a wide character (kana, kanji, full-width signs) is a word of its own that needs no
// space around it, and a word wider than a row has a row of its own (never split). A
// paragraph's last row is not left with one word alone when the row before can give it
// its last word. Codes stay with the word they precede; codes at the end of a row stay on it.
std::vector<Row> wrap(std::string_view marked, int width, int spaceWidth, const Measure& measure);

// The width of one laid-out row.
int rowWidth(const Row& row, int spaceWidth, const Measure& measure);

}  // namespace layout
