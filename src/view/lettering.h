// The game's lettering for the layers around it: its own glyphs (its sheet or the chosen
// system face, as the game's setting says), drawn in a colour over whatever is below, at the
// game's 32-pixel cell or a smaller one.
#pragma once
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/surface.h"
#include "view/game_view.h"

namespace view {

using platform::Pixel;
using platform::Surface;

// A box in picture pixels.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class Lettering {
 public:
  explicit Lettering(const GameView& game) : g_(&game.state()) {}

  // Draws one line of text from (x, y), each character a `cell`-pixel square, in `colour`.
  // The game's markup is read as the message window reads it: "Ｃn" changes the colour to
  // the game's colour n, sounds and stops are skipped; "#" ends the line (nothing after it
  // is drawn: rows are split by lines() first). Stops at `right`. Returns where it ended.
  int draw(Surface& into, int x, int y, std::string_view text, Pixel colour, int cell, int right = 731);
  // A marked-up row in lines as the message window shows it (split at its "#" and where a
  // line runs past the window), each line keeping the colour code in force at its start;
  // sounds dropped.
  std::vector<std::string> lines(std::string_view row) const;
  // The width draw() gives one line of text in glyphs of `cell` (markup not counted).
  int width(std::string_view text, int cell) const;
  // Marked-up text in lines that draw() sets whole within `room` pixels in glyphs of `cell`:
  // "#" ends a line; lines break at spaces and between wide characters, and a word longer
  // than a line breaks between any two of its characters. Each line begins with the colour
  // code in force at its start. Past `most` lines the text is cut and the last line kept ends
  // in "…".
  std::vector<std::string> wrap(std::string_view text, int room, int cell,
                                std::size_t most = std::numeric_limits<std::size_t>::max()) const;
  // The number of cells the text takes (markup not counted).
  static int cells(std::string_view text);
  // The text without markup.
  static std::string plain(std::string_view text);
  // Draws with the glyphs of another game (a saved game loaded in place of the first).
  void use(const GameView& game) {
    if (&game.state() == g_) return;
    g_ = &game.state();
    glyphs_.clear();
  }
  // A save's caption in lines of the latin face at `cell`, as many words as `room` pixels
  // hold (for a language written in Latin letters).
  std::vector<std::string> captionLines(std::string_view caption, int room, int cell) const;
  // In proportional glyphs with word wrap (a language written in Latin letters), or in cells.
  void setProportional(bool on) { proportional_ = on; }
  bool proportional() const { return proportional_; }

 private:
  // A stretch of proportional text printed at once: one face, one colour.
  struct Run {
    std::string text, face;
    Pixel colour;
  };
  // Proportional text up to its first "#" in runs, at a glyph size of `pixels`.
  std::vector<Run> runs(std::string_view marked, Pixel colour, int pixels) const;
  int drawProportional(Surface& into, int x, int y, std::string_view marked, Pixel colour, int cell, int right);
  bool proportional_ = false;
  // The glyph's coverage, 32 x 32 values 0..255.
  const std::vector<std::uint8_t>& glyph(const std::string& ch);
  const GameState* g_;
  int fontChoice_ = -1;  // the number of the font the glyphs were made in
  std::map<std::string, std::vector<std::uint8_t>> glyphs_;
};

// Darkens the picture to `percent` of its brightness.
void darken(Surface& s, int percent);
// Fills a box with a colour mixed over what is there, `alpha` of 255.
void shade(Surface& s, const Box& b, Pixel colour, int alpha);
// A one-pixel frame round the box.
void frame(Surface& s, const Box& b, Pixel colour);
// Copies `src` scaled down to `into` at box `b` (each target pixel the mean of its source area).
void shrinkInto(Surface& into, const Box& b, const Surface& src);

}  // namespace view
