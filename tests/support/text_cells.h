// Where the markup renderer puts each character of a text: rendered for real, then read back.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/game_state.h"

namespace testing_support {

struct TextCell {
  int column = 0;  // cell column from the text's left edge
  std::string ch;  // the glyph table's character drawn there; empty when no glyph exists
};
using TextLine = std::vector<TextCell>;  // the glyph cells of one 32-pixel row, left to right

// Draws `text` with the game's renderer (Fprces) from (x0, 0) on a tall scratch surface and
// reads back which glyph landed in which cell, row by row; blank cells are left out and
// trailing empty rows dropped. The sheet is swapped for one whose cells carry their own
// index in a pattern that any text colour keeps, and restored afterwards, as are the
// palette and the scratch surface slot.
std::vector<TextLine> renderedLines(GameState& g, std::string_view text, int x0 = 0);

}  // namespace testing_support
