// The markup text renderer: glyph cells from the sheet or the system font, tinted by AND.
#include "frame/frame.h"
#include "frame/translation.h"
#include "platform/files/files.h"
#include "text/layout.h"
#include "text/text.h"

using platform::PenMode;
using platform::Rop;

namespace {

// The value of a decimal number read from the start of the characters: digits count,
// blanks between them are skipped, reading stops at any other character.
int leadingDigits(const std::vector<std::string>& chars, std::size_t from, std::size_t count) {
  // A blank inside the window still uses up one of the `count` places. For example, from "0", " ",
  // "1", "2" with count 4, the blank is skipped and the value is 12.
  int value = 0;
  for (std::size_t i = from; i < from + count && i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (c == " " || c == "\u3000") continue;
    // Any character that is not a one-byte ASCII digit stops the read, so a code with no digit
    // after it yields 0.
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') break;
    value = value * 10 + (c[0] - '0');
  }
  return value;
}

int glyphIndex(const GameState& g, const std::string& ch) {
  // A character maps to a cell only if its index lies inside both the sheet's grid and the glyph
  // list; anything else gives -1.
  const int n = std::min(g.text.glyphRows * g.text.glyphColumns, int(g.text.glyphChars.size()));
  const auto found = g.text.glyphCellOf.find(ch);
  return found != g.text.glyphCellOf.end() && found->second < n ? found->second : -1;
}

// Text in proportional glyphs, broken into rows at spaces to the box's width: the same codes,
// the same 32-pixel rows, each run of glyphs printed on black and tinted by AND as the cells are.
void printProportional(GameState& g, Surface& target, int x0, int y0, std::string_view marked) {
  // Both offsets are applied: x0 moves right by the indent, and the box loses the indent again.
  // For a target 800 wide drawn from 0, x0 is 4 and the box is min(704, 796) - 4 = 700.
  const std::string face = latinFace(g);
  const std::string text = forFace(face, marked);
  platform::SystemFonts& fonts = g.platform.fonts;
  x0 += kLatinIndent;
  const int boxWidth = std::min(kTextBoxWidth, target.width() - x0) - kLatinIndent;
  const int lineHeight = std::min(kRowHeight, fonts.lineHeight(face, kLatinPixels));
  // A face shorter than a row is centred in it. For example, a line height of 26 gives a rise of
  // 3.
  const int rise = (kRowHeight - lineHeight) / 2;
  int colour = 7;
  int x = x0, y = y0;
  // Prints a run in one face, then ANDs a box of the palette colour over it so the glyphs take the
  // current colour. An empty run does nothing, so flushing between codes costs nothing.
  auto print = [&](std::string& run, const std::string& runFace) {
    if (run.empty()) return;
    const int w = fonts.width(runFace, kLatinPixels, run);
    fonts.printText(target, x, y + rise, runFace, kLatinPixels, run);
    target.penMode = PenMode::R2_MASKPEN;
    target.penColor = paletteColour(g, colour);
    fillBox(target, x, y + rise, x + w - 1, y + rise + lineHeight - 1);
    target.penMode = PenMode::R2_COPYPEN;
    x += w;
    run.clear();
  };
  const auto rows = layout::wrap(text, boxWidth, fonts.width(face, kLatinPixels, " "),
                                 [&](std::string_view s) { return fonts.width(face, kLatinPixels, s); });
  for (const layout::Row& row : rows) {
    x = x0;
    for (const layout::Word& word : row) {
      // A space counts only after something on the row, which matches the zero gap wrap gives a
      // row's first word.
      if (word.spaceBefore && x > x0) x += fonts.width(face, kLatinPixels, " ");
      const std::vector<std::string> chars = platform::splitCodePoints(word.text);
      std::string run;
      std::string runFace = face;
      for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::size_t code = layout::codeLength(chars, i);
        if (code == 0) {
          // A character the face lacks (an arrow, a text left in Japanese) comes from the
          // Japanese Gothic, which has them all.
          const std::string& wanted = fonts.hasGlyph(face, kLatinPixels, chars[i]) ? face : kFallbackFace;
          // Characters in the same face build up one run; a change of face prints what has built
          // up before the run switches.
          if (wanted != runFace) {
            print(run, runFace);
            runFace = wanted;
          }
          run += chars[i];
          continue;
        }
        // The run is flushed before the code acts, so a colour change tints only the text after
        // it.
        print(run, runFace);
        const std::string& c = chars[i];
        if (c == "Ｃ" || c == "ｃ") colour = leadingDigits(chars, i + 1, 1) % 8;
        if (c == "Ｓ" || c == "ｓ")
          if (const std::optional<Sound> sound = soundNumbered(leadingDigits(chars, i + 1, 4))) Soundpl(g, *sound);
        if (c == "Ｑ" || c == "ｑ") Soundst(g);
        // Skips the code's remaining characters as codeLength counts them, including a code cut
        // short at the end of the word.
        i += code - 1;
      }
      print(run, runFace);
    }
    y += kRowHeight;
  }
}

}  // namespace

std::string forFace(const std::string& face, std::string_view text) {
  if (face == kLatinSheetFace) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (const std::string& c : platform::splitCodePoints(text)) out += c == "\u2019" || c == "\u2018" ? "'" : c;
  return out;
}

std::string latinFace(const GameState& g) {
  return g.settings.fontChoice == kFontSheet ? kLatinSheetFace : g.text.fontstFace;
}

int textWidth(GameState& g, std::string_view text) {
  // In cells, each code point of the plain text is 32 pixels: "Ｃ5はい" becomes "はい", which is 64.
  if (!proportionalText(g)) return 32 * int(platform::splitCodePoints(layout::plain(text)).size());
  return g.platform.fonts.width(latinFace(g), kLatinPixels, layout::plain(forFace(latinFace(g), text)));
}

void Fprces(GameState& g, int フォントX, int フォントy, std::string_view 入力文字, SurfaceSlot フォントプレイス) {
  // A slot that is not in the table, or that holds no surface, draws nothing.
  Surface* target = SurfaceTable::has(フォントプレイス) ? g.surfaces[フォントプレイス] : nullptr;
  if (!target) return;
  if (proportionalText(g)) {
    printProportional(g, *target, フォントX, フォントy, 入力文字);
    return;
  }
  const int x0 = フォントX, y0 = フォントy;
  int x = x0, y = y0;
  int colour = 7;
  const std::vector<std::string> chars = platform::splitCodePoints(入力文字);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string& ch = chars[i];
    if (ch == "\u3000" || ch == " ") {
      x += 32;
    } else if (ch == "Ｃ" || ch == "ｃ") {
      // The palette has colours 0..7; a digit 8 or 9 wraps round to 0 or 1 so that no
      // text can read outside it.
      colour = leadingDigits(chars, i + 1, 1) % 8;
      // The cell path hardcodes the code lengths that codeLength gives: one digit here, four for a
      // sound.
      i += 1;
    } else if (ch == "#") {
      y += 32;
      x = x0;
    } else if (ch == "Ｓ" || ch == "ｓ") {
      const std::optional<Sound> sound = soundNumbered(leadingDigits(chars, i + 1, 4));
      // The four characters are skipped whether or not the number names a sound.
      i += 4;
      if (sound) Soundpl(g, *sound);
    } else if (ch == "Ｑ" || ch == "ｑ") {
      Soundst(g);
    } else {
      const int index = glyphIndex(g, ch);
      // The check comes before each glyph is drawn, against absolute x. From x0 0, cells at 0
      // through 672 fit, which is 22 of them, and the 23rd moves down a row.
      if (x > 672) {
        x = x0;
        y += 32;
      }
      // A character with no cell is drawn as a solid box in palette colour 2.
      if (index < 0) {
        target->penMode = PenMode::R2_COPYPEN;
        target->penColor = paletteColour(g, 2);
        fillBox(*target, x, y, x + 31, y + 31);
        target->penMode = PenMode::R2_MASKPEN;
      } else {
        const Surface* source;
        int sx = 0, sy = 0;
        if (g.settings.fontChoice == kFontSheet) {
          source = &g.s.FTS;
          // The cell is found from the index: for example, 16 columns and index 35 give column 3
          // and row 2, so 96 and 64 plus the offsets.
          sx = 32 * (index % g.text.glyphColumns) + g.settings.fontOffsetX;
          sy = 32 * (index / g.text.glyphColumns) + g.settings.fontOffsetY;
        } else {
          Surface& cell = g.s.fontst;
          cell.background = 0;
          clear(cell);
          // The cell is cleared to background 0 so that only this character is copied; "＠" is
          // printed as the closing-quote character.
          g.platform.fonts.print(cell, g.text.fontstFace, ch == "＠" ? g.text.closingQuoteChar : ch);
          source = &cell;
        }
        bitBlt(*target, x, y, 32, 32, *source, sx, sy, Rop::SrcCopy);
        // The AND over the copied cell tints its lit pixels with the current colour and leaves
        // black as black.
        target->penMode = PenMode::R2_MASKPEN;
        target->penColor = paletteColour(g, colour);
        fillBox(*target, x, y, x + 31, y + 31);
        target->penMode = PenMode::R2_COPYPEN;
      }
      x += 32;
    }
  }
}
