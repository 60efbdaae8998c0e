// The game's lettering for the layers around it, and the few drawing helpers they need over
// its picture.
#include "view/lettering.h"

#include <algorithm>

#include "frame/frame.h"
#include "platform/files/text_codec.h"
#include "text/layout.h"
#include "text/text.h"

namespace view {

namespace {

constexpr int kCell = 32;
// Cells on a line of the message window before it wraps (the renderer's 672-pixel edge).
constexpr int kRowCells = 22;

// Every markup code is accepted in both its full-width and its half-width form, so each test names
// both.
bool isCode(const std::string& c, const char* full, const char* half) { return c == full || c == half; }

// How far a character moves the pen in cells: half-width characters take half a cell.
int advanceOf(const std::string& c, int cell) { return c.size() == 1 ? cell / 2 : cell; }

// Marked-up text in pieces of one character each, the codes before it kept with it (codes at
// the very end make a piece of their own).
std::vector<std::string> pieces(std::string_view marked) {
  // A code's characters are gathered into `piece` and stay there until the next ordinary character
  // closes the piece. A code followed by "ab" therefore gives two pieces: the code with "a", then
  // "b".
  const std::vector<std::string> chars = platform::splitCodePoints(marked);
  std::vector<std::string> out;
  std::string piece;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // codeLength gives the number of code points in a markup code that starts at i, or 0 for an
    // ordinary character.
    if (const std::size_t n = layout::codeLength(chars, i)) {
      // The bound on k keeps a code that runs past the end of the text from reading beyond
      // `chars`.
      for (std::size_t k = i; k < i + n && k < chars.size(); ++k) piece += chars[k];
      // This is n - 1 because the loop's own ++i steps over the code's last character.
      i += n - 1;
      continue;
    }
    piece += chars[i];
    out.push_back(std::move(piece));
    piece.clear();
  }
  // Codes left over at the end become a piece of their own, so no markup is lost.
  if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

// The colour code `marked` leaves in force, `before` when it sets none.
std::string colourAfter(std::string_view marked, std::string before) {
  const std::vector<std::string> chars = platform::splitCodePoints(marked);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::size_t n = layout::codeLength(chars, i);
    // A colour code is "Ｃ" or "ｃ" plus the character after it. A later code overwrites an earlier
    // one, so the last one in the text wins.
    if (isCode(chars[i], "Ｃ", "ｃ") && i + 1 < chars.size()) before = chars[i] + chars[i + 1];
    // This skips the rest of any code, colour or not, so a code's argument is never read as a code
    // itself.
    if (n > 0) i += n - 1;
  }
  return before;
}

// Both the ASCII space and the ideographic space count as a space.
bool endsInSpace(const std::string& piece) { return piece.ends_with(" ") || piece.ends_with("\u3000"); }

// `colour` laid over `d` by a glyph's coverage `a` (0..255).
Pixel blend(Pixel d, Pixel colour, int a) {
  // Each channel is mixed as d·(255−a) + colour·a, divided by 255. For example, d 100, colour 200
  // and a 128 give 38300/255 = 150. An a of 0 keeps d, and an a of 255 gives the colour.
  auto mix = [&](int shift) {
    return Pixel((int(d >> shift & 255) * (255 - a) + int(colour >> shift & 255) * a) / 255) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace

const std::vector<std::uint8_t>& Lettering::glyph(const std::string& ch) {
  // Glyphs are cached for one font only. When the setting changes, the whole cache is dropped.
  // Clearing invalidates references that glyph() returned earlier, so callers must not hold them
  // across a font change or across use().
  if (fontChoice_ != number(g_->settings.fontChoice)) {
    glyphs_.clear();
    fontChoice_ = number(g_->settings.fontChoice);
  }
  if (auto found = glyphs_.find(ch); found != glyphs_.end()) return found->second;
  // Coverage starts at zero, so a character the sheet lacks draws as a blank cell of full width.
  std::vector<std::uint8_t> cover(kCell * kCell, 0);
  Surface cell("glyph", kCell, kCell);
  const Surface* source = nullptr;
  int sx = 0, sy = 0;
  if (g_->settings.fontChoice == kFontSheet) {
    // The renderer's own index of the sheet's cells, bounded to the cells the sheet has.
    const auto found = g_->text.glyphCellOf.find(ch);
    // The index is checked against rows × columns so that a stale entry can never read outside the
    // sheet.
    if (found != g_->text.glyphCellOf.end() && found->second < g_->text.glyphRows * g_->text.glyphColumns) {
      const int i = found->second;
      source = &g_->s.FTS;
      // Cell index i sits at column i % columns and row i / columns. With 16 columns, i = 35 gives
      // column 3 and row 2, so the cell starts at (96, 64) plus the font offsets.
      sx = kCell * (i % g_->text.glyphColumns) + g_->settings.fontOffsetX;
      sy = kCell * (i / g_->text.glyphColumns) + g_->settings.fontOffsetY;
    }
  } else {
    g_->platform.fonts.print(cell, g_->text.fontstFace, ch);
    source = &cell;
  }
  if (source)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const Pixel p = source->at(sx + x, sy + y);
        // Coverage is the brightest channel of each pixel, so light glyphs on a dark ground give
        // their ink.
        cover[std::size_t(y) * kCell + std::size_t(x)] = std::uint8_t(std::max({p >> 16 & 255, p >> 8 & 255, p & 255}));
      }
  return glyphs_.emplace(ch, std::move(cover)).first->second;
}

// A new run starts at each colour code and at each change of face. Characters the latin face lacks
// go to the fallback face.
std::vector<Lettering::Run> Lettering::runs(std::string_view marked, Pixel colour, int pixels) const {
  platform::SystemFonts& fonts = g_->platform.fonts;
  const std::string face = latinFace(*g_);
  const std::vector<std::string> chars = platform::splitCodePoints(forFace(face, marked));
  std::vector<Run> out;
  Run run{"", face, colour};
  auto finish = [&] {
    if (!run.text.empty()) out.push_back(run);
    run.text.clear();
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    // "#" ends the line: nothing after it is measured or drawn.
    if (c == "#") break;
    if (const std::size_t code = layout::codeLength(chars, i)) {
      finish();
      // The colour changes only when a single ASCII digit follows the code. The digit is taken mod
      // 8, so "9" picks colour 1. Any other code just closes the run.
      if (isCode(c, "Ｃ", "ｃ") && i + 1 < chars.size() && chars[i + 1].size() == 1 &&
          std::isdigit(static_cast<unsigned char>(chars[i + 1][0])))
        run.colour = paletteColour(*g_, (chars[i + 1][0] - '0') % 8);
      i += code - 1;
      continue;
    }
    // A space always stays in the main face, so spaces between fallback characters do not split a
    // run in two.
    const std::string& wanted = fonts.hasGlyph(face, pixels, c) || c == " " ? face : std::string(kFallbackFace);
    if (wanted != run.face) {
      finish();
      run.face = wanted;
    }
    run.text += c;
  }
  finish();
  return out;
}

int Lettering::drawProportional(Surface& into, int x, int y, std::string_view marked, Pixel colour, int cell,
                                int right) {
  platform::SystemFonts& fonts = g_->platform.fonts;
  // The glyph size scales with the cell: at the full 32-pixel cell it is kLatinPixels.
  const int pixels = cell * kLatinPixels / kCell;
  const int height = std::min(cell, fonts.lineHeight(latinFace(*g_), pixels));
  // The line is centred in the cell. For example, a 24-pixel line in a 32-pixel cell starts 4
  // pixels down.
  const int top = y + (cell - height) / 2;
  for (Run& run : runs(marked, colour, pixels)) {
    int w = fonts.width(run.face, pixels, run.text);
    // What does not fit is cut at a character, as the cells are.
    bool full = false;
    // Proportional widths do not add up character by character, so the run is measured again after
    // each code point is dropped.
    while (x + w > right && !run.text.empty()) {
      full = true;
      std::vector<std::string> chars = platform::splitCodePoints(run.text);
      chars.pop_back();
      run.text.clear();
      for (const std::string& c : chars) run.text += c;
      w = fonts.width(run.face, pixels, run.text);
    }
    if (!run.text.empty()) {
      Surface ink("run", w, height);
      fonts.printText(ink, 0, 0, run.face, pixels, run.text);
      for (int ty = 0; ty < height; ++ty) {
        const int py = top + ty;
        if (py < 0 || py >= into.height()) continue;
        Pixel* row = into.row(py);
        for (int tx = 0; tx < w; ++tx) {
          const int px = x + tx;
          // The printed ink's low byte serves as the coverage for blending.
          const int a = int(ink.row(ty)[tx] & 255);
          if (a == 0 || px < 0 || px >= into.width()) continue;
          row[px] = blend(row[px], run.colour, a);
        }
      }
      x += w;
    }
    // Once a run has been cut, nothing after it is drawn, just as draw() stops at the first
    // character that does not fit.
    if (full) break;
  }
  into.touch();
  return x;
}

int Lettering::draw(Surface& into, int x, int y, std::string_view text, Pixel colour, int cell, int right) {
  if (proportional_) return drawProportional(into, x, y, text, colour, cell, right);
  const std::vector<std::string> chars = platform::splitCodePoints(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (c == "#") break;
    if (isCode(c, "Ｃ", "ｃ")) {
      // A colour code always takes two characters, even when the second one is not a digit and the
      // colour is left unchanged.
      if (i + 1 < chars.size() && chars[i + 1].size() == 1 && std::isdigit(static_cast<unsigned char>(chars[i + 1][0])))
        colour = paletteColour(*g_, (chars[i + 1][0] - '0') % 8);
      ++i;
      continue;
    }
    if (isCode(c, "Ｓ", "ｓ")) {
      // A sound code takes its own character and the four after it.
      i += 4;
      continue;
    }
    if (isCode(c, "Ｑ", "ｑ")) continue;
    // Half-width characters take half a cell: the middle of the sheet's cell, where they are
    // drawn, or the left of a system face's.
    const bool narrow = c.size() == 1;
    const int advance = advanceOf(c, cell);
    // A narrow glyph on the sheet is read from columns 8 to 23 of its 32-pixel cell, the cell's
    // middle half. A narrow glyph from a system face is read from its left half.
    const int from = narrow && g_->settings.fontChoice == kFontSheet ? kCell / 4 : 0;
    // A character that would cross `right` is not drawn, and neither is anything after it, so no
    // glyph is ever cut.
    if (x + advance > right) break;
    // Spaces move the pen without drawing.
    if (c != " " && c != "\u3000") {
      const std::vector<std::uint8_t>& cover = glyph(c);
      for (int ty = 0; ty < cell; ++ty) {
        const int py = y + ty;
        if (py < 0 || py >= into.height()) continue;
        Pixel* row = into.row(py);
        for (int tx = 0; tx < advance; ++tx) {
          const int px = x + tx;
          if (px < 0 || px >= into.width()) continue;
          // The mean of the source cells under this target cell.
          const int x0 = from + tx * kCell / cell, x1 = std::max(x0 + 1, from + (tx + 1) * kCell / cell);
          const int y0 = ty * kCell / cell, y1 = std::max(y0 + 1, (ty + 1) * kCell / cell);
          int sum = 0;
          for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx) sum += cover[std::size_t(sy) * kCell + std::size_t(sx)];
          const int a = sum / ((x1 - x0) * (y1 - y0));
          if (a == 0) continue;
          row[px] = blend(row[px], colour, a);
        }
      }
    }
    x += advance;
  }
  into.touch();
  return x;
}

std::vector<std::string> Lettering::lines(std::string_view row) const {
  std::vector<std::string> out;
  // This path wraps by pixel width using layout::wrap. The cell path below wraps by counting
  // characters.
  if (proportional_) {
    // Where the message window breaks the row: its width at its own size of glyphs.
    platform::SystemFonts& fonts = g_->platform.fonts;
    const std::string face = latinFace(*g_);
    std::string colourCode;
    for (const layout::Row& r :
         layout::wrap(forFace(face, row), kTextBoxWidth - kLatinIndent, fonts.width(face, kLatinPixels, " "),
                      [&](std::string_view s) { return fonts.width(face, kLatinPixels, s); })) {
      std::string line = colourCode;
      for (std::size_t w = 0; w < r.size(); ++w) {
        if (w > 0 && r[w].spaceBefore) line += ' ';
        line += r[w].text;
        const std::vector<std::string> chars = platform::splitCodePoints(r[w].text);
        // The colour code in force is taken from the words already placed. Each following line
        // then starts with it.
        for (std::size_t i = 0; i + 1 < chars.size(); ++i)
          if (isCode(chars[i], "Ｃ", "ｃ")) colourCode = chars[i] + chars[i + 1];
      }
      out.push_back(std::move(line));
    }
    return out;
  }
  std::string colourCode;
  std::string current;
  int cellsOnLine = 0;
  const std::vector<std::string> chars = platform::splitCodePoints(row);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (c == "#") {
      out.push_back(current);
      // Every new line starts with the colour code in force, so the colour carries across "#".
      current = colourCode;
      cellsOnLine = 0;
      continue;
    }
    if (isCode(c, "Ｓ", "ｓ")) {
      i += 4;
      continue;
    }
    if (isCode(c, "Ｑ", "ｑ")) continue;
    // A colour code goes into the line and also becomes the code carried to the next line. It
    // takes no cell.
    if (isCode(c, "Ｃ", "ｃ") && i + 1 < chars.size()) {
      colourCode = c + chars[i + 1];
      current += colourCode;
      ++i;
      continue;
    }
    // The message window goes on to its next line where a line runs past its width.
    if (cellsOnLine == kRowCells) {
      out.push_back(current);
      current = colourCode;
      cellsOnLine = 0;
    }
    current += c;
    ++cellsOnLine;
  }
  // The last line is always pushed, so an empty row still yields one empty line.
  out.push_back(current);
  return out;
}

int Lettering::width(std::string_view text, int cell) const {
  int w = 0;
  if (proportional_) {
    const int pixels = cell * kLatinPixels / kCell;
    // Only the widths of the runs are wanted, so the colour passed in does not matter.
    for (const Run& run : runs(text, 0, pixels)) w += g_->platform.fonts.width(run.face, pixels, run.text);
    return w;
  }
  const std::vector<std::string> chars = platform::splitCodePoints(text);
  for (std::size_t i = 0; i < chars.size() && chars[i] != "#"; ++i) {
    if (const std::size_t n = layout::codeLength(chars, i)) {
      i += n - 1;
      continue;
    }
    // A half-width character is half a cell and any other is a full cell. At a cell of 32, "aあ"
    // measures 16 + 32 = 48.
    w += advanceOf(chars[i], cell);
  }
  return w;
}

std::vector<std::string> Lettering::wrap(std::string_view text, int room, int cell, std::size_t most) const {
  std::vector<std::string> out;
  std::string colourCode;  // in force where the line under way ends
  // The words as the message window's layout finds them, a paragraph to a row.
  for (const layout::Row& words :
       layout::wrap(text, std::numeric_limits<int>::max(), 0, [](std::string_view) { return 0; })) {
    std::string line = colourCode;
    bool bare = true;  // no character on the line yet
    auto add = [&](const std::string& piece) {
      line += piece;
      colourCode = colourAfter(piece, colourCode);
      // `bare` stays true while only markup has been added, so colour codes alone never count as
      // content.
      bare = bare && layout::plain(piece).empty();
    };
    auto next = [&] {
      out.push_back(std::move(line));
      line = colourCode;
      bare = true;
    };
    for (const layout::Word& w : words) {
      // A line's first word gets no gap before it.
      const std::string gap = w.spaceBefore && !bare ? " " : "";
      if (width(line + gap + w.text, cell) <= room) {
        add(gap + w.text);
      } else if (!bare && width(colourCode + w.text, cell) <= room) {
        next();
        add(w.text);
      } else {
        // Longer than a line: broken wherever the line is full, from where it stands.
        std::string before = gap;
        for (const std::string& piece : pieces(w.text)) {
          // A piece always goes onto a bare line even when it is too wide, so the loop always
          // moves forward.
          if (!bare && width(line + before + piece, cell) > room) {
            next();
            before.clear();
          }
          add(before + piece);
          before.clear();
        }
      }
    }
    out.push_back(std::move(line));
  }
  // Pieces are dropped from the end of the last kept line until the line plus "…" fits within
  // `room` and no longer ends in a space. When most is 0, nothing is left to mark.
  if (out.size() > most) {
    out.resize(most);
    if (!out.empty()) {
      std::vector<std::string> kept = pieces(out.back());
      auto joined = [&kept] {
        std::string s;
        for (const std::string& piece : kept) s += piece;
        return s;
      };
      while (!kept.empty() && (width(joined() + "…", cell) > room || endsInSpace(kept.back()))) kept.pop_back();
      out.back() = joined() + "…";
    }
  }
  return out;
}

std::string Lettering::plain(std::string_view text) {
  std::string out;
  const std::vector<std::string> chars = platform::splitCodePoints(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (isCode(c, "Ｃ", "ｃ")) {
      ++i;
    } else if (isCode(c, "Ｓ", "ｓ")) {
      i += 4;
    } else if (isCode(c, "Ｑ", "ｑ")) {
    } else if (c == "#") {
      // "#" becomes an ideographic space, so a line break still takes one cell in cells().
      out += "\u3000";
    } else {
      out += c;
    }
  }
  return out;
}

// Every character counts as one cell here, half-width or not, unlike width().
int Lettering::cells(std::string_view text) { return int(platform::splitCodePoints(plain(text)).size()); }

void darken(Surface& s, int percent) {
  for (int y = 0; y < s.height(); ++y) {
    Pixel* row = s.row(y);
    for (int x = 0; x < s.width(); ++x) {
      const Pixel p = row[x];
      // Each channel is scaled separately. At 50%, a channel of 200 becomes 100.
      row[x] = platform::rgb(int(p >> 16 & 255) * percent / 100, int(p >> 8 & 255) * percent / 100,
                             int(p & 255) * percent / 100);
    }
  }
  s.touch();
}

void shade(Surface& s, const Box& b, Pixel colour, int alpha) {
  // The box is clipped to the surface, so a box partly or wholly outside it is allowed.
  for (int y = std::max(0, b.y); y < std::min(s.height(), b.y + b.h); ++y) {
    Pixel* row = s.row(y);
    for (int x = std::max(0, b.x); x < std::min(s.width(), b.x + b.w); ++x) {
      const Pixel d = row[x];
      auto mix = [&](int shift) {
        // This is the same per-channel mix as blend(), with `alpha` as the coverage.
        return Pixel((int(d >> shift & 255) * (255 - alpha) + int(colour >> shift & 255) * alpha) / 255) << shift;
      };
      row[x] = mix(16) | mix(8) | mix(0);
    }
  }
  s.touch();
}

void frame(Surface& s, const Box& b, Pixel colour) {
  // The pen mode and colour are left set on the surface after the frame is drawn.
  s.penMode = platform::R2_COPYPEN;
  s.penColor = colour;
  // fillBox takes inclusive corners. These four calls draw the top, bottom, left and right edges,
  // each one pixel wide.
  fillBox(s, b.x, b.y, b.x + b.w - 1, b.y);
  fillBox(s, b.x, b.y + b.h - 1, b.x + b.w - 1, b.y + b.h - 1);
  fillBox(s, b.x, b.y, b.x, b.y + b.h - 1);
  fillBox(s, b.x + b.w - 1, b.y, b.x + b.w - 1, b.y + b.h - 1);
}

void shrinkInto(Surface& into, const Box& b, const Surface& src) {
  // An empty box or an empty source returns early. Otherwise the divisions below would be by zero.
  if (b.w <= 0 || b.h <= 0 || src.width() <= 0 || src.height() <= 0) return;
  for (int ty = 0; ty < b.h; ++ty) {
    // The source rows ty·h/b.h up to (ty+1)·h/b.h are averaged. Shrinking 800 columns into 100
    // averages 8 per target pixel. The max keeps at least one row when the box is larger than the
    // source.
    const int y0 = ty * src.height() / b.h, y1 = std::max(y0 + 1, (ty + 1) * src.height() / b.h);
    for (int tx = 0; tx < b.w; ++tx) {
      const int x0 = tx * src.width() / b.w, x1 = std::max(x0 + 1, (tx + 1) * src.width() / b.w);
      int r = 0, gr = 0, bl = 0, n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Pixel p = src.row(y)[x];
          r += int(p >> 16 & 255), gr += int(p >> 8 & 255), bl += int(p & 255), ++n;
        }
      const int px = b.x + tx, py = b.y + ty;
      // Target pixels outside `into` are computed but not written.
      if (px >= 0 && py >= 0 && px < into.width() && py < into.height())
        into.row(py)[px] = platform::rgb(r / n, gr / n, bl / n);
    }
  }
  into.touch();
}

std::vector<std::string> Lettering::captionLines(std::string_view caption, int room, int cell) const {
  platform::SystemFonts& fonts = g_->platform.fonts;
  const std::string face = latinFace(*g_);
  const int pixels = cell * kLatinPixels / kCell;
  std::vector<std::string> out;
  for (const layout::Row& r : layout::wrap(caption, room, fonts.width(face, pixels, " "),
                                           [&](std::string_view text) { return fonts.width(face, pixels, text); })) {
    std::string line;
    // Words are joined with single spaces, with none at the start of a line. Markup is measured as
    // plain text.
    for (const layout::Word& w : r) line += (!line.empty() && w.spaceBefore ? " " : "") + w.text;
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace view
