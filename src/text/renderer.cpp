// The markup text renderer: glyph cells from the sheet or the system font, tinted by AND.
#include "frame/frame.h"
#include "platform/files/files.h"
#include "text/text.h"

using platform::PenMode;
using platform::Rop;

namespace {

// The value of a decimal number read from the start of the characters: digits count,
// blanks between them are skipped, reading stops at any other character.
int leadingDigits(const std::vector<std::string>& chars, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count && i < chars.size(); ++i) {
    const std::string& c = chars[i];
    if (c == " " || c == "\u3000") continue;
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') break;
    value = value * 10 + (c[0] - '0');
  }
  return value;
}

int glyphIndex(const GameState& g, const std::string& ch) {
  const int n = std::min(g.text.glyphRows * g.text.glyphColumns, int(g.text.glyphChars.size()));
  for (int i = 0; i < n; ++i)
    if (g.text.glyphChars[i] == ch) return i;
  return -1;
}

}  // namespace

void Fprces(GameState& g, int フォントX, int フォントy, std::string_view 入力文字, SurfaceSlot フォントプレイス) {
  Surface* target = SurfaceTable::has(フォントプレイス) ? g.surfaces[フォントプレイス] : nullptr;
  if (!target) return;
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
      i += 1;
    } else if (ch == "#") {
      y += 32;
      x = x0;
    } else if (ch == "Ｓ" || ch == "ｓ") {
      const std::optional<Sound> sound = soundNumbered(leadingDigits(chars, i + 1, 4));
      i += 4;
      if (sound) Soundpl(g, *sound);
    } else if (ch == "Ｑ" || ch == "ｑ") {
      Soundst(g);
    } else {
      const int index = glyphIndex(g, ch);
      if (x > 672) {
        x = x0;
        y += 32;
      }
      if (index < 0) {
        target->penMode = PenMode::R2_COPYPEN;
        target->penColor = paletteColour(g, 2);
        fillBox(*target, x, y, x + 31, y + 31);
        target->penMode = PenMode::R2_MASKPEN;
      } else {
        const Surface* source;
        int sx = 0, sy = 0;
        if (g.settings.fontChoice == 0) {
          source = &g.s.FTS;
          sx = 32 * (index % g.text.glyphColumns) + g.settings.fontOffsetX;
          sy = 32 * (index / g.text.glyphColumns) + g.settings.fontOffsetY;
        } else {
          Surface& cell = g.s.fontst;
          cell.background = 0;
          clear(cell);
          g.platform.fonts.print(cell, g.text.fontstFace, ch == "＠" ? g.text.closingQuoteChar : ch);
          source = &cell;
        }
        bitBlt(*target, x, y, 32, 32, *source, sx, sy, Rop::SrcCopy);
        target->penMode = PenMode::R2_MASKPEN;
        target->penColor = paletteColour(g, colour);
        fillBox(*target, x, y, x + 31, y + 31);
        target->penMode = PenMode::R2_COPYPEN;
      }
      x += 32;
    }
  }
}
